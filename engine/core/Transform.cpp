/*
 * Keeps a tree of transforms and works out world poses from local ones. Only local position,
 * rotation and scale are stored: the world getters climb the parent chain on every call, and the
 * world setters convert back through the parent. Reparenting updates the sibling lists and the
 * World's root list together, then fires the change hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace quill {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // Read the world pose while the old parent is still attached; after the switch these getters
    // would answer for the new one.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = newParent;
    GameObject::HierarchyChanged();
    if (newParent) {
        newParent->children_.push_back(this);
        if (wasRoot) World::Instance().RemoveRoot(gameObject());
    } else {
        World::Instance().AddRoot(gameObject());
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // A zero parent scale can't be divided out, so the world value is kept: 6 under a
            // parent of 2 becomes 3, under 0 it stays 6.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        } else {
            localScale_ = ws;
        }
    }
    MarkDirty();
    OnHierarchyChanged();
}

// Leaves the object in no sibling list and not among the roots either; a caller that keeps it must
// place it, as SetParent does.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    GameObject::HierarchyChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[i];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = World::Instance().RootObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the count excludes this one: with three children, index 3
    // becomes 2, the end.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
    OnHierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child whose name matches at each level and never backtracks. A trailing slash
// changes nothing ("A/" finds A), while a leading one asks for a child with an empty name.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
    MarkDirty();
}

// Multiplies axis by axis and ignores rotation, so it is inexact under a rotated chain with uneven
// scale.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

// Scales, rotates, then moves, and on up the chain: scale 2 at x = 1, unrotated, takes local x = 3
// to 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down, each step reversed. An axis with zero scale has no
// inverse and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 d = worldTarget - position();
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::MarkDirty() { OnTransformChanged(); }

// Copies the local pose alone: parent and children stay as they are, and no change hook fires.
void Transform::CopyFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
}

void Transform::Deserialize(const ContentReader& r) {
    localPosition_ = r.GetVector3("position", localPosition_);
    if (r.Has("rotation")) localRotation_ = r.GetQuaternion("rotation", localRotation_);
    else if (r.Has("euler")) localRotation_ = Quaternion::Euler(r.GetVector3("euler", {}));
    localScale_ = r.GetVector3("scale", localScale_);
    MarkDirty();
}

}  // namespace quill
