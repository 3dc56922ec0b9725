#include "engine/platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace quill {

namespace {
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Drivers that open no window anyone can see. SDL falls back to them when no display answers,
// and a player on a remote shell would then watch a game that runs nowhere.
bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Whether a driver can reach a display from this environment; asking the others only prints
// their own complaints (Wayland's "XDG_RUNTIME_DIR is invalid") before failing anyway.
bool Reachable(std::string_view driver) {
    if (driver == "x11") return EnvSet("DISPLAY");
    if (driver == "wayland") return EnvSet("WAYLAND_DISPLAY") || EnvSet("XDG_RUNTIME_DIR");
    return true;
}
}  // namespace

bool InitSdlVideo(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    // A driver the user (or a test, through the hint) named is taken as asked, whatever it is.
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named && *named) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || ShowsNothing(name) || !Reachable(name)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        tried += std::string(tried.empty() ? "" : "; ") + name + ": " + SDL_GetError();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" + (tried.empty() ? "" : "; " + tried);
    else
        error = tried.empty() ? std::string("no video driver can reach the display") : tried;
    return false;
}

void QuitSdl() { SDL_Quit(); }

}  // namespace quill
