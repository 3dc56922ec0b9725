#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace quill {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace quill
