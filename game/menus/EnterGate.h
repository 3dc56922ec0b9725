#pragma once
// A bare entry screen with three buttons: the training camp, a campaign demo, and one that
// is not connected yet.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quill {
class Button;
}

class EnterGate : public quill::Component {
public:
    quill::Ref<quill::Button> btnGuide, btnNormal, btnDemo;

    const char* TypeName() const override { return "EnterGate"; }

protected:
    void Start() override;
};
