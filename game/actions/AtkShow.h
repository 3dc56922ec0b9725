/*
 * Declares the show as one virtual entry point that checks its pointers and chooses by shape, with
 * two private helpers for the cases that depend on the target cells.
 */
#pragma once
// An attack's presentation: over the cell it hit, its own cell, or along its line.
#include "game/actions/ActionShow.h"

class AtkShow : public ActionShow {
public:
    virtual float Show(bool isNoRotation, quill::GameObject* shower, quill::Quaternion rotation,
                       quill::GameObject* showObj, quill::Animator* showerAm, BaseHex* selfBase,
                       ZoneType zType, const HexList& targets);
    const char* TypeName() const override { return "AtkShow"; }

private:
    // Both helpers rely on Show having checked the pointers; the target list may still be empty.
    float ShowOnTarget(bool isNoRotation, quill::Quaternion rotation, quill::GameObject* showObj,
                       quill::Animator* showerAm, BaseHex* selfBase, const HexList& targets) const;
    float ShowLine(bool isNoRotation, quill::Quaternion rotation, quill::GameObject* showObj,
                   quill::Animator* showerAm, BaseHex* selfBase, const HexList& targets) const;
};
