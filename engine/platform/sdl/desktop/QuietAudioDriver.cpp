#include <dlfcn.h>

#include "engine/platform/sdl/SdlPlatform.h"

namespace quill {

namespace {
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

// ALSA prints its own search for a card to stderr (eight lines on a machine without one) before
// SDL can tell us there is none. Its library is loaded at run time by SDL, so we load the same
// one first and give it a handler that keeps quiet; our own line says what matters.
void QuietAudioDriver() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!lib) return;  // no ALSA here: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(&QuietAlsaError);
    // The library stays loaded so that SDL finds it with the handler in place.
}

}  // namespace quill
