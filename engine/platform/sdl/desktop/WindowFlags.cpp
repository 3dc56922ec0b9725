/*
 * Asks SDL for a resizable window with a high-density drawable.
 */
#include <SDL.h>

#include "engine/platform/sdl/SdlPlatform.h"

namespace quill {

uint32_t GameWindowFlags() { return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI; }

}  // namespace quill
