#pragma once
// The program's own end: a "quit" button asks for it, the run loop ends the run at the frame's end.
// And whether anyone sees its frames: a run that draws nothing says so, and what only shows
// (a tint fading, a looping pose) skips its per-frame work until the frames are seen again.
namespace quill {

class Application {
public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset() { quitRequested_ = false; }
    static void SetFramesSeen(bool seen) { framesSeen_ = seen; }
    static bool framesSeen() { return framesSeen_; }

private:
    static inline bool quitRequested_ = false;
    static inline bool framesSeen_ = true;
};

}  // namespace quill
