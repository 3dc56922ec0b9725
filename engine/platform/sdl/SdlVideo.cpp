#include "engine/platform/sdl/SdlVideo.h"

#include <SDL.h>

namespace quill {

bool InitSdlVideo(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void QuitSdl() { SDL_Quit(); }

}  // namespace quill
