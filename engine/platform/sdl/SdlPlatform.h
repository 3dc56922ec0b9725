#pragma once
// The few SDL settings that differ between the desktop and a browser.
#include <cstdint>

namespace quill {

/// SDL_CreateWindow's flags for the game's window. The desktop draws at the display's full
/// pixel density; a browser at its CSS pixels, which a phone's software drawing can keep up with.
uint32_t GameWindowFlags();

/// Before SDL opens sound: keeps the sound driver's own chatter off stderr where it has any.
void QuietAudioDriver();

}  // namespace quill
