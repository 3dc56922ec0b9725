#pragma once
// "方向": a tap on the click area opens slot 0's direction chooser for the player; a chosen
// direction brings the last panel a second later.
#include <string>

#include "game/tutorials/GuideBase.h"

namespace quill {
class Button;
}

class Guide3 : public GuideBase {
public:
    /// The button that opens slot 0's direction chooser, found on the battle canvas.
    quill::Ref<quill::Button> dirBtn;
    std::string dirBtnPath = "BottomArea/Slot0/ChooseDirBtn";

    const char* TypeName() const override { return "Guide3"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Begin() override;
    bool TakesTap(const quill::PointerEventData& e) const override;
};
