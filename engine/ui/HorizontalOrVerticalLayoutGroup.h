#pragma once
// Children in one row or one column; the shared arithmetic of the two.
#include "engine/ui/LayoutGroup.h"

namespace quill {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Sizes the children along the row (preferred size, then spare room by flexible share);
    /// without it they keep their own sizes.
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Spare room is shared out: grown children when they are sized, spread slots otherwise.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayout() override;
    Vector2 PreferredSize() override;
    void Deserialize(const ContentReader& r) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Item {
        RectTransform* rt;
        float main, cross, flex;
    };
    std::vector<Item> Measure() const;
    bool vertical_;
};

}  // namespace quill
