/*
 * Turns one accepted tap into a press of the direction button, then waits for the bridge to report
 * a direction. That report hides panel 2, and a second later panel 3 appears with the controller
 * moved behind the bottom area.
 */
#include "game/tutorials/Guide3.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/flow/GameBridge.h"

void Guide3::Deserialize(const quill::ContentReader& r) {
    GuideBase::Deserialize(r);
    dirBtnPath = r.GetString("dirBtnPath", dirBtnPath);
}

// Consulted by OnPointerClick only; with useClick set, Update runs the action without asking.
bool Guide3::TakesTap(const quill::PointerEventData& e) const {
    quill::GameObject* under = e.pointerCurrentRaycast.gameObject.Get();
    return under && under->name() == "ClickArea";
}

void Guide3::Begin() {
    // The path is resolved from the controller's parent; without a parent or a match, dirBtn keeps
    // the value it had.
    if (quill::Transform* canvas = transform()->parent())
        if (quill::Transform* t = canvas->Find(dirBtnPath)) dirBtn = t->gameObject()->GetComponent<quill::Button>();
    OnTap([this] {
        Advance(1, 2);
        step_ = 2;
        GameBridge* bridge = Bridge();
        if (bridge)
            Listen(bridge, bridge->onSetHexDir, [this](const ParamList&) {
                ShowPanel(2, false);
                StopListening();
                step_ = 3;
                quill::Ref<Guide3> self(this);
                Invoke([self] {
                    if (!self) return;
                    self->ShowPanel(3, true);
                    self->MoveBehindBottomArea();
                }, 1.0f);
            });
        else Missing("GameBridge");
        // The chooser opens for the player; without the button the player opens it.
        CatchTaps(false);
        // Pressed after the listener is in place, so a direction set during the press itself is
        // still heard.
        if (dirBtn) dirBtn->Press();
        else Missing(dirBtnPath);
    });
    ActivateAfterWait();
}
