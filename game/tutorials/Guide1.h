#pragma once
// "第一拳": two taps of welcome, then a 殴打 into a slot, then the dummy's death.
#include "game/tutorials/GuideBase.h"

class Guide1 : public GuideBase {
public:
    const char* TypeName() const override { return "Guide1"; }

protected:
    void Begin() override;
};
