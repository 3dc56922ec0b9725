#pragma once
// Children side by side, left to right.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace quill {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace quill
