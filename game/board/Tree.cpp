/*
 * Blocks like a rock until the first damage, whatever its amount, starts the fall. TakeDamage
 * plays the director, leaves the cell and starts the Fall coroutine, which destroys the object
 * later.
 */
#include "game/board/Tree.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"

void Tree::Init() {
    const bool first = !inited;
    BaseHexSurface::Init();
    // A director that is already set is kept, and the search is made on the first Init only.
    if (first && !fallDirector) fallDirector = gameObject()->GetComponentInChildren<quill::PlayableDirector>(true);
}

bool Tree::IsFightTarget() { return true; }
bool Tree::CanPass(MoveType useMoveType) { return useMoveType != MoveType::Walk; }
bool Tree::CanStayIn(MoveType useMoveType) { return useMoveType == MoveType::Through; }
int Tree::ResponseType(MoveType useMoveType) { return useMoveType == MoveType::Walk ? -3 : 0; }
void Tree::TakePush(quill::GameObject*, int, HexDir, FunctionParams finalCallBack) { Complete(finalCallBack); }

void Tree::TakeDamage(quill::GameObject*, float, HexDir, ZoneType) {
    // A second hit during the fall finds no tree on the cell any more; nothing to do twice.
    if (falling) return;
    falling = true;
    Init();
    float duration = 0;
    if (quill::PlayableDirector* director = fallDirector.Get()) {
        director->gameObject()->SetActive(true);
        director->Play();
        duration = static_cast<float>(director->duration());
    }
    // Leaves before the wait, so the cell doesn't stay blocked while the tree falls.
    LeaveStandHex();
    // Without a director the duration is 0 and there is no fall to wait for.
    StartCoroutine(Fall(duration));
}

quill::Routine Tree::Fall(float duration) {
    co_await quill::WaitForSeconds{duration};
    quill::Destroy(gameObject());
}
