#pragma once
// One pointer stream for mouse and touch. The platform layer pushes events in screen pixels
// (origin top-left, y down); the UI event system and the game read them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace quill {

struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel, Wheel };
    Type type = Type::Move;
    Vector2 position;  // screen pixels
    int pointerId = 0; // 0 for the mouse and the first finger
    float wheel = 0;   // for Wheel: positive away from the user
};

class Input {
public:
    /// Called by the platform layer (or a test) to feed the stream.
    static void Push(const PointerEvent& e);
    /// Starts a frame: events pushed since the last call become this frame's events.
    static void BeginFrame();
    static const std::vector<PointerEvent>& EventsThisFrame();
    /// How many frames BeginFrame has started; a reader that polls each frame compares it.
    static uint64_t frameNumber() { return frameNumber_; }

    static Vector2 pointerPosition() { return position_; }
    static bool pointerHeld() { return held_; }
    static bool pointerPressedThisFrame() { return pressed_; }
    static bool pointerReleasedThisFrame() { return released_; }
    static void Reset();

private:
    static inline std::vector<PointerEvent> pending_, frame_;
    static inline Vector2 position_{};
    static inline bool held_ = false, pressed_ = false, released_ = false;
    static inline uint64_t frameNumber_ = 0;
};

}  // namespace quill
