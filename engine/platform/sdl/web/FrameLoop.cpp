#include <emscripten.h>

#include <memory>

#include "engine/platform/sdl/FrameLoop.h"
#include "engine/platform/sdl/web/PageHooks.h"

namespace quill {

namespace {
constexpr double kUnpacedBudgetMs = 12.0;  // below a 60 Hz callback, so the page stays responsive

// The page learns the end of the run (a scripted run in a test waits for it).
EM_JS(void, TellPageRunEnded, (int code), {
    if (Module["onRunEnded"]) Module["onRunEnded"](code);
});

void Step(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    bool more = true;
    if (loop->unpaced) {
        const double start = emscripten_get_now();
        do more = loop->frame();
        while (more && emscripten_get_now() - start < kUnpacedBudgetMs);
    } else {
        more = loop->frame();
    }
    if (more) return;
    emscripten_cancel_main_loop();
    int code = loop->done();
    delete loop;
    TellPageRunEnded(code);
}
}  // namespace

int RunFrameLoop(FrameLoop loop) {
    KeepPageHooks();
    // 0 frames per second: the browser's animation frames; no simulated infinite loop, so the
    // caller returns and main ends while the runtime stays up for the frames.
    emscripten_set_main_loop_arg(Step, new FrameLoop(std::move(loop)), 0, 0);
    return 0;
}

}  // namespace quill
