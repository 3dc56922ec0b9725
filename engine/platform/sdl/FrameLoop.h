#pragma once
// Who calls the frames: on the desktop the program loops itself; in a browser the page's
// animation callback calls one frame at a time and the program must not block between them.
#include <functional>

namespace quill {

struct FrameLoop {
    /// One frame; false ends the loop.
    std::function<bool()> frame;
    /// Between two frames on the desktop: waits as the pacing wants. A browser paces itself.
    std::function<void()> rest;
    /// Once, after the last frame; the exit code of the run.
    std::function<int()> done;
    /// A run on the fixed clock (headless) goes as fast as it can: in a browser several frames
    /// run in each callback, up to a few milliseconds' worth.
    bool unpaced = false;
};

/// Runs the loop. On the desktop it returns when the loop is over, with `done`'s code; in a
/// browser it returns at once with 0, the frames follow in the page's callbacks, and `done`'s
/// code goes to the page.
int RunFrameLoop(FrameLoop loop);

}  // namespace quill
