// What the page (and a test driving it) can ask the running game.
#include <SDL.h>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/platform/sdl/web/PageHooks.h"
#include "engine/render/Graphics.h"
#include "engine/ui/InputScriptPlayer.h"

// The browser's back gesture, as the page sees it (a history step back): the same key a
// phone's back button sends the desktop build, so the game does what Escape does.
extern "C" EMSCRIPTEN_KEEPALIVE void quill_back_gesture() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Where the object at PATH (as a pointer script names it) is on the frame, as JSON: x and y
// from 0 to 1 across the frame, or the reason it cannot be pressed. A test turns that into a
// touch on the canvas, as a finger would find the button.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_locate(const char* path) {
    static std::string out;
    quill::Vector2 at;
    std::string why;
    nlohmann::json j;
    if (!quill::InputScriptPlayer::ResolvePath(path ? path : "", at, why)) {
        j = {{"found", false}, {"why", why}};
    } else {
        const quill::IRenderBackend& b = quill::Graphics::Backend();
        j = {{"found", true}, {"x", at.x / static_cast<float>(b.Width())}, {"y", at.y / static_cast<float>(b.Height())}};
    }
    out = j.dump();
    return out.c_str();
}

namespace quill {
void KeepPageHooks() {}
}  // namespace quill
