/*
 * Moves from a tap to one bridge event and then to another. The onPlayerBegin listener stays
 * through rounds that find fewer than two cards in slot 0; the first round with two or more hides
 * panel 2 and swaps to evenPlayerBeginEnter, whose next firing shows panel 3 and ends the
 * listening.
 */
#include "game/tutorials/Guide2.h"

#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"

void Guide2::Begin() {
    OnTap([this] {
        Advance(1, 2);
        step_ = 2;
        CatchTaps(false);
        MoveBehindBottomArea();
        GameBridge* bridge = Bridge();
        if (!bridge) return Missing("GameBridge");
        Listen(bridge, bridge->onPlayerBegin, [this, bridge](const ParamList&) {
            CardManager* deck = Deck();
            // One card in slot 0 keeps the step waiting for a round with a stack.
            if (!deck || deck->opeartionSlots.empty() || deck->opeartionSlots[0].size() <= 1) return;
            ShowPanel(2, false);
            StopListening();
            step_ = 3;
            Listen(bridge, bridge->evenPlayerBeginEnter, [this](const ParamList&) {
                ShowPanel(3, true);
                StopListening();
                step_ = 4;
            });
        });
    });
    ActivateAfterWait();
}
