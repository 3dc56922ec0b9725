#pragma once
// "练兵场": one panel of briefing, gone with a tap.
#include "game/tutorials/GuideBase.h"

class Guide6 : public GuideBase {
public:
    const char* TypeName() const override { return "Guide6"; }

protected:
    void Begin() override;
};
