/*
 * Closes its only panel on the first accepted tap and switches the controller off; Guide7 inherits
 * this unchanged.
 */
#include "game/tutorials/Guide6.h"

void Guide6::Begin() {
    OnTap([this] {
        ShowPanel(1, false);
        active = false;
        clickAction.Clear();
        step_ = 2;
        HideWholeController();
    });
    ActivateAfterWait();
}
