#pragma once
// Base of everything that lives in the scene: objects and components. A destroyed object
// is gone for every Ref that pointed to it.
#include <memory>
#include <string>

namespace quill {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    /// True once Destroy was requested; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    template <class T>
    friend class Ref;
    friend class World;
    std::shared_ptr<int> alive_;  // Refs watch this token
    int instanceId_;
    bool destroyRequested_ = false;
};

/// A reference that may outlive its target: reads as empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) { Reset(target); }  // NOLINT: a Ref is made from a pointer as naturally as assigned
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.Get()) {}  // NOLINT

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) token_ = static_cast<const Object*>(target)->alive_;
        else token_.reset();
    }
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT: reads like the pointer it stands for
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<int> token_;
    T* ptr_ = nullptr;
};

}  // namespace quill
