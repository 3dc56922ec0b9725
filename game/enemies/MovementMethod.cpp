/*
 * Finds a one-cell route with the strategy's own limits and loads the fields that the variants
 * share.
 */
#include "game/enemies/MovementMethod.h"

#include <set>
#include <string>

#include "engine/assets/ContentReader.h"
#include "game/board/HexFinder.h"
#include "game/cards/CardContent.h"

std::vector<BaseHex*> MovementMethod::ScanRoute(BaseHex* standBase, BaseHex* targetBase, MoveType moveType,
                                                const ParamList&) {
    return HexFinder::SearchRoute(standBase, targetBase, moveType, Signer, MinRespone, {});
}

// The result is always true; callers learn of problems by comparing the reader's problem count
// before and after. Names in known are only accepted here, so each variant must list its own
// fields and read them itself.
bool MovementMethod::ReadCommon(const quill::ContentReader& r, std::initializer_list<const char*> known) {
    std::set<std::string> names = {"type", "name", "MinRespone", "Signer", "stopDistance"};
    for (const char* k : known) names.insert(k);
    CardContent::ReportUnknownFields(r, names, "a field of a movement strategy");
    MinRespone = r.GetInt("MinRespone", MinRespone);
    Signer = r.GetBool("Signer", Signer);
    stopDistance = r.GetInt("stopDistance", stopDistance);
    return true;
}

bool MovementMethod::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    ReadCommon(r, {});
    return r.context()->problems == before;
}
