#pragma once
// Sizes its own rectangle to what it holds: the preferred size of a layout group on the same
// object, or of a text.
#include "engine/ui/UIBehaviour.h"

namespace quill {

class ContentSizeFitter : public UIBehaviour {
public:
    unsigned Roles() const override { return kFitter; }
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now (the canvas does it each frame, before the children are placed).
    void Fit();
    const char* TypeName() const override { return "ContentSizeFitter"; }
    void Deserialize(const ContentReader& r) override;
};

}  // namespace quill
