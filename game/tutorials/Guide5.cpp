/*
 * Waits for a single death and takes no taps. The enemy is looked up one second after Begin.
 */
#include "game/tutorials/Guide5.h"

#include "game/enemies/EnemyControl.h"

void Guide5::Begin() {
    ActivateAfterWait();
    CatchTaps(false);
    MoveBehindBottomArea();
    quill::Ref<Guide5> self(this);
    Invoke([self] {
        if (!self) return;
        EnemyControl* scorpion = self->WatchedEnemy();
        if (!scorpion) return;
        self->Listen(scorpion, scorpion->onDeadEvent, [self](const ParamList&) {
            // With no tap action set, active only gates this death: at the default wait of 0.5 it
            // is already true when the listener is added at 1.0 seconds.
            if (!self || !self->active) return;
            self->StopListening();
            self->ShowPanel(1, false);
            self->step_ = 2;
            self->HideWholeController();
        });
    }, 1.0f);
}
