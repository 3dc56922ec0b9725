#pragma once
// The tween runtime behind the Tween and Sequence handles: records by id, ticking on the
// frame loop, sequences, kills. Only engine/tween includes this.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace quill {

struct TweenRecord {
    uint64_t id = 0;
    bool isSequence = false;
    float duration = 0;  // one loop of a tweener
    float delay = 0;
    int loops = 1;  // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;  // played by a sequence
    int64_t createdFrame = 0;
    int completedLoops = 0;
    double total = 0;   // seconds advanced, delay included (top level)
    double played = 0;  // seconds reached after the delay
    Ref<Object> target;                 // reads empty once the target is gone: the tween dies
    const Object* targetKey = nullptr;  // the target as given, for Kill(target); null: no target

    std::function<void()> begin;       // reads start values
    std::function<void(float)> apply;  // eased progress; 1 means exactly the end value
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    struct Item {
        double at = 0;
        std::unique_ptr<TweenRecord> tween;
        std::function<void()> callback;
    };
    std::vector<Item> items;  // sorted by `at`, insertion order among equals
    double seqDuration = 0;
    double lastInsertAt = 0;
    double playhead = -1;  // position in the current loop; -1 before the start
    int seqLoop = 0;
};

class TweenManager {
public:
    static TweenManager& Get();

    TweenRecord* Create(bool sequence, Object* target);
    TweenRecord* Find(uint64_t id);

    void Tick(double dt, double unscaledDt);
    void Kill(TweenRecord& r, bool complete);
    void Complete(TweenRecord& r);
    int KillTarget(const Object* target, bool complete);
    int CompleteTarget(const Object* target);
    bool IsTweening(const Object* target);
    void KillAll();
    int ActiveCount() const;

    enum class Place { End, Join, At };
    bool AddTween(TweenRecord& seq, uint64_t childId, Place place, double at);
    bool AddCallback(TweenRecord& seq, std::function<void()> fn, Place place, double at);
    bool AddInterval(TweenRecord& seq, double seconds, bool prepend);

    /// Length of all loops after the delay; negative when endless.
    static double FullDuration(const TweenRecord& r);
    /// A visual-only generator (shakes), so effects never shift the game's seeded sequence.
    float Random01();

private:
    TweenManager() = default;
    struct Busy;
    void Install();
    void Clear();
    void Purge();
    void Advance(TweenRecord& r, double step);
    void GotoBody(TweenRecord& r, double t);
    void SeqGoto(TweenRecord& s, double t);
    void SeqMove(TweenRecord& s, double from, double to);
    void ChildGoto(TweenRecord& c, double t);
    void Rewind(TweenRecord& r);
    void Finish(TweenRecord& r);
    void MarkKilled(TweenRecord& r);
    bool CanAdd(TweenRecord& seq) const;
    static double Span(const TweenRecord& r);

    std::vector<std::unique_ptr<TweenRecord>> top_;
    std::unordered_map<uint64_t, TweenRecord*> byId_;
    uint64_t nextId_ = 1;
    int busy_ = 0;
    bool installed_ = false;
    std::mt19937 rng_{0x5eed};
};

}  // namespace quill
