#include <SDL.h>

#include "engine/platform/sdl/SdlPlatform.h"

namespace quill {

// Resizable: SDL then follows the canvas's CSS size, which the page keeps to the game's shape.
uint32_t GameWindowFlags() { return SDL_WINDOW_RESIZABLE; }

}  // namespace quill
