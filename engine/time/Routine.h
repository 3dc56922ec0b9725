#pragma once
// Frame-driven routines written as C++20 coroutines:
//
//   Routine Blink(GameObject* go) {
//       go->SetActive(false);
//       co_await WaitForSeconds{0.2f};
//       go->SetActive(true);
//   }
//   component->StartCoroutine(Blink(go));
//
// A routine may co_await another Routine (runs it to its end first), a RoutineHandle of a
// routine started elsewhere, or any of the waits below.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace quill {

class Component;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { auto h = handle_; handle_ = {}; return h; }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() noexcept {}

private:
    Handle handle_;
};

/// Observes a started routine: running or done; can be awaited from another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> done) : done_(std::move(done)) {}
    bool IsRunning() const { return done_ && !*done_; }
    bool IsDone() const { return !done_ || *done_; }
    const std::shared_ptr<bool>& token() const { return done_; }

private:
    std::shared_ptr<bool> done_;
};

// Waits. Each sets the task's condition in await_suspend.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
/// Awaiting a handle waits until that routine has ended.
inline WaitUntil operator co_await(const RoutineHandle& h) {
    auto token = h.token();
    return WaitUntil{[token] { return !token || *token; }};
}

/// Runs every routine and delayed call. Owned by the World; polled once per frame.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void StopAll(const Component* owner);
    void Stop(const RoutineHandle& h);
    void Invoke(Component* owner, std::function<void()> fn, float delay);
    void CancelInvokes(const Component* owner);
    /// Resumes every routine whose wait is over and runs the delayed calls that are due, by the
    /// clock's time; called by the frame loop once per frame, after Update. True when any
    /// routine went on or any call ran.
    bool Tick();
    /// Real seconds until the first wait for seconds or delayed call is due, at the clock's
    /// present speed; infinity when none is (waits for a frame or a condition are not timers).
    double SecondsToNextDue() const;
    void Clear();
    size_t RunningCount() const;

private:
    void Resume(RoutineTask& t);
    void Sweep();      // stops outside Tick: ended routines and cancelled calls go at once
    void DropEnded();  // frees the frames of finished and stopped routines
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    struct DelayedCall { Component* owner; double at; std::function<void()> fn; bool cancelled = false; };
    std::vector<DelayedCall> calls_;
    bool ticking_ = false;  // Tick or Sweep is walking the lists: a stop then only marks
};

}  // namespace quill
