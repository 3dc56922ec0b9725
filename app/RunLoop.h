#pragma once
#include <chrono>

#include "app/AppOptions.h"

namespace quill::app {

/// The logical frame every scene is laid out for; windows show it letterboxed.
inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;
/// The window opened by default: half the reference, portrait.
inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;
/// Longest frame the windowed clock passes on: a stall (a dragged window, a debugger) must not
/// make the game leap ahead.
inline constexpr float kMaxFrameSeconds = 0.1f;

/// Runs the program as the options say and returns its exit code. `started` is when the
/// process began, for the start-up time logged at the first frame.
int RunProgram(const AppOptions& options, std::chrono::steady_clock::time_point started);

}  // namespace quill::app
