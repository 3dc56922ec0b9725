#pragma once
// "叠放": a tap, then a hero's round with two or more cards in slot 0, then the next round.
#include "game/tutorials/GuideBase.h"

class Guide2 : public GuideBase {
public:
    const char* TypeName() const override { return "Guide2"; }

protected:
    void Begin() override;
};
