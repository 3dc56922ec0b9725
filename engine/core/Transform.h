#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace quill {

class RectTransform;

/// Position, rotation and scale in a parent-child hierarchy. Children keep their sibling order.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Finds a descendant by a path of names, "A/B/C". Empty path finds nothing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; MarkDirty(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; MarkDirty(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; MarkDirty(); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    /// World rotation. With no parent it is exactly the stored local rotation.
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    const char* TypeName() const override { return "Transform"; }
    /// This transform as a rectangle, or null; asked per widget per frame (no dynamic_cast).
    virtual const RectTransform* AsRect() const { return nullptr; }
    RectTransform* AsRect() { return const_cast<RectTransform*>(static_cast<const Transform*>(this)->AsRect()); }
    void Deserialize(const ContentReader& r) override;

protected:
    virtual void OnTransformChanged() {}
    virtual void OnHierarchyChanged() {}

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();
    void CopyFrom(const Transform& other);  // used when a subclass replaces the transform

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
};

}  // namespace quill
