#pragma once
// How fast battles play their presentations: the player's choice, kept with the other
// settings. Only the clock runs faster; every rule and every random draw happens the same way.
#include <optional>
#include <string>

enum class ShowSpeed { Normal = 0, Double = 1, Instant = 2 };

/// How many game seconds pass per real second. Instant is fast enough that every wait of a
/// presentation ends on the frame after it starts.
float ShowSpeedRate(ShowSpeed speed);
/// "1x", "2x" or "Instant", as the save file writes it.
const char* ShowSpeedText(ShowSpeed speed);
std::optional<ShowSpeed> ShowSpeedFromText(const std::string& text);
