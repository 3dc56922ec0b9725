#pragma once
// Base of the interface components. The canvas walks its tree every frame; asking each
// component for its roles once is cheaper than trying every widget type on it.
#include "engine/core/Component.h"

namespace quill {

class RectTransform;

class UIBehaviour : public Component {
public:
    enum Role : unsigned {
        kGraphic = 1u << 0,  // draws and may catch the pointer (Graphic)
        kGroup = 1u << 1,    // fades and gates its subtree (CanvasGroup)
        kMask = 1u << 2,     // clips its subtree (Mask)
        kLayout = 1u << 3,   // places its children (LayoutGroup)
        kFitter = 1u << 4,   // sizes its own rectangle (ContentSizeFitter)
    };
    virtual unsigned Roles() const { return 0; }
    UIBehaviour* AsUIBehaviour() override { return this; }
    /// The object's rect transform; null when it still has a plain transform.
    RectTransform* rectTransform() const;
};

}  // namespace quill
