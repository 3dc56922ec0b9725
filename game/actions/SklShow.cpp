/*
 * Places a skill's effect object on a cell chosen by the action type, plays it and returns the
 * time to wait, or DefaultWait when something needed is missing.
 */
#include "game/actions/SklShow.h"

#include "game/board/BaseHex.h"

float SklShow::Show(bool isNoRotation, quill::GameObject* shower, quill::Quaternion rotation,
                    quill::GameObject* showObj, quill::Animator* showerAm, BaseHex* selfBase, ActionType acType,
                    ZoneType, const HexList& targets) {
    if (!shower || !showObj || !showerAm || !selfBase) return DefaultWait;
    BaseHex* at = nullptr;
    switch (acType) {
        case ActionType::Push:
            // An empty target list means nothing was pushed; the null check below then returns
            // DefaultWait.
            at = targets.empty() ? nullptr : targets.front();
            break;
        case ActionType::CastState:
        case ActionType::PickUp:
            at = selfBase;
            break;
        default:
            return DefaultWait;
    }
    if (!at) return DefaultWait;
    Place(showObj, at->GetStandPosition(), isNoRotation, rotation);
    return Play(showObj, showerAm);
}
