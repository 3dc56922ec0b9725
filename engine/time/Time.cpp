/*
 * Steps the shared clock once per frame: scaled time moves by real seconds times time scale times
 * playback rate, unscaled time by real seconds alone.
 */
#include "engine/time/Time.h"

namespace quill {

void Time::Advance(double unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    unscaledDt_ = unscaledDt;
    dt_ = unscaledDt * static_cast<double>(timeScale_) * static_cast<double>(playbackRate_);
    time_ += dt_;
    unscaledTime_ += unscaledDt_;
    ++frameCount_;
}

void Time::Reset() {
    dt_ = unscaledDt_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    playbackRate_ = 1;
    frameCount_ = 0;
}

}  // namespace quill
