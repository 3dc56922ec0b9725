/*
 * Buffers pushed pointer events and, at each BeginFrame, publishes them as that frame's batch,
 * from which position, held state and edge flags are derived.
 */
#include "engine/input/Input.h"

namespace quill {

void Input::Push(const PointerEvent& e) { pending_.push_back(e); }

void Input::BeginFrame() {
    frame_.swap(pending_);
    pending_.clear();
    ++frameNumber_;
    // A Down and an Up in one batch set both flags, while held_ keeps the later one.
    pressed_ = released_ = false;
    for (const PointerEvent& e : frame_) {
        if (e.type != PointerEvent::Type::Wheel) position_ = e.position;
        if (e.type == PointerEvent::Type::Down) {
            held_ = true;
            pressed_ = true;
        } else if (e.type == PointerEvent::Type::Up || e.type == PointerEvent::Type::Cancel) {
            held_ = false;
            released_ = true;
        }
    }
}

const std::vector<PointerEvent>& Input::EventsThisFrame() { return frame_; }

void Input::Reset() {
    pending_.clear();
    frame_.clear();
    position_ = {};
    held_ = pressed_ = released_ = false;
}

}  // namespace quill
