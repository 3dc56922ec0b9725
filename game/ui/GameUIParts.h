#pragma once
// Finding the HUD's parts in the layout by path. A missing part is logged with its path and
// left empty: the battle goes on without it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundations/Debuger.h"

namespace GameUIParts {

inline quill::GameObject* ObjectAt(quill::Transform* root, const char* path, bool required = true) {
    quill::Transform* t = root ? root->Find(path) : nullptr;
    if (!t && required) Debuger::LogWarning(std::string("界面缺少: ") + (root ? root->gameObject()->name() + "/" : "") + path);
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* ComponentAt(quill::Transform* root, const char* path, bool required = true) {
    quill::GameObject* go = ObjectAt(root, path, required);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (go && !c && required)
        Debuger::LogWarning(std::string("界面部件类型不对: ") + root->gameObject()->name() + "/" + path);
    return c;
}

}  // namespace GameUIParts
