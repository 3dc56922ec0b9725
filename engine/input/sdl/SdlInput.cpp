/*
 * Feeds SDL's mouse and touch events into Input. SDL calls Filter as an event arrives; Filter
 * finds the window size, and Translate turns the event into pointer events that wait in pending_
 * until Flush pushes them. Mouse and finger share one pointer: mouseHeld_ and fingerDown_ keep one
 * from starting a press while the other is down. Filter holds the mutex while it touches that
 * state. Flush has to run before Input::BeginFrame for the events to count in that frame.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace quill {

// The smaller ratio makes the whole frame fit, and half the leftover is the bar on either side.
// For a 540 × 1200 window and a 1080 × 1920 frame, scale is 0.5 and the offset (0, 120), so (270,
// 600) maps to (540, 960). Points in the bars land outside the frame; with a size of zero the
// point comes back unchanged.
Vector2 WindowToLogical(Vector2 p, Vector2 window, Vector2 logical) {
    if (window.x <= 0 || window.y <= 0 || logical.x <= 0 || logical.y <= 0) return p;
    float scale = std::min(window.x / logical.x, window.y / logical.y);
    Vector2 offset{(window.x - logical.x * scale) * 0.5f, (window.y - logical.y * scale) * 0.5f};
    return {(p.x - offset.x) / scale, (p.y - offset.y) / scale};
}

namespace {
// A finger's identity across events: its device and its number.
long long FingerKey(const SDL_TouchFingerEvent& f) { return static_cast<long long>(f.touchId) * 1000003LL + f.fingerId; }

// An id of 0, or one SDL does not know, falls back to the focused window. The result can still be
// null, and Filter then passes a zero size.
SDL_Window* WindowOf(uint32_t id) {
    SDL_Window* w = id ? SDL_GetWindowFromID(id) : nullptr;
    if (!w) w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    return w;
}

uint32_t EventWindowId(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return e.tfinger.windowID;
        case SDL_WINDOWEVENT: return e.window.windowID;
        default: return 0;
    }
}
}  // namespace

SdlInput::SdlInput(Vector2 logicalSize) : logical_(logicalSize) {
    // Touch is read as touch; the mouse events SDL would make up from it are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The filter runs before every event watch, the renderer's included, so it sees window pixels.
    SDL_SetEventFilter(&SdlInput::Filter, this);
}

SdlInput::~SdlInput() {
    SDL_EventFilter f = nullptr;
    void* data = nullptr;
    // Another filter may have been installed since; only this object's own is removed.
    if (SDL_GetEventFilter(&f, &data) && data == this) SDL_SetEventFilter(nullptr, nullptr);
}

void SdlInput::SetMapping(std::function<Vector2(Vector2)> windowToLogical) {
    // mapping_ is called with this mutex held, so the function must not call SetMapping or Flush
    // on the same object.
    std::lock_guard lock(mutex_);
    mapping_ = std::move(windowToLogical);
}

int SdlInput::Filter(void* self, SDL_Event* e) {
    auto* in = static_cast<SdlInput*>(self);
    uint32_t id = EventWindowId(*e);
    bool pointer = e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP ||
                   e->type == SDL_MOUSEWHEEL || e->type == SDL_FINGERDOWN || e->type == SDL_FINGERUP ||
                   e->type == SDL_FINGERMOTION || e->type == SDL_WINDOWEVENT;
    // Returning 1 keeps the event in SDL's queue, so other readers still get it.
    if (!pointer) return 1;
    Vector2 size{};
    if (SDL_Window* w = WindowOf(id)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        size = {static_cast<float>(ww), static_cast<float>(wh)};
    }
    std::vector<PointerEvent> out;
    std::lock_guard lock(in->mutex_);
    in->Translate(*e, size, out);
    in->pending_.insert(in->pending_.end(), out.begin(), out.end());
    return 1;
}

// Appends to out and updates the press state, so events must arrive in order. It takes no lock
// itself; Filter calls it with the mutex held.
int SdlInput::Translate(const SDL_Event& e, Vector2 windowSize, std::vector<PointerEvent>& out) {
    size_t before = out.size();
    auto map = [&](float wx, float wy) {
        return mapping_ ? mapping_({wx, wy}) : WindowToLogical({wx, wy}, windowSize, logical_);
    };
    auto emit = [&](PointerEvent::Type type, Vector2 pos) {
        PointerEvent p;
        p.type = type;
        p.position = pos;
        // Remembered for Cancel, as a focus event carries no position.
        last_ = pos;
        out.push_back(p);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            emit(PointerEvent::Type::Move, map(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            mouseHeld_ = true;
            emit(PointerEvent::Type::Down, map(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // Without a press still open, for instance after a focus loss called it off, the
            // release is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            emit(PointerEvent::Type::Up, map(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float amount = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            PointerEvent p;
            p.type = PointerEvent::Type::Wheel;
            p.position = map(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            p.wheel = amount;
            out.push_back(p);
            break;
        }
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_ || mouseHeld_) break;
            fingerDown_ = true;
            finger_ = FingerKey(e.tfinger);
            // SDL gives finger positions as fractions of the window, so 0.5 in a 540-wide window
            // is 270 before mapping.
            emit(PointerEvent::Type::Down, map(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y));
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || FingerKey(e.tfinger) != finger_) break;
            emit(PointerEvent::Type::Move, map(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || FingerKey(e.tfinger) != finger_) break;
            fingerDown_ = false;
            emit(PointerEvent::Type::Up, map(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y));
            break;
        case SDL_WINDOWEVENT:
            // A press that loses its window never gets its release: call it off.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseHeld_ || fingerDown_)) {
                mouseHeld_ = fingerDown_ = false;
                emit(PointerEvent::Type::Cancel, last_);
            }
            break;
        default: break;
    }
    return static_cast<int>(out.size() - before);
}

void SdlInput::Flush() {
    std::vector<PointerEvent> events;
    {
        // Swapping under the lock keeps it short and leaves pending_ empty for the next events.
        std::lock_guard lock(mutex_);
        events.swap(pending_);
    }
    for (const PointerEvent& p : events) Input::Push(p);
}

}  // namespace quill
