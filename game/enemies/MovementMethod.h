#pragma once
// Decides an enemy's route towards the hero. A data asset shared by every enemy that names it.
#include <vector>

#include "engine/assets/Asset.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"

class BaseHex;

class MovementMethod : public quill::Asset {
public:
    int MinRespone = -2;
    bool Signer = true;
    int stopDistance = -1;

    /// Cells from `standBase` onward (element 0 is `standBase` when a route was found). For
    /// giants element 0 of `paramsList` is the body's direction array.
    virtual std::vector<BaseHex*> ScanRoute(BaseHex* standBase, BaseHex* targetBase, MoveType moveType,
                                            const ParamList& paramsList);

    const char* TypeName() const override { return "MovementMethod"; }
    bool Deserialize(const quill::ContentReader& r) override;

protected:
    /// The fields every variant shares; `known` adds the variant's own.
    bool ReadCommon(const quill::ContentReader& r, std::initializer_list<const char*> known);
};
