#pragma once
// Menu panels find their parts by path under their own object, as the scene lays them out.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundations/Debuger.h"

namespace menus {

/// The component T (or the transform, for T a transform type) at `path` under `root`; null,
/// with a warning naming the path, when the scene lacks it.
template <class T>
T* FindPart(const quill::Transform* root, std::string_view path) {
    quill::Transform* t = root ? root->Find(path) : nullptr;
    T* found = nullptr;
    if constexpr (std::is_base_of_v<quill::Transform, T>) found = dynamic_cast<T*>(t);
    else if constexpr (std::is_same_v<T, quill::GameObject>) found = t ? t->gameObject() : nullptr;
    else if (t) found = t->gameObject()->GetComponent<T>();
    if (!found) Debuger::LogWarning("菜单缺少 " + std::string(path) + (root ? " (在 " + root->gameObject()->name() + " 下)" : ""));
    return found;
}

}  // namespace menus
