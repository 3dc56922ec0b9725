#include "engine/platform/sdl/SdlPlatform.h"

namespace quill {

// A browser's audio says nothing on its own.
void QuietAudioDriver() {}

}  // namespace quill
