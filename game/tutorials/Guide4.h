#pragma once
// "先走后打": a tap, then a hero's round with 冲刺 in slot 0 and 殴打 in slot 1.
#include "game/tutorials/GuideBase.h"

class Guide4 : public GuideBase {
public:
    const char* TypeName() const override { return "Guide4"; }

protected:
    void Begin() override;
};
