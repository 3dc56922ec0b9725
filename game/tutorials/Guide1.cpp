/*
 * Runs its tutorial as a chain of nested handlers, each step registering the next only when it
 * completes. Two taps lead from panel 1 to panel 3, a 殴打 added to a slot brings panel 4, and the
 * watched enemy's death brings panel 5 after 1.5 seconds. Advance wipes the tap action, so the
 * OnTap for the next step has to come after it.
 */
#include "game/tutorials/Guide1.h"

#include <any>
#include <string>

#include "game/cards/CardManager.h"
#include "game/enemies/EnemyControl.h"

namespace {
std::string NameIn(const ParamList& list) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
    // list or a first entry that is no string yields an empty name.
    const std::string* name = list.empty() ? nullptr : std::any_cast<std::string>(&list[0]);
    return name ? *name : std::string();
}
}  // namespace

void Guide1::Begin() {
    OnTap([this] {
        Advance(1, 2);
        step_ = 2;
        ActivateAfterWait();
        OnTap([this] {
            Advance(2, 3);
            step_ = 3;
            CatchTaps(false);
            MoveBehindBottomArea();
            CardManager* deck = Deck();
            if (!deck) return Missing("CardManager");
            Listen(deck, deck->onAddCardToSlot, [this](const ParamList& list) {
                if (NameIn(list) != "殴打") return;  // another card leaves the panel up
                StopListening();
                Advance(3, 4);
                step_ = 4;
                RestoreDrawingOrder();
                EnemyControl* dummy = WatchedEnemy();
                if (!dummy) return;
                Listen(dummy, dummy->onDeadEvent, [this](const ParamList&) {
                    StopListening();
                    quill::Ref<Guide1> self(this);
                    Invoke([self] {
                        if (!self) return;
                        self->Advance(4, 5);
                        self->step_ = 5;
                        self->MoveBehindBottomArea();
                    }, 1.5f);
                });
            });
        });
    });
    ActivateAfterWait();
}
