#include "game/board/Destination.h"

#include "game/flow/GameBridge.h"

void Destination::UseByHero() {
    // Without a round loop nobody could end the use; the hero goes on.
    if (GameBridge* bridge = GameBridge::instance) bridge->OnArriveDestination(ParamList{});
    else FinishNow();
}
