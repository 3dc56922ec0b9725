/*
 * Drives coroutine routines and delayed calls from a scheduler's per-frame Tick. Starting a
 * routine runs it at once up to its first wait; the awaiter then stores a WaitCondition in the
 * routine's task, and a later Tick resumes it when Ready accepts that condition. An awaited child
 * routine shares its parent's task, so a whole chain has one wait and one resume point. Stops only
 * mark tasks and calls; DropEnded and the erasures after it remove them, so list entries stay put
 * while the lists are walked.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace quill {

// The wait a routine is suspended on; polled once per frame after Update.
struct WaitCondition {
    enum class Kind { None, Scaled, Unscaled, Frame, Predicate } kind = Kind::None;
    double until = 0;   // Scaled, Unscaled: the clock time it resumes at
    int64_t frame = 0;  // Frame: the frame it was made in
    std::function<bool()> predicate;
};

// One started routine and whatever it awaits. `root` is the outermost frame, the one to destroy;
// `top` is the innermost suspended frame, the one to resume.
struct RoutineTask {
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<Routine::promise_type> top;
    WaitCondition wait;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    // Set while the coroutine is executing, so Tick does not re-enter it and DropEnded does not
    // destroy its frame under it.
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace {
RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h) { return h.promise().task; }

void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitCondition w) {
    // The task is null for a routine that was never given to a scheduler; the wait is then not
    // recorded.
    if (RoutineTask* t = TaskOf(h)) {
        t->top = h;
        t->wait = std::move(w);
    }
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A child hands control straight back to its awaiting routine within the same Resume. Only a
    // root has no continuation, so only its end finishes the task.
    if (auto c = h.promise().continuation) return c;
    if (RoutineTask* t = h.promise().task) {
        t->finished = true;
        *t->done = true;  // its code has ended: handles read done now, not after the next sweep
    }
    return std::noop_coroutine();
}

// An exception that leaves a routine's body ends the program; it does not reach the awaiting
// routine, so routines must catch their own.
void Routine::promise_type::unhandled_exception() { std::terminate(); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Exactly one Routine may own a frame; leaving the handle in `o` would destroy it twice.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Links the child to the parent's task and starts it immediately, without waiting for a Tick. The
// child's frame stays owned by its Routine object.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    RoutineTask* t = awaiting.promise().task;
    handle_.promise().task = t;
    handle_.promise().continuation = awaiting;
    if (t) t->top = handle_;
    return handle_;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitCondition w;
    w.kind = WaitCondition::Kind::Scaled;
    w.until = Time::timeAsDouble() + seconds;
    SetWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitCondition w;
    w.kind = WaitCondition::Kind::Unscaled;
    w.until = Time::unscaledTimeAsDouble() + seconds;
    SetWait(h, std::move(w));
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitCondition w;
    w.kind = WaitCondition::Kind::Frame;
    w.frame = Time::frameCount();
    SetWait(h, std::move(w));
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitCondition w;
    w.kind = WaitCondition::Kind::Predicate;
    // An empty predicate does suspend, but Ready accepts it at the next check.
    w.predicate = predicate;
    SetWait(h, std::move(w));
}

void WaitWhile::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitCondition w;
    w.kind = WaitCondition::Kind::Predicate;
    // The lambda holds its own copy. It can call it unchecked because await_ready does not suspend
    // on an empty predicate.
    auto p = predicate;
    w.predicate = [p] { return !p(); };
    SetWait(h, std::move(w));
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { Clear(); }

namespace {
bool Ready(const WaitCondition& w) {
    switch (w.kind) {
        case WaitCondition::Kind::None: return true;
        case WaitCondition::Kind::Scaled: return Time::Reached(w.until);
        case WaitCondition::Kind::Unscaled: return Time::UnscaledReached(w.until);
        // Strictly later: a wait made in frame 7 is over from frame 8, even if Tick still runs in
        // frame 7.
        case WaitCondition::Kind::Frame: return Time::frameCount() > w.frame;
        case WaitCondition::Kind::Predicate: return !w.predicate || w.predicate();
    }
    return true;
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->owner = owner;
    task->root = routine.Release();
    // Must be set before the first resume, or the routine's first wait would find no task to be
    // stored in.
    task->root.promise().task = task.get();
    task->top = task->root;
    RoutineHandle handle(task->done);
    // The task's address stays valid if the routine starts others and tasks_ reallocates, since
    // the vector holds pointers.
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    Resume(*raw);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    // Cleared before resuming, because the next await fills it in during resume(); clearing
    // afterwards would lose that wait.
    t.wait = {};
    t.running = true;
    t.top.resume();
    t.running = false;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_)
        if (t && t->owner == owner) t->stopRequested = true;
    CancelInvokes(owner);
    if (!ticking_) Sweep();  // at once when called outside the frame's routine pass
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    // A default handle has a null token and matches nothing, as every task has a `done` flag.
    for (auto& t : tasks_)
        if (t && t->done == h.token()) t->stopRequested = true;
    if (!ticking_) Sweep();
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, float delay) {
    calls_.push_back({owner, Time::timeAsDouble() + delay, std::move(fn)});
}

void RoutineScheduler::CancelInvokes(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool RoutineScheduler::Tick() {
    ticking_ = true;
    bool ran = false;
    // Routines and calls added while this runs wait for the next frame; the size checks are for
    // a Clear from inside one of them.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask* t = tasks_[i].get();
        if (!t || t->finished || t->stopRequested || t->running) continue;
        if (Ready(t->wait)) {
            Resume(*t);
            ran = true;
        }
    }
    DropEnded();
    // Counted after the routine pass, so calls just added by routines are included; those added by
    // calls in this loop wait for the next Tick.
    const size_t m = calls_.size();
    for (size_t i = 0; i < m && i < calls_.size(); ++i) {
        if (calls_[i].cancelled || !Time::Reached(calls_[i].at)) continue;
        // Marked before it runs, since `fn` may move or empty the list and make index i stale.
        calls_[i].cancelled = true;
        auto fn = std::move(calls_[i].fn);  // the call may add calls, moving the list
        fn();
        ran = true;
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
    ticking_ = false;
    return ran;
}

double RoutineScheduler::SecondsToNextDue() const {
    const double rate = static_cast<double>(Time::timeScale()) * static_cast<double>(Time::playbackRate());
    double next = std::numeric_limits<double>::infinity();
    auto scaled = [&](double at) {
        // Converts clock time to real time: due in 2 s at rate 0.5 gives 4 s. Overdue gives 0, and
        // a stopped clock adds no deadline.
        if (rate > 0) next = std::min(next, std::max(0.0, (at - Time::timeAsDouble()) / rate));
    };
    for (const auto& t : tasks_) {
        if (!t || t->finished || t->stopRequested) continue;
        if (t->wait.kind == WaitCondition::Kind::Scaled) scaled(t->wait.until);
        else if (t->wait.kind == WaitCondition::Kind::Unscaled)
            next = std::min(next, std::max(0.0, t->wait.until - Time::unscaledTimeAsDouble()));
    }
    for (const auto& c : calls_)
        if (!c.cancelled) scaled(c.at);
    return next;
}

void RoutineScheduler::Sweep() {
    ticking_ = true;  // a frame's destructors may stop routines too; they wait for the next sweep
    DropEnded();
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
    ticking_ = false;
}

void RoutineScheduler::DropEnded() {
    // Frames are destroyed here, never while their routine runs.
    for (auto& t : tasks_) {
        if (!t || t->running || !(t->finished || t->stopRequested)) continue;
        *t->done = true;
        auto root = t->root;
        // The slot is emptied before the frame goes, so destructors that stop routines skip it.
        // Destroying the root also destroys child routines held in its frame.
        t.reset();
        if (root) root.destroy();
    }
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return !t; });
}

void RoutineScheduler::Clear() {
    // Taken out first, so a destructor that stops routines walks the emptied member, not the list
    // in this loop.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks) {
        if (!t) continue;
        *t->done = true;
        if (t->root && !t->running) t->root.destroy();
    }
    calls_.clear();
}

// Includes routines that are waiting, but not ended or stopped ones still due for removal.
size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (t && !t->finished && !t->stopRequested) ++n;
    return n;
}

}  // namespace quill
