/*
 * Checks how SDL mouse, touch and window events become one stream of pointer events in logical
 * pixels. The first test covers the letterbox arithmetic alone, and the fixture's tests hand
 * made-up events straight to SdlInput::Translate and read the vector it fills. The last two run
 * real SDL on its dummy video driver: an event is pushed, polled and flushed, and BeginFrame then
 * makes it readable through the static Input calls. That order matters, and Input is reset around
 * these runs because its state is shared by the whole process.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace quill {
namespace {

constexpr Vector2 kLogical{1080, 1920};

TEST(AppInputMapping, WindowPointsMapThroughTheLetterbox) {
    struct Case {
        const char* what;
        Vector2 window, point, expected;
    };
    // A 1000x960 window scales the frame by min(1000/1080, 960/1920) = 0.5, so it is drawn 540
    // wide with bars of (1000 - 540) / 2 = 230. Window x 770 then maps to (770 - 230) / 0.5 =
    // 1080. Points in a bar are not clamped: x 130 gives (130 - 230) / 0.5 = -200.
    const Case cases[] = {
        {"exact half size", {540, 960}, {270, 480}, {540, 960}},
        {"exact half size, corner", {540, 960}, {540, 960}, {1080, 1920}},
        {"wide window: bars left and right", {1000, 960}, {230, 0}, {0, 0}},
        {"wide window, far corner", {1000, 960}, {770, 960}, {1080, 1920}},
        {"tall window: bars above and below", {540, 1200}, {0, 120}, {0, 0}},
        {"in the bar maps outside the frame", {1000, 960}, {130, 480}, {-200, 960}},
    };
    for (const Case& c : cases) {
        Vector2 p = WindowToLogical(c.point, c.window, kLogical);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.what;
    }
}

// Each test gets its own fixture object, so its SdlInput starts with no press held. Within a test
// that state carries from one event to the next.
class AppInputEvents : public ::testing::Test {
protected:
    void TearDown() override { Input::Reset(); }
    // SDL_Event is a union, so motion and button events must be filled through their own member.
    // Positions are whole window pixels. The which argument lets a test mark the event as made up
    // from touch.
    static SDL_Event Mouse(uint32_t type, int x, int y, uint32_t which = 0, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = button;
        }
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, not pixels. The default touch id
    // only has to differ from SDL_MOUSE_TOUCHID, which marks touches made up from the mouse.
    static SDL_Event Finger(uint32_t type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        e.tfinger.touchId = touch;
        return e;
    }
    // Translate appends nothing, or pointer events, for each SDL event, so the result can be
    // shorter than the input.
    std::vector<PointerEvent> Feed(std::initializer_list<SDL_Event> events, Vector2 window = {1000, 960}) {
        std::vector<PointerEvent> out;
        for (const SDL_Event& e : events) input.Translate(e, window, out);
        return out;
    }
    SdlInput input{kLogical};
};

TEST_F(AppInputEvents, MouseAndTouchAreOnePointerInLogicalPixels) {
    auto out = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 500, 480), Mouse(SDL_MOUSEMOTION, 510, 500),
                     Mouse(SDL_MOUSEBUTTONUP, 510, 500),
                     // a finger at a quarter of the window's width, in the same letterboxed window
                     Finger(SDL_FINGERDOWN, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 0.5f, 0.25f),
                     Finger(SDL_FINGERUP, 0.5f, 0.25f)});
    using T = PointerEvent::Type;
    // In the 1000x960 window mouse x 500 gives (500 - 230) * 2 = 540. The finger at 0.25 is at
    // window x 250, which gives (250 - 230) * 2 = 40, and its y of 0.5 is pixel 480, which gives
    // 960.
    const struct { T type; Vector2 at; } expected[] = {
        {T::Down, {540, 960}}, {T::Move, {560, 1000}}, {T::Up, {560, 1000}},
        {T::Down, {40, 960}},  {T::Move, {540, 480}},  {T::Up, {540, 480}},
    };
    // Fatal on a mismatch, because the loop indexes expected by the size of out.
    ASSERT_EQ(out.size(), std::size(expected));
    for (size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].type, expected[i].type);
        EXPECT_NEAR(out[i].position.x, expected[i].at.x, 1e-3f);
        EXPECT_NEAR(out[i].position.y, expected[i].at.y, 1e-3f);
        // The finger was sent with id 1 on touch device 7, yet it must come out under the same
        // pointer id as the mouse.
        EXPECT_EQ(out[i].pointerId, 0);
    }
}

TEST_F(AppInputEvents, DuplicatesAndExtraPointersAreDropped) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        int expected;  // pointer events that come out
    };
    // The expected counts show who owns the pointer. With two fingers only the first one's down
    // and up come out, which makes 2. A mouse used while a finger is down adds nothing, so only
    // the finger's down is left, which makes 1.
    const Case cases[] = {
        {"mouse events SDL makes up from touch",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEMOTION, 20, 20, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEBUTTONUP, 20, 20, SDL_TOUCH_MOUSEID)},
         0},
        {"touch SDL makes up from the mouse", {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID)}, 0},
        {"right button", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)}, 0},
        {"second finger while the first is down",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0.6f, 0.6f, 2),
          Finger(SDL_FINGERMOTION, 0.7f, 0.7f, 2), Finger(SDL_FINGERUP, 0.7f, 0.7f, 2),
          Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)},
         2},
        {"mouse while a finger is down",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEMOTION, 30, 30)},
         1},
        {"release without a press", {Mouse(SDL_MOUSEBUTTONUP, 10, 10), Finger(SDL_FINGERUP, 0.5f, 0.5f)}, 0},
    };
    for (const Case& c : cases) {
        // A new translator for each case, because the mouse-while-a-finger-is-down case ends with
        // its press still held, and that would change what the next case yields.
        SdlInput fresh{kLogical};
        std::vector<PointerEvent> out;
        for (const SDL_Event& e : c.events) fresh.Translate(e, {1000, 960}, out);
        EXPECT_EQ(static_cast<int>(out.size()), c.expected) << c.what;
    }
}

TEST_F(AppInputEvents, LosingTheWindowMidPressCancelsIt) {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The focus loss is sent twice to show that the second one finds no press left to cancel.
    auto out = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 500, 480), Mouse(SDL_MOUSEMOTION, 520, 480), lost, lost,
                     Mouse(SDL_MOUSEBUTTONUP, 520, 480)});
    ASSERT_EQ(out.size(), 3u);  // down, move, one cancel; the late release belongs to no press
    EXPECT_EQ(out[2].type, PointerEvent::Type::Cancel);
    // The cancel carries the last position seen, not the one where the press began: x 520 gives
    // (520 - 230) * 2 = 580, while the down was at 540.
    EXPECT_NEAR(out[2].position.x, 580, 1e-3f);
}

// Through SDL itself: the events pass the filter before the renderer rewrites them for its
// logical size, so nothing is mapped twice.
TEST(AppInputSdl, PushedEventsReachTheStreamMappedOnce) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // Declared in an inner block so that it is gone before SDL_Quit runs.
        SdlInput input{kLogical};
        SDL_Window* w = SDL_CreateWindow("t", 0, 0, 1000, 960, 0);
        ASSERT_NE(w, nullptr) << SDL_GetError();
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(r, 1080, 1920);
        SDL_Event e{};
        // Creating the window can queue events of its own. They are drained and Input is reset so
        // that the count below sees only what the test pushes.
        while (SDL_PollEvent(&e)) {}
        Input::Reset();

        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.windowID = SDL_GetWindowID(w);
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = 770;
        down.button.y = 960;
        // SDL_PushEvent runs the event filter first and the event watchers after it, before the
        // event is queued. The renderer's rewriting for its logical size is such a watcher.
        SDL_PushEvent(&down);
        SDL_Event finger{};
        finger.type = SDL_FINGERMOTION;  // ignored: no finger is down
        finger.tfinger.windowID = SDL_GetWindowID(w);
        SDL_PushEvent(&finger);
        while (SDL_PollEvent(&e)) {}
        input.Flush();
        Input::BeginFrame();
        ASSERT_EQ(Input::EventsThisFrame().size(), 1u);
        // Mapped once, x 770 gives (770 - 230) * 2 = 1080. Mapped a second time it would give
        // (1080 - 230) * 2 = 1700.
        EXPECT_NEAR(Input::pointerPosition().x, 1080, 1e-3f);
        EXPECT_NEAR(Input::pointerPosition().y, 1920, 1e-3f);
        EXPECT_TRUE(Input::pointerPressedThisFrame());
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
    }
    Input::Reset();
    SDL_Quit();
    // The hint is process-wide, so it is put back for whichever test starts SDL next.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// The program maps through the window backend's own letterbox; after a resize a press still
// lands on the frame pixel drawn under it.
TEST(AppInputSdl, AfterAResizePressesLandWhereTheFrameIsDrawn) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        SdlInput input{kLogical};
        std::string error;
        auto r = SdlRenderBackend::CreateWindowed("t", 540, 960, error);
        ASSERT_NE(r, nullptr) << error;
        r->SetLogicalSize(1080, 1920);
        // The mapping asks the backend at each call instead of keeping a rectangle, so it follows
        // a resize without being set again.
        input.SetMapping([&](Vector2 p) { return r->WindowToFrame(p); });
        SDL_SetWindowSize(r->window(), 1000, 700);
        SDL_Event e{};
        // The backend learns of the new size only through this loop, so it has to run before
        // PresentRect is read.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) r->HandleResize();
        EXPECT_EQ(r->Width(), 1080);
        EXPECT_EQ(r->Height(), 1920);
        Rect drawn = r->PresentRect();  // window pixels (no high density on this driver)
        // At 1000x700 the scale is 700/1920, about 0.365, so the frame is about 394 wide and each
        // bar about 303.
        ASSERT_GT(drawn.x, 100.0f) << "a wide window shows bars left and right";
        input.Flush();
        Input::Reset();

        // About a quarter across and three quarters down the drawn frame, by mouse, then by finger.
        Vector2 at{std::round(drawn.x + drawn.width * 0.25f), std::round(drawn.y + drawn.height * 0.75f)};
        // Worked out from the rounded pixel, since the mouse can only report whole ones. Using the
        // exact quarter would add up to half a window pixel of error, about 1.4 logical pixels,
        // far beyond the 0.05 allowed below.
        Vector2 want{(at.x - drawn.x) / drawn.width * 1080, (at.y - drawn.y) / drawn.height * 1920};
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.windowID = SDL_GetWindowID(r->window());
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = static_cast<int>(at.x);
        down.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&down);
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&up);
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.windowID = SDL_GetWindowID(r->window());
        finger.tfinger.touchId = 3;
        // Divided by the whole window's size, bars included, because that is what SDL's finger
        // fractions refer to.
        finger.tfinger.x = at.x / 1000.0f;
        finger.tfinger.y = at.y / 700.0f;
        SDL_PushEvent(&finger);
        while (SDL_PollEvent(&e)) {}
        input.Flush();
        Input::BeginFrame();
        const auto& events = Input::EventsThisFrame();
        ASSERT_EQ(events.size(), 3u);
        // Index 0 is the mouse press and 2 the finger press. The release between them frees the
        // pointer, without which the finger would be dropped.
        for (size_t i : {0u, 2u}) {
            EXPECT_NEAR(events[i].position.x, want.x, 0.05f) << i;
            EXPECT_NEAR(events[i].position.y, want.y, 0.05f) << i;
        }
        // Guards the expectation itself, which was computed from PresentRect: a wrong rectangle
        // could otherwise agree with a mapping that is wrong in the same way.
        EXPECT_NEAR(want.x, 270, 5);
        EXPECT_NEAR(want.y, 1440, 5);
    }
    Input::Reset();
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace quill
