/*
 * Forwards the building calls of a sequence handle to TweenManager, which owns the records and
 * does the layout. Each call looks the id up again and returns the same handle, so calls chain and
 * do nothing once the sequence is over. Place says how the start time is found; the trailing 0 is
 * ignored for End and Join.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace quill {

namespace {
// Also rejects the id of a plain tween, since a Sequence can be constructed from any id.
TweenRecord* Seq(uint64_t id) {
    TweenRecord* r = TweenManager::Get().Find(id);
    return r && r->isSequence ? r : nullptr;
}
using Place = TweenManager::Place;
}  // namespace

Sequence Sequence::Append(Tween t) const {
    if (auto* s = Seq(id())) TweenManager::Get().AddTween(*s, t.id(), Place::End, 0);
    return *this;
}
Sequence Sequence::Join(Tween t) const {
    if (auto* s = Seq(id())) TweenManager::Get().AddTween(*s, t.id(), Place::Join, 0);
    return *this;
}
Sequence Sequence::Insert(float atSeconds, Tween t) const {
    if (auto* s = Seq(id())) TweenManager::Get().AddTween(*s, t.id(), Place::At, atSeconds);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (auto* s = Seq(id())) TweenManager::Get().AddInterval(*s, seconds, false);
    return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
    if (auto* s = Seq(id())) TweenManager::Get().AddInterval(*s, seconds, true);
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (auto* s = Seq(id())) TweenManager::Get().AddCallback(*s, std::move(fn), Place::End, 0);
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    if (auto* s = Seq(id())) TweenManager::Get().AddCallback(*s, std::move(fn), Place::At, atSeconds);
    return *this;
}

}  // namespace quill
