#pragma once
// What a child asks of the layout group it is in: its preferred size, or to be left out.
#include "engine/core/Component.h"

namespace quill {

class LayoutElement : public Component {
public:
    /// Placed by hand although its parent lays out the others (a card lifted out of a row).
    bool ignoreLayout = false;
    float preferredWidth = -1;   // negative: the child's own width
    float preferredHeight = -1;  // negative: the child's own height
    float flexibleWidth = 0;     // share of the row's spare width
    float flexibleHeight = 0;

    const char* TypeName() const override { return "LayoutElement"; }
    void Deserialize(const ContentReader& r) override;
};

}  // namespace quill
