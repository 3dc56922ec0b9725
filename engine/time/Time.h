#pragma once
// The one clock. The frame loop advances it; everything reads it.
#include <cstdint>

namespace quill {

class Time {
public:
    static float deltaTime() { return static_cast<float>(dt_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDt_); }
    static float time() { return static_cast<float>(time_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    /// Durations are float seconds added up on the double clock, so they carry a little noise:
    /// times this close count as the same. Waits, delayed calls, tweens and timelines all use
    /// it, so a 1 s tween and a 1 s wait end on the same frame.
    static constexpr double kTolerance = 1e-5;
    /// True once the clock has reached `at` (within the tolerance).
    static bool Reached(double at) { return time_ >= at - kTolerance; }
    static bool UnscaledReached(double at) { return unscaledTime_ >= at - kTolerance; }
    static float timeScale() { return timeScale_; }
    /// 0 pauses scaled time; negative values are taken as 0.
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    /// A speed-up on top of the time scale, for the player's choice of game speed: pausing and
    /// tools keep the time scale to themselves. Values of 0 or below are taken as 1.
    static float playbackRate() { return playbackRate_; }
    static void SetPlaybackRate(float r) { playbackRate_ = r > 0 ? r : 1; }
    static int64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Advances the clock by one frame of `unscaledDt` real seconds.
    static void Advance(double unscaledDt);
    static void Reset();

private:
    static inline double dt_ = 0, unscaledDt_ = 0, time_ = 0, unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float playbackRate_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

}  // namespace quill
