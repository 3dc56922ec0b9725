#pragma once
// A button that shifts a panel and its highlight sideways by a fixed step (wide lists).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quill {
class Transform;
}

class MovePanelBtnTemp : public quill::Component {
public:
    quill::Ref<quill::Transform> panel, highlight;
    float mSpeed = 0;

    void MoveIt();

    const char* TypeName() const override { return "MovePanelBtnTemp"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Start() override;
};
