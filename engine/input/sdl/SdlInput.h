#pragma once
// SDL mouse and touch events into the one pointer stream, in the logical (reference) pixels the
// frame is drawn in. The window shows the logical frame letterboxed: scaled uniformly to fit
// and centred, so a window point maps back through that one scale and offset.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace quill {

/// Window pixels to logical pixels for a letterboxed frame of `logical` size in a window of `window` size.
Vector2 WindowToLogical(Vector2 windowPoint, Vector2 window, Vector2 logical);

class SdlInput {
public:
    /// Starts listening. Events are seen as SDL receives them, before the renderer rewrites their
    /// coordinates for its own logical size, so mouse and touch take the same road.
    explicit SdlInput(Vector2 logicalSize);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Maps window points with the renderer's own letterbox instead of WindowToLogical, so input
    /// lands where the frame is drawn whatever rounding or pixel density the renderer uses.
    void SetMapping(std::function<Vector2(Vector2 windowPoint)> windowToLogical);

    /// Turns one event with window coordinates into pointer events; returns how many it made.
    /// `windowSize` is the size of the window the event belongs to.
    int Translate(const SDL_Event& e, Vector2 windowSize, std::vector<PointerEvent>& out);
    /// Moves what arrived since the last call into quill::Input.
    void Flush();

private:
    static int Filter(void* self, SDL_Event* e);
    Vector2 logical_;
    std::function<Vector2(Vector2)> mapping_;
    bool mouseHeld_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;      // the finger that drives the pointer; later fingers are ignored
    Vector2 last_;
    std::mutex mutex_;          // SDL may push events from another thread on some platforms
    std::vector<PointerEvent> pending_;
};

}  // namespace quill
