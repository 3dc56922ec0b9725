/*
 * Owns the tween records and moves them along once per frame. Tick passes each top-level tween to
 * Advance, which takes off the delay and detects the end; GotoBody then works out loop and eased
 * progress, or hands a sequence to SeqGoto, SeqMove and ChildGoto, which place the children
 * through GotoBody again. A record belongs either to top_ or to an item of its sequence, while
 * byId_ finds both kinds. Callbacks may kill tweens at many points, so killing just marks a record
 * and Purge frees it later.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace quill {

namespace {
constexpr double kEps = Time::kTolerance;
// Tweens run after routines; animators and timelines come after them (see engine/anim).
constexpr int kTweenSystemOrder = 100;

// Calls a callback held in a record through a copy: the callback may replace it.
void Call(const std::function<void()>& f) {
    if (!f) return;
    auto copy = f;
    copy();
}
// One-shot callbacks are moved out before the call, so they can never run twice.
void CallOnce(std::function<void()>& f) {
    if (!f) return;
    auto once = std::move(f);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    f = nullptr;
    once();
}
}  // namespace

// Records are freed only when no tween code is on the stack: callbacks may kill anything.
struct TweenManager::Busy {
    // Counts nested entries, since Kill inside Tick opens a second Busy. The outermost one to
    // close brings the count to 0 and purges, so references held further up the stack stay valid.
    TweenManager& m;
    explicit Busy(TweenManager& mm) : m(mm) { ++m.busy_; }
    ~Busy() {
        if (--m.busy_ == 0) m.Purge();
    }
};

TweenManager& TweenManager::Get() {
    static TweenManager m;
    return m;
}

// Runs its body once, on the first Create, so the hooks are not registered twice.
void TweenManager::Install() {
    if (installed_) return;
    installed_ = true;
    World& w = World::Instance();
    w.AddSystem(kTweenSystemOrder, [this](float dt, float udt) { Tick(dt, udt); });
    w.AddDestroyHook([this](Object* o) {
        // Tweens of a destroyed object stop where they are, without jumping to their end values.
        if (!byId_.empty()) KillTarget(o, false);
    });
    w.AddResetHook([this] { Clear(); });
}

TweenRecord* TweenManager::Create(bool sequence, Object* target) {
    Install();
    auto r = std::make_unique<TweenRecord>();
    r->id = nextId_++;
    r->isSequence = sequence;
    // Tick skips a tween during the frame stored here, which leaves the caller the rest of that
    // frame to set it up.
    r->createdFrame = Time::frameCount();
    if (target) {
        r->target.Reset(target);
        r->targetKey = target;
    }
    // The record lives on the heap, so this pointer stays good when top_ grows or when ownership
    // moves into a sequence.
    TweenRecord* raw = r.get();
    byId_[raw->id] = raw;
    top_.push_back(std::move(r));
    return raw;
}

TweenRecord* TweenManager::Find(uint64_t id) {
    // 0 is the id of a default-constructed handle.
    if (id == 0) return nullptr;
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Length of all loops without the delay, or -1 for endless. A 0.5 s tween with 3 loops gives 1.5;
// with -1 loops it gives -1 on its own but 0.5 inside a sequence.
double TweenManager::FullDuration(const TweenRecord& r) {
    int loops = r.loops;
    if (loops < 0 && r.nested) loops = 1;  // a sequence cannot hold something endless
    double one = r.isSequence ? r.seqDuration : r.duration;
    return loops < 0 ? -1 : one * loops;
}

// The delay counts once, not per loop: delay 0.2 and two loops of 0.5 s span 1.2 s.
double TweenManager::Span(const TweenRecord& r) {
    return r.delay + FullDuration(r);
}

float TweenManager::Random01() {
    return static_cast<float>(rng_() >> 8) / static_cast<float>(0xFFFFFF);
}

void TweenManager::Tick(double dt, double unscaledDt) {
    Busy busy(*this);
    const int64_t frame = Time::frameCount();
    // Looping by index matters as well: a callback may create a tween and make the vector
    // reallocate, which would break iterators.
    const size_t n = top_.size();  // tweens made during this pass start next frame anyway
    for (size_t i = 0; i < n; ++i) {
        TweenRecord* r = top_[i].get();
        // An empty slot is left behind when a tween moves into a sequence.
        if (!r || r->killed || r->paused || r->createdFrame == frame) continue;
        if (r->targetKey && !r->target) {
            Kill(*r, false);
            continue;
        }
        const double step = r->unscaled ? unscaledDt : dt;
        if (step > 0) World::Instance().NoteActivity();
        Advance(*r, step);
    }
}

// Moves one top-level tween by a step. With delay 0.5 and a total of 0.6 the body is at 0.1. A 1 s
// body at 0.999995 is within the tolerance, so it is done and snapped to exactly 1, which makes
// the last applied value the true end value.
void TweenManager::Advance(TweenRecord& r, double step) {
    if (step <= 0) return;  // paused clock: nothing moves, nothing starts
    r.total += step;
    double body = r.total - r.delay;
    if (body < -kEps) return;
    if (body < 0) body = 0;
    double full = FullDuration(r);
    bool done = full >= 0 && body >= full - kEps;
    if (done) body = full;
    GotoBody(r, body);
    // The record may have been killed by a callback just run, hence a check after each one.
    if (r.killed) return;
    Call(r.onUpdate);
    if (r.killed) return;
    if (done) Finish(r);
}

// Puts a record at time `t` of its body, delay excluded. The first visit runs `begin` and then
// onStart, before any value is applied; `started` is set beforehand so neither runs again.
void TweenManager::GotoBody(TweenRecord& r, double t) {
    if (!r.started) {
        r.started = true;
        if (r.begin) r.begin();
        CallOnce(r.onStart);
        if (r.killed) return;
    }
    r.played = t;
    if (r.isSequence) {
        SeqGoto(r, t);
        return;
    }
    const int loops = r.loops < 0 && r.nested ? 1 : r.loops;
    const double d = r.duration;
    double frac = 1;
    long loopIdx = 0;
    int reached = 0;  // loops finished at time t
    // Without a length there is nothing to divide by, so a finite tween goes straight to the end
    // of its last loop. Two Yoyo loops give index 1, which the flip below turns into progress 0,
    // back at the start.
    if (d <= 0) {
        loopIdx = loops < 0 ? 0 : loops - 1;
        reached = loops < 0 ? 0 : loops;
    } else {
        loopIdx = static_cast<long>(std::floor(t / d));
        double local = t - static_cast<double>(loopIdx) * d;
        // The exact end belongs to the last loop, not to the start of another. With d = 0.5, 3
        // loops and t = 1.5 the index is 3; it becomes 2 with local 0.5, so progress is 1 and not
        // 0.
        if (loops >= 0 && loopIdx >= loops) {
            loopIdx = loops - 1;
            local = d;
        }
        frac = std::clamp(local / d, 0.0, 1.0);
        // The tolerance lets a loop count as finished slightly early: t = 0.999995 with d = 0.5
        // gives 2 finished loops, though the index is still 1.
        double fin = std::floor((t + kEps) / d);
        reached = static_cast<int>(
            std::min(fin, loops < 0 ? static_cast<double>(INT_MAX) : static_cast<double>(loops)));
    }
    // Indexes start at 0, so the second, fourth and later even passes run backwards.
    if (r.loopType == LoopType::Yoyo && (loopIdx % 2) == 1) frac = 1 - frac;
    if (r.apply) r.apply(EaseValue(r.ease, static_cast<float>(frac)));
    // One long step can cross several loops, and each gets its own callback. completedLoops does
    // not fall here, so moving back in time reports no loop twice.
    while (r.completedLoops < reached && !r.killed) {
        ++r.completedLoops;
        // The last loop's end is the completion, reported by OnComplete; OnStepComplete fires too.
        Call(r.onStepComplete);
    }
}

// Maps sequence time to a pass and a place in it, playing out the passes in between so that their
// callbacks are not lost.
void TweenManager::SeqGoto(TweenRecord& s, double t) {
    const double D = s.seqDuration;
    const int loops = s.loops < 0 && s.nested ? 1 : s.loops;
    // A sequence of zero length makes one move to 0 and reports its loops together with a single
    // onStepComplete.
    if (D <= 0) {
        SeqMove(s, s.playhead, 0);
        if (!s.killed && loops > 0 && s.completedLoops < loops) {
            s.completedLoops = loops;
            Call(s.onStepComplete);
        }
        return;
    }
    long loopIdx = static_cast<long>(std::floor(t / D));
    double local = t - static_cast<double>(loopIdx) * D;
    bool atEnd = false;
    if (loops >= 0 && loopIdx >= loops) {
        loopIdx = loops - 1;
        local = D;
        atEnd = true;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // For D = 1, Restart, playhead 0.9 and t = 1.2: the playhead runs to 1, the loop is reported,
    // the children rewind, and the move below plays from the start to 0.2.
    while (s.seqLoop < loopIdx) {
        bool backward = yoyo && (s.seqLoop % 2) == 1;
        SeqMove(s, s.playhead, backward ? 0 : D);
        if (s.killed) return;
        ++s.seqLoop;
        ++s.completedLoops;
        Call(s.onStepComplete);
        if (s.killed) return;
        if (!yoyo) {
            // Restart: everything goes back to its start, and the next pass replays it all.
            for (size_t i = s.items.size(); i-- > 0;)
                if (auto& c = s.items[i].tween; c && !c->killed) Rewind(*c);
            // Lies before the mark of an item at 0, so a callback placed at the very start fires
            // again in the next pass.
            s.playhead = -1;
        }
    }
    // On a backward pass local time counts down from the end: D = 2 and local 0.5 put the playhead
    // at 1.5.
    bool backward = yoyo && (loopIdx % 2) == 1;
    SeqMove(s, s.playhead, backward ? D - local : local);
    if (s.killed) return;
    // The loop above stops before the last pass, so that one is counted here; the comparison keeps
    // it from being reported again.
    if (atEnd && s.completedLoops < loops) {
        ++s.completedLoops;
        Call(s.onStepComplete);
    }
}

// Moves the playhead and brings callbacks and children along. Items are sorted by start time,
// which lets the forward walk stop at the first mark past `to`. For a callback at 1 the mark is
// 0.99999: a move from 0.98 to 1 fires it, the next from 1 to 1.02 does not.
void TweenManager::SeqMove(TweenRecord& s, double from, double to) {
    // A callback at `at` fires when the playhead crosses at - kEps: the crossings of
    // successive moves (from, to] never overlap, so each fires once per pass.
    if (to >= from) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            auto& it = s.items[i];
            double mark = it.at - kEps;
            if (mark > to) break;
            if (it.callback) {
                if (mark > from) {
                    Call(it.callback);
                    if (s.killed) return;
                }
                continue;
            }
            if (!it.tween || it.tween->killed) continue;
            TweenRecord& c = *it.tween;
            double span = Span(c);
            double ct = std::max(0.0, to - it.at);
            // A child that ended between two frames still gets one visit at its exact end; after
            // that `completed` keeps it from writing its value again.
            if (ct >= span - kEps) {
                if (c.completed) continue;  // already at its end
                ct = span;
            }
            ChildGoto(c, ct);
            if (s.killed) return;
        }
    } else {
        // Going backwards visits later items first, so where two tweens drive the same value the
        // earlier one has the last word.
        for (size_t i = s.items.size(); i-- > 0;) {
            auto& it = s.items[i];
            double mark = it.at - kEps;
            if (mark > from) continue;  // not reached yet
            if (it.callback) {
                if (mark > to) {
                    Call(it.callback);
                    if (s.killed) return;
                }
                continue;
            }
            // A child that never started has no start values to return to.
            if (!it.tween || it.tween->killed || !it.tween->started) continue;
            TweenRecord& c = *it.tween;
            double ct = std::clamp(to - it.at, 0.0, Span(c));
            ChildGoto(c, ct);
            if (s.killed) return;
        }
    }
    s.playhead = to;
}

// Here `t` counts from the child's place in the sequence and includes its delay. Inside the delay
// an unstarted child waits, while one reached by moving backwards is held at its start value.
void TweenManager::ChildGoto(TweenRecord& c, double t) {
    if (c.targetKey && !c.target) {
        Kill(c, false);
        return;
    }
    double body = t - c.delay;
    if (body < 0) {
        if (!c.started) return;
        body = 0;
    }
    double full = FullDuration(c);
    bool done = body >= full - kEps;
    if (done) body = full;
    // Leaving the end again, as a Yoyo pass does, lets the child complete once more later.
    if (!done) c.completed = false;
    GotoBody(c, body);
    if (c.killed) return;
    Call(c.onUpdate);
    if (c.killed) return;
    if (done && !c.completed) {
        c.completed = true;
        Call(c.onComplete);  // a looping sequence completes its children once per loop
    }
}

// Restores start values and loop counters for another pass. `started` stays set, so `begin` and
// onStart do not run again and the replay uses the start values taken the first time.
void TweenManager::Rewind(TweenRecord& r) {
    if (r.isSequence) {
        // Last to first, so that of several tweens on one value the earliest restores its start
        // value last.
        for (size_t i = r.items.size(); i-- > 0;)
            if (auto& t = r.items[i].tween; t && !t->killed) Rewind(*t);
        r.playhead = -1;
        r.seqLoop = 0;
    } else if (r.started && r.apply) {
        r.apply(EaseValue(r.ease, 0));
    }
    r.completedLoops = 0;
    r.completed = false;
    r.played = 0;
}

// onComplete comes before onKill. If onComplete kills the tween itself, the Kill below finds it
// marked and returns.
void TweenManager::Finish(TweenRecord& r) {
    if (r.killed) return;
    r.completed = true;
    CallOnce(r.onComplete);
    Kill(r, false);
}

// Takes the ids of the record and its children out of the lookup at once, so handles read as
// inactive while the memory stays until Purge.
void TweenManager::MarkKilled(TweenRecord& r) {
    r.killed = true;
    byId_.erase(r.id);
    for (auto& it : r.items)
        if (it.tween && !it.tween->killed) MarkKilled(*it.tween);
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    if (r.killed) return;
    Busy busy(*this);
    // Nested and endless tweens have no end to jump to here and are simply stopped.
    if (complete && !r.nested && FullDuration(r) >= 0) {
        Complete(r);
        if (r.killed) return;
    }
    // Marking comes before onKill, so a callback that kills the same tween again has no effect.
    MarkKilled(r);
    CallOnce(r.onKill);
}

// Works on a tween still in its delay too: GotoBody starts it, applies the end value, and Finish
// ends it. onUpdate is not called on this path.
void TweenManager::Complete(TweenRecord& r) {
    if (r.killed || r.nested || FullDuration(r) < 0) return;
    Busy busy(*this);
    double full = FullDuration(r);
    r.total = r.delay + full;
    GotoBody(r, full);
    if (r.killed) return;
    Finish(r);
}

namespace {
// Parent first, then children; a killed record hides whatever is inside it.
template <class F>
void Visit(TweenRecord& r, F& f) {
    if (r.killed) return;
    f(r);
    for (auto& it : r.items)
        if (it.tween) Visit(*it.tween, f);
}

template <class F>
void ForEachLive(std::vector<std::unique_ptr<TweenRecord>>& list, F&& f) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (TweenRecord* r = list[i].get()) Visit(*r, f);
}
}  // namespace

// Ids are gathered before anything is killed, because onKill may create or kill other tweens. A
// tween already ended by an earlier callback is no longer found and not counted. The raw address
// is compared, so a match does not depend on the weak reference still being set.
int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    std::vector<uint64_t> ids;
    ForEachLive(top_, [&](TweenRecord& r) {
        if (r.targetKey == target) ids.push_back(r.id);
    });
    int n = 0;
    for (uint64_t id : ids)
        if (TweenRecord* r = Find(id)) {
            Kill(*r, complete);
            ++n;
        }
    return n;
}

// Looks at top-level tweens alone, since Complete ignores nested ones; endless tweens are neither
// completed nor counted.
int TweenManager::CompleteTarget(const Object* target) {
    if (!target) return 0;
    Busy busy(*this);
    std::vector<uint64_t> ids;
    for (auto& r : top_)
        if (r && !r->killed && r->targetKey == target) ids.push_back(r->id);
    int n = 0;
    for (uint64_t id : ids)
        if (TweenRecord* r = Find(id); r && FullDuration(*r) >= 0) {
            Complete(*r);
            ++n;
        }
    return n;
}

// Searches inside sequences as well, and counts a tween that is still waiting out its delay.
bool TweenManager::IsTweening(const Object* target) {
    if (!target) return false;
    bool found = false;
    ForEachLive(top_, [&](TweenRecord& r) {
        if (r.targetKey == target && !r.paused && r.target) found = true;
    });
    return found;
}

// Children go with their sequence through MarkKilled. Tweens created by an onKill callback during
// this call are not in the list and live on.
void TweenManager::KillAll() {
    Busy busy(*this);
    std::vector<uint64_t> ids;
    for (auto& r : top_)
        if (r && !r->killed) ids.push_back(r->id);
    for (uint64_t id : ids)
        if (TweenRecord* r = Find(id)) Kill(*r, false);
}

// A sequence counts as one, whatever it holds.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& r : top_)
        if (r && !r->killed) ++n;
    return n;
}

void TweenManager::Clear() {
    // A world reset drops every tween silently: their callbacks point into a world that is gone.
    for (auto& r : top_)
        if (r) MarkKilled(*r);
    byId_.clear();
    // When called from inside a tween callback, the records are still in use further up the stack;
    // they are marked already, so the closing Busy frees them.
    if (busy_ == 0) top_.clear();
    // A fixed seed makes Random01 repeat the same series after each reset.
    rng_.seed(0x5eed);
}

void TweenManager::Purge() {
    std::erase_if(top_, [](const std::unique_ptr<TweenRecord>& r) { return !r || r->killed; });
}

bool TweenManager::CanAdd(TweenRecord& seq) const {
    if (!seq.isSequence) return false;
    if (seq.started) {
        Log::Warning("Sequence: nothing can be added once the sequence has started");
        return false;
    }
    return true;
}

namespace {
void InsertSorted(std::vector<TweenRecord::Item>& items, TweenRecord::Item item) {
    // upper_bound places the item after others with the same time, so callbacks at one time fire
    // in the order they were added.
    auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                                [](double at, const TweenRecord::Item& e) { return at < e.at; });
    items.insert(pos, std::move(item));
}
}  // namespace

// Takes a waiting top-level tween out of top_ and makes it a child. Its slot is left empty rather
// than erased, because Tick may be walking top_ by index.
bool TweenManager::AddTween(TweenRecord& seq, uint64_t childId, Place place, double at) {
    if (!CanAdd(seq)) return false;
    TweenRecord* c = Find(childId);
    if (!c) return false;  // already over: nothing to add
    if (c == &seq || c->nested || c->started) {
        Log::Warning("Sequence: a tween can join a sequence only before it starts and only once");
        return false;
    }
    std::unique_ptr<TweenRecord> owned;
    for (size_t i = top_.size(); i-- > 0;)
        if (top_[i].get() == c) {
            owned = std::move(top_[i]);
            break;
        }
    if (!owned) return false;
    // Has to be set before Span is read below, so that an endless tween counts as one loop and not
    // as length -1.
    owned->nested = true;
    if (place == Place::End)
        at = seq.seqDuration;
    else if (place == Place::Join)
        at = seq.lastInsertAt;
    at = std::max(0.0, at);
    // Appending a tween with delay 0.2 and duration 0.5 to a 1 s sequence places it at 1 and
    // lengthens the sequence to 1.7. An insert that ends earlier leaves the length alone.
    seq.seqDuration = std::max(seq.seqDuration, at + Span(*owned));
    seq.lastInsertAt = at;
    TweenRecord::Item item;
    item.at = at;
    item.tween = std::move(owned);
    InsertSorted(seq.items, std::move(item));
    return true;
}

// Leaves lastInsertAt untouched, so a Join after a callback still lines up with the last tween
// added.
bool TweenManager::AddCallback(TweenRecord& seq, std::function<void()> fn, Place place, double at) {
    if (!CanAdd(seq) || !fn) return false;
    if (place == Place::End) at = seq.seqDuration;
    at = std::max(0.0, at);
    seq.seqDuration = std::max(seq.seqDuration, at);
    TweenRecord::Item item;
    item.at = at;
    item.callback = std::move(fn);
    InsertSorted(seq.items, std::move(item));
    return true;
}

bool TweenManager::AddInterval(TweenRecord& seq, double seconds, bool prepend) {
    if (!CanAdd(seq) || seconds <= 0) return false;
    if (prepend) {
        // Shifting all items by the same amount keeps them sorted, and moving lastInsertAt too
        // keeps a later Join aligned.
        for (auto& it : seq.items) it.at += seconds;
        seq.lastInsertAt += seconds;
    }
    // An interval stores no item; the added length alone makes the next Append start after the
    // gap.
    seq.seqDuration += seconds;
    return true;
}

}  // namespace quill
