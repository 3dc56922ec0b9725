/*
 * Builds game objects, keeps their transform links and active state consistent, and looks them up
 * by name or tag. The World owns each object, while the object owns its components, the transform
 * among them. Whether an object is active depends on its ancestors too, so the answer is cached
 * against a shared epoch that must be bumped when a flag or link changes. Activation and
 * destruction are handed on to the World.
 */
#include "engine/core/GameObject.h"

#include <typeinfo>

#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace quill {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    // Ownership passes to the World here; the rest of the setup goes through the raw pointer.
    World::Instance().Register(std::move(go));
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    raw->components_.push_back(std::move(t));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        World::Instance().AddRoot(raw);
    }
    return raw;
}

// An answer holds while its epoch matches the shared one. A new object starts at epoch 0 and the
// shared count at 1, so its first query is computed. The recursion refreshes ancestors on the way
// up, stopping at the first inactive one.
bool GameObject::activeInHierarchy() const {
    if (activeEpoch_ == hierarchyEpoch_) return activeCached_;
    bool active = activeSelf_;
    if (active && transform_->parent()) active = transform_->parent()->gameObject()->activeInHierarchy();
    activeCached_ = active;
    activeEpoch_ = hierarchyEpoch_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
    activeSelf_ = active;
    HierarchyChanged();
    // Under an inactive parent the effective state stays inactive either way, so no component is
    // told.
    if (!parentActive) return;
    // Walk the subtree that changes state; children below inactive objects stay as they are.
    std::vector<GameObject*> stack{this};
    // Refs, not pointers: a callback may add components or free objects and components at once.
    std::vector<Ref<GameObject>> order;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The starting object is exempt: when switching off, its own flag is already false and the
        // walk would end at once.
        if (g != this && !g->activeSelf_) continue;
        order.emplace_back(g);
        // Pushed in reverse so the stack pops children in order: with children A and B, and A1
        // under A, the visit runs this, A, A1, B.
        for (auto it = g->transform_->children().rbegin(); it != g->transform_->children().rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    std::vector<Ref<Component>> comps;
    for (const Ref<GameObject>& ref : order) {
        GameObject* g = ref.Get();
        if (!g) continue;
        // Copied before any callback, since one that adds a component can reallocate components_.
        // A component added that way is activated by Attach instead.
        comps.assign(g->components_.size(), nullptr);
        for (size_t i = 0; i < comps.size(); ++i) comps[i] = g->components_[i].get();
        for (const Ref<Component>& cref : comps) {
            Component* c = cref.Get();
            if (!c) continue;
            if (active) World::Instance().Activate(c);
            else World::Instance().Deactivate(c);
        }
    }
}

// Takes ownership. The back pointer is set before activation, because hooks may ask for their
// object.
void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    World::Instance().Activate(raw);
}

// Swaps in the new transform with the old one's values, parent, children and place among its
// siblings, so both sides of each link must be repointed.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->CopyFrom(*old);
    t->parent_ = old->parent_;
    if (t->parent_)
        for (auto& c : t->parent_->children_)
            if (c == old) c = t.get();
    t->children_ = std::move(old->children_);
    for (Transform* child : t->children_) child->parent_ = t.get();
    HierarchyChanged();
    // Must precede the slot assignment below, which frees the old transform and empties t.
    transform_ = t.get();
    for (auto& c : components_)
        if (c.get() == old) {
            c = std::move(t);
            break;
        }
    World::Instance().Activate(transform_);
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    auto c = TypeRegistry::Instance().CreateComponent(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // As AddComponent<T>: the transform it already has stays (replacing a woken one would
        // leave it in the update list).
        if (typeid(*t) == typeid(*transform_)) return transform_;
        // The pointer is rewrapped because a unique_ptr to the base does not convert to one of the
        // derived type.
        c.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        return t;
    }
    Attach(std::move(c));
    return raw;
}

// Linear scan in the World's object order; inactive objects and those awaiting destruction are
// passed over.
GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* g : World::Instance().AllObjects())
        if (g->name_ == name && g->activeInHierarchy() && !g->IsDestroyRequested()) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* g : World::Instance().AllObjects())
        if (g->tag_ == tag && g->activeInHierarchy() && !g->IsDestroyRequested()) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : World::Instance().AllObjects())
        if (g->tag_ == tag && g->activeInHierarchy() && !g->IsDestroyRequested()) out.push_back(g);
    return out;
}

void Destroy(Object* obj, float delay) {
    if (obj) World::Instance().RequestDestroy(obj, delay);
}

void DestroyImmediate(Object* obj) {
    if (obj) World::Instance().DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The mark goes on the root, so calling this on a nested object marks its whole tree's top and
    // not the object itself.
    Transform* root = obj->transform()->root();
    root->gameObject()->survivesLoad_ = true;
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    if (!original->source()) {
        Log::Warning("Instantiate: \"" + original->name() + "\" was not built from content and cannot be copied");
        return nullptr;
    }
    // Rebuilt from the content entry, not from the original's live fields; just the name is taken
    // from its current state.
    GameObject* copy = SceneBuilder::InstantiateSource(original->source(), parent);
    if (copy) copy->SetName(original->name() + "(Clone)");
    return copy;
}

}  // namespace quill
