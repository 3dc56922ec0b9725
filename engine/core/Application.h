#pragma once
// The program's own end: a "quit" button asks for it, the run loop ends the run at the frame's end.
namespace quill {

class Application {
public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};

}  // namespace quill
