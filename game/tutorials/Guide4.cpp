/*
 * Checks the slots at each onPlayerBegin after the first tap and keeps listening until 冲刺 is in
 * slot 0 and 殴打 in slot 1. The match ends the listening and switches the controller's own object
 * off.
 */
#include "game/tutorials/Guide4.h"

#include <string>

#include "game/cards/CardManager.h"
#include "game/flow/GameBridge.h"

namespace {
// A slot index past the end counts as empty, and null cards are skipped. Other cards may share the
// slot: one match anywhere in it is enough.
bool Holds(const CardManager& deck, size_t slot, const std::string& name) {
    if (slot >= deck.opeartionSlots.size()) return false;
    for (const CardPtr& c : deck.opeartionSlots[slot])
        if (c && c->name == name) return true;
    return false;
}
}  // namespace

void Guide4::Begin() {
    OnTap([this] {
        Advance(1, 2);
        step_ = 2;
        CatchTaps(false);
        MoveBehindBottomArea();
        GameBridge* bridge = Bridge();
        if (!bridge) return Missing("GameBridge");
        Listen(bridge, bridge->onPlayerBegin, [this](const ParamList&) {
            CardManager* deck = Deck();
            // The order matters: move first, then strike.
            if (!deck || !Holds(*deck, 0, "冲刺") || !Holds(*deck, 1, "殴打")) return;
            StopListening();
            ShowPanel(2, true);
            step_ = 3;
            HideWholeController();
        });
    });
    ActivateAfterWait();
}
