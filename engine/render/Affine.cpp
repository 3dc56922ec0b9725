/*
 * Composes a transform's world matrix by recursing to the root, parents applied last; null gives
 * identity.
 */
#include "engine/render/Affine.h"

#include "engine/core/Transform.h"

namespace quill {

Affine3 Affine3::LocalToWorld(const Transform* t) {
    if (!t) return {};
    Affine3 local = Pose(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? LocalToWorld(t->parent()) * local : local;
}

}  // namespace quill
