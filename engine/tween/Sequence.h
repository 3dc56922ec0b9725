#pragma once
// A tween made of tweens, intervals and callbacks laid out on one time line. Build it in the
// frame it is created; it starts on the next frame like any tween. Tweens put into a sequence
// are played by it and no longer on their own.
#include <functional>

#include "engine/tween/Tween.h"

namespace quill {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : Tween(id) {}

    /// Adds at the end of everything so far.
    Sequence Append(Tween t) const;
    /// Adds at the start time of the tween added last (plays alongside it).
    Sequence Join(Tween t) const;
    /// Adds at `atSeconds` from the start of the sequence.
    Sequence Insert(float atSeconds, Tween t) const;
    Sequence AppendInterval(float seconds) const;
    /// Shifts everything already added by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;
};

}  // namespace quill
