/*
 * Gives components their object's rect transform, or null without one.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace quill {

RectTransform* UIBehaviour::rectTransform() const { return transform() ? transform()->AsRect() : nullptr; }

}  // namespace quill
