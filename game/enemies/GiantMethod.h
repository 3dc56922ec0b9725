#pragma once
// Routes for bodies that cover several cells: a cell is usable only where the whole body fits.
#include "game/enemies/MovementMethod.h"

class GiantMethod : public MovementMethod {
public:
    bool eater = false;  // units and signs do not block

    std::vector<BaseHex*> ScanRoute(BaseHex* standBase, BaseHex* targetBase, MoveType moveType,
                                    const ParamList& paramsList) override;
    const char* TypeName() const override { return "GiantMethod"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
