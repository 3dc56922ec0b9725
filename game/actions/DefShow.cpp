#include "game/actions/DefShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BaseHex.h"

float DefShow::Show(quill::GameObject* shower, quill::GameObject* showObj, HexDir theDir,
                    quill::Animator* showerAm, BaseHex* selfBase) {
    if (!shower || !showObj || !showerAm || !selfBase) return DefaultWait;
    return Guard(showObj, theDir, showerAm, selfBase->GetStandPosition());
}

float DefShow::GiantShow(quill::GameObject* shower, quill::GameObject* showObj, HexDir theDir,
                         quill::Animator* showerAm, quill::Vector3 centerV3) {
    // A giant without a model has no centre to guard.
    if (!shower || !showObj || !showerAm || centerV3 == quill::Vector3{}) return DefaultWait;
    return Guard(showObj, theDir, showerAm, centerV3);
}

float DefShow::Guard(quill::GameObject* showObj, HexDir theDir, quill::Animator* showerAm,
                     quill::Vector3 at) const {
    Place(showObj, at, true, {});
    // The shield of an earlier defense this round stays up: both sides are guarded.
    if (quill::Transform* side = showObj->transform()->Find(ToString(theDir))) side->gameObject()->SetActive(true);
    return Play(showObj, showerAm);
}
