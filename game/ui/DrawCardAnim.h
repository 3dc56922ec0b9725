#pragma once
// One of the two flying cards of the draw animation: shown by the HUD, it jumps to the draw
// pile and glides towards the hand card it stands for, counted from the end of the hand.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quill {
class Transform;
}

class DrawCardAnim : public quill::Component {
public:
    /// 1 flies to the last hand card, 2 to the second-last.
    int toHandIndex = 1;
    quill::Ref<quill::Transform> toCard;
    quill::Ref<quill::Transform> drawPile;
    quill::Ref<quill::Transform> hand;

    const char* TypeName() const override { return "DrawCardAnim"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    quill::Transform* FindTarget() const;
};
