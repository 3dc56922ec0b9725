#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quill::app {

struct AppOptions {
    std::string scene = "MenuScene";
    bool headless = false;
    int frames = 0;                 // 0: until the window is closed (or the process is stopped)
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string contentDir;
    float timeScale = 1;
    std::string screenshot;         // PNG written from the frame drawn last
    bool checkContent = false;
    bool autoplay = false;
    bool boardCoordinates = false;  // every cell of a battle board shows its coordinates
    bool acceleratedRenderer = false;  // --renderer accelerated: SDL's GPU renderer for the window
    int difficulty = 0;             // 1..5 as a campaign run chosen from the menu; 0 leaves it alone
    std::string input;              // pointer script to play
    std::string dumpState;          // JSON file kept up to date with the battle state
    bool frameStats = false;        // at exit: how long a frame's work took
    std::string record;             // the player's decisions are written here as they are made
    std::string replay;             // a record whose decisions are played back
    bool fast = false;              // headless, and presentations take no time
    int simulate = 0;               // seeded runs played by the bot, for their figures
    int soak = 0;                   // seeded single battles over every scene and difficulty
    bool json = false;              // figures as JSON
    int watchdogFrames = 600;       // a round phase of a simulated battle lasting longer is stuck
    bool resume = false;            // start as the menu's 继续 does
    bool checkReplay = false;       // each simulated run is replayed from its record and compared
};

/// Parses the command line. False when the program should stop at once: after --help (exit
/// code 0) or on a bad value (non-zero, `message` naming the option); `message` is for the user.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, int& exitCode, std::string& message);

}  // namespace quill::app
