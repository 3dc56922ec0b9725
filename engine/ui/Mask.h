#pragma once
// Clips the subtree to this object's rectangle (its screen-aligned bounds when rotated), for
// drawing and for the pointer alike: scroll view viewports, card rows.
#include "engine/ui/UIBehaviour.h"

namespace quill {

class Mask : public UIBehaviour {
public:
    unsigned Roles() const override { return kMask; }
    /// Whether the object's own graphic is drawn (it catches the pointer either way).
    bool showMaskGraphic = true;

    const char* TypeName() const override { return "Mask"; }
    void Deserialize(const ContentReader& r) override;
};

}  // namespace quill
