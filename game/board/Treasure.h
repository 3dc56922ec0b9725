#pragma once
// A chest: the hero that ends its round here is offered cards for free. Once used it closes,
// leaves its cell and hides until the building manager reuses it.
#include "game/board/BaseHexBuild.h"

class Treasure : public BaseHexBuild {
public:
    /// Called when the treasure has been used.
    Function pickUPCallBack;

    void SetStandHex(BaseHex* hex) override;
    void OnFinishBuild() override;

    const char* TypeName() const override { return "Treasure"; }

protected:
    void UseByHero() override;
};
