/*
 * Blocks until frame returns false, with no rest after that last frame.
 */
#include "engine/platform/sdl/FrameLoop.h"

namespace quill {

int RunFrameLoop(FrameLoop loop) {
    while (loop.frame()) {
        if (!loop.unpaced && loop.rest) loop.rest();
    }
    return loop.done();
}

}  // namespace quill
