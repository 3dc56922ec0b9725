#pragma once
// Multicast callback: an ordered list of handlers invoked in the order they were added.
// Handlers added or removed while invoking take effect from the next invocation, so a
// handler may remove itself safely.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace quill {

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Fn = std::function<R(Args...)>;
    /// Identifies one added handler, for Remove.
    struct Handle {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Delegate() = default;
    Delegate(Fn fn) { if (fn) Add(std::move(fn)); }  // NOLINT: converting like a plain callback
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F fn) : Delegate(Fn(std::move(fn))) {}  // NOLINT

    /// `owner` lets a whole object's handlers go at once (RemoveOwner).
    Handle Add(Fn fn, const void* owner = nullptr) {
        auto list = Writable();
        Handle h{++nextId()};
        list->push_back({h.id, owner, std::move(fn)});
        return h;
    }
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate& operator+=(F fn) {
        Add(Fn(std::move(fn)));
        return *this;
    }
    Delegate& operator+=(const Delegate& other) {
        if (!other.entries_) return *this;
        auto list = Writable();
        for (auto& e : *other.entries_) list->push_back(e);
        return *this;
    }

    bool Remove(Handle h) {
        if (!entries_) return false;
        for (size_t i = 0; i < entries_->size(); ++i)
            if ((*entries_)[i].id == h.id) {
                auto list = Writable();  // copies only when a running Invoke holds the list
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    void RemoveOwner(const void* owner) {
        if (!entries_ || !owner) return;
        auto list = Writable();
        std::erase_if(*list, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { entries_.reset(); }
    bool Empty() const { return !entries_ || entries_->empty(); }
    size_t Count() const { return entries_ ? entries_->size() : 0; }
    explicit operator bool() const { return !Empty(); }

    /// Invokes every handler; returns the last handler's result (or a default value when empty).
    R Invoke(Args... args) const {
        auto snapshot = entries_;  // keeps the list alive and unchanged while handlers run
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (auto& e : *snapshot) e.fn(args...);
        } else {
            R result{};
            if (!snapshot) return result;
            for (auto& e : *snapshot) result = e.fn(args...);
            return result;
        }
    }
    R operator()(Args... args) const { return Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        uint64_t id;
        const void* owner;
        Fn fn;
    };
    using List = std::vector<Entry>;
    static uint64_t& nextId() {
        static uint64_t id = 0;
        return id;
    }
    // Copy on write: a running Invoke holds the old list.
    List* Writable() {
        if (!entries_) entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1) entries_ = std::make_shared<List>(*entries_);
        return entries_.get();
    }
    std::shared_ptr<List> entries_;
};

}  // namespace quill
