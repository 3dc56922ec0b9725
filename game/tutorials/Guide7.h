#pragma once
// "巨兽演习": the same single briefing panel as the drill ground, gone with a tap.
#include "game/tutorials/Guide6.h"

class Guide7 : public Guide6 {
public:
    const char* TypeName() const override { return "Guide7"; }
};
