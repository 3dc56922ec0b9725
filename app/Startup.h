#pragma once
#include <string>

#include "app/AppOptions.h"

namespace quill::app {

inline constexpr const char* kMenuScene = "MenuScene";

/// Sets the folders, the log echo and the game's types; false (with a message) when a folder fails.
bool PrepareProgram(const AppOptions& options, std::string& error);

/// Loads the scene to start in. A missing or unreadable scene is logged once and the menu
/// opens instead, as a player would expect; returns the scene that is open (empty: none).
std::string LoadStartScene(const std::string& requested);

}  // namespace quill::app
