#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace quill {

class GameObject : public Object {
public:
    /// Makes an object in the current scene; `parent` may be null for a root object.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return transform_; }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_base_of_v<Transform, T>) {
            // A specialised transform (a rect transform, say) takes the place of the plain one.
            if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
            auto t = std::make_unique<T>();
            T* raw = t.get();
            ReplaceTransform(std::move(t));
            return raw;
        } else {
            auto c = std::make_unique<T>();
            T* raw = c.get();
            Attach(std::move(c));
            return raw;
        }
    }
    /// Adds a component of a type registered for content files; null when unknown.
    Component* AddComponentByName(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First active object with this name anywhere in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    bool survivesSceneLoad() const { return survivesLoad_; }
    /// The content entry this object was built from, if any; Instantiate rebuilds from it.
    const std::shared_ptr<const void>& source() const { return source_; }
    void SetSource(std::shared_ptr<const void> s) { source_ = std::move(s); }

private:
    friend class World;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool survivesLoad_ = false;
    // activeInHierarchy is asked for every object many times a frame and changes rarely: each
    // object keeps its last answer, good while no object was switched or moved in the tree.
    static inline uint64_t hierarchyEpoch_ = 1;
    static void HierarchyChanged() { ++hierarchyEpoch_; }
    mutable uint64_t activeEpoch_ = 0;
    mutable bool activeCached_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const void> source_;
};

/// Destroys an object or a component at the end of this frame (or after `delay` seconds).
void Destroy(Object* obj, float delay = 0);
/// Destroys at once; for tools and tests that tear a scene down outside the frame loop.
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);
/// Copies an object built from content, naming the copy "Name(Clone)".
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
/// False for null and for an object whose Destroy was requested: the test to make on
/// something that may have gone this frame.
inline bool IsAlive(const Object* obj) { return obj && !obj->IsDestroyRequested(); }

}  // namespace quill
