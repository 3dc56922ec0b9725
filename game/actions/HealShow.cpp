/*
 * Plays a heal's effect on one cell and returns the wait: ring and circle shapes use the caster's
 * cell, the others the first target.
 */
#include "game/actions/HealShow.h"

#include "game/board/BaseHex.h"

float HealShow::Show(bool isNoRotation, quill::GameObject* shower, quill::Quaternion rotation,
                     quill::GameObject* showObj, quill::Animator* showerAm, BaseHex* selfBase, ZoneType zType,
                     const HexList& targets) {
    if (!shower || !showObj || !showerAm || !selfBase) return DefaultWait;
    BaseHex* at = nullptr;
    switch (zType) {
        case ZoneType::Circle:
        case ZoneType::Annulus:
        case ZoneType::SolidCircle:
            at = selfBase;
            break;
        default:
            // For the Self shape the first cell is the caster's own.
            at = targets.empty() ? nullptr : targets.front();
            break;
    }
    // Catches both an empty list and a null first cell; no substitute spot is worked out for a
    // heal off the board.
    if (!at) return DefaultWait;
    Place(showObj, at->GetStandPosition(), isNoRotation, rotation);
    return Play(showObj, showerAm);
}
