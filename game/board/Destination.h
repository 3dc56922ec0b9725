#pragma once
// The flag: the hero that ends its round here asks the round loop whether the scene is won.
#include "game/board/BaseHexBuild.h"

class Destination : public BaseHexBuild {
public:
    const char* TypeName() const override { return "Destination"; }

protected:
    void UseByHero() override;
};
