#pragma once
// The look of a state while it lasts on its holder.
#include "game/actions/ActionShow.h"

class StateShow : public ActionShow {
public:
    virtual float Show(quill::GameObject* showObj);
    const char* TypeName() const override { return "StateShow"; }
};
