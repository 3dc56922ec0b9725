/*
 * Declares two entry points that differ in where the shield stands, on a cell or at a giant's
 * centre, and share one private routine.
 */
#pragma once
// A raised shield, shown on the guarded side of the unit's cell.
#include "game/actions/ActionShow.h"

class DefShow : public ActionShow {
public:
    virtual float Show(quill::GameObject* shower, quill::GameObject* showObj, HexDir theDir,
                       quill::Animator* showerAm, BaseHex* selfBase);
    virtual float GiantShow(quill::GameObject* shower, quill::GameObject* showObj, HexDir theDir,
                            quill::Animator* showerAm, quill::Vector3 centerV3);
    const char* TypeName() const override { return "DefShow"; }

private:
    // Expects pointers already checked by the callers; switches on the child object named after
    // the direction.
    float Guard(quill::GameObject* showObj, HexDir theDir, quill::Animator* showerAm, quill::Vector3 at) const;
};
