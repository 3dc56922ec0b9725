#pragma once
// Anything with a colour a tween or an animation may change: renderers, UI images, texts,
// fading groups (which answer white with their alpha). Implemented by components, so a
// tween on it dies with the component.
#include "engine/core/Math.h"

namespace quill {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color c) = 0;
};

}  // namespace quill
