#pragma once
// Children one below the other, top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace quill {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace quill
