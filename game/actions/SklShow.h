#pragma once
// A skill's presentation: over the pushed cell, or the caster's own cell for casts and pick-ups.
#include "game/actions/ActionShow.h"

class SklShow : public ActionShow {
public:
    virtual float Show(bool isNoRotation, quill::GameObject* shower, quill::Quaternion rotation,
                       quill::GameObject* showObj, quill::Animator* showerAm, BaseHex* selfBase,
                       ActionType acType, ZoneType zType, const HexList& targets);
    const char* TypeName() const override { return "SklShow"; }
};
