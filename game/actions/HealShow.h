#pragma once
// A heal's presentation, over the first cell healed or the caster's own cell.
#include "game/actions/ActionShow.h"

class HealShow : public ActionShow {
public:
    virtual float Show(bool isNoRotation, quill::GameObject* shower, quill::Quaternion rotation,
                       quill::GameObject* showObj, quill::Animator* showerAm, BaseHex* selfBase,
                       ZoneType zType, const HexList& targets);
    const char* TypeName() const override { return "HealShow"; }
};
