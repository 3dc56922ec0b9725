#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace quill {

class GameObject;
class Transform;
class UIBehaviour;
class ContentReader;
class Routine;
class RoutineHandle;

/// Behaviour attached to a GameObject. Lifecycle: Awake (when first active), OnEnable,
/// Start (before its first Update), Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a frame-driven routine owned by this component: it stops when the component is
    /// destroyed or its object deactivated. Runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopAllCoroutines();
    void StopCoroutine(const RoutineHandle& h);
    /// Calls `fn` once after `delaySeconds` of scaled time, unless the component goes first.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvoke();

    /// Reads the component's fields from a scene or template entry.
    virtual void Deserialize(const ContentReader&) {}
    /// Name under which the component is written in content files.
    virtual const char* TypeName() const { return "Component"; }
    /// This component as a widget part, or null: the canvas asks it of every component of
    /// every widget each frame, where a dynamic_cast would cost more than the answer.
    virtual UIBehaviour* AsUIBehaviour() { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Most components have no per-frame work: the first call of the empty hook tells the frame
    // loop so, and it stops calling (and stops testing activity for) that component.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    int behaviourIndex_ = -1;     // slot in the world's update list
};

}  // namespace quill
