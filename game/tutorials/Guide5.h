#pragma once
// "结业考核": one panel, up until the scorpion (the first enemy) dies; no tap step.
#include "game/tutorials/GuideBase.h"

class Guide5 : public GuideBase {
public:
    const char* TypeName() const override { return "Guide5"; }

protected:
    void Begin() override;
};
