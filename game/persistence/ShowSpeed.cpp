#include "game/persistence/ShowSpeed.h"

float ShowSpeedRate(ShowSpeed speed) {
    switch (speed) {
        case ShowSpeed::Double: return 2.0f;
        // Longer than any wait, move or timeline of a battle, so each ends within a frame.
        case ShowSpeed::Instant: return 600.0f;
        default: return 1.0f;
    }
}

const char* ShowSpeedText(ShowSpeed speed) {
    switch (speed) {
        case ShowSpeed::Double: return "2x";
        case ShowSpeed::Instant: return "Instant";
        default: return "1x";
    }
}

std::optional<ShowSpeed> ShowSpeedFromText(const std::string& text) {
    for (ShowSpeed s : {ShowSpeed::Normal, ShowSpeed::Double, ShowSpeed::Instant})
        if (text == ShowSpeedText(s)) return s;
    return std::nullopt;
}
