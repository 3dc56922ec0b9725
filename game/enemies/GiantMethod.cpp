/*
 * Routes a multi-cell body by passing its shape, taken from the parameters, to the giant search,
 * and loads the strategy's fields.
 */
#include "game/enemies/GiantMethod.h"

#include <any>

#include "engine/assets/ContentReader.h"
#include "game/board/HexFinder.h"

std::vector<BaseHex*> GiantMethod::ScanRoute(BaseHex* standBase, BaseHex* targetBase, MoveType moveType,
                                             const ParamList& paramsList) {
    std::vector<HexDir> body;
    // Missing or differently typed parameters leave the body empty; the pointer form of any_cast
    // yields null instead of throwing.
    if (!paramsList.empty())
        if (const auto* dirs = std::any_cast<std::vector<HexDir>>(&paramsList[0])) body = *dirs;
    return HexFinder::SearchRouteForGiant(standBase, targetBase, body, moveType, Signer, MinRespone, eater, {});
}

bool GiantMethod::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    ReadCommon(r, {"eater"});
    eater = r.GetBool("eater", eater);
    return r.context()->problems == before;
}
