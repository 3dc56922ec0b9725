#pragma once
// Many seeded runs in one process on the fast path, played by the bot: `--simulate N` for
// balance figures (a whole campaign, or one scene), `--soak N` for robustness (single battles
// over every scene and difficulty, with a watchdog on each round phase).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "game/flow/BattleRecord.h"

namespace quill::app {

/// The battle scenes a soak run goes through.
const std::vector<std::string>& SoakScenes();

struct RunResult {
    std::string firstScene, lastScene;
    uint32_t seed = 0;
    int difficulty = 0;
    enum class End { Won, Lost, Unfinished, Stuck, Left } end = End::Unfinished;
    int stage = 0;          // stage number of the last scene played
    int stagesWon = 0;
    int turns = 0;          // planning phases played
    int64_t frames = 0;
    std::string stuckPhase; // what did not end, for a stuck run
    BattleRecord::Record record;  // with RunPlan::record
    std::string finalState;       // the state dump at the end
    std::string replayFailure;    // with RunPlan::replay: why it could not be played
};

/// The fast path's frame loop around one run: the scene (or a whole campaign when `scene` is
/// empty) from a fresh state, the bot playing, until a result, `maxTurns` planning phases, or a
/// round phase that outlasts `phaseFrames` frames. `campaign` carries on through the stages.
struct RunPlan {
    std::string scene;
    uint32_t seed = 1;
    int difficulty = 1;
    bool campaign = false;
    int maxTurns = 400;
    int phaseFrames = 600;
    bool record = false;                         // keep the decisions in RunResult::record
    const BattleRecord::Record* replay = nullptr;  // play these decisions instead of the bot
};
RunResult PlayOneRun(const RunPlan& plan);

/// --simulate and --soak; returns the exit code.
int RunSimulation(const AppOptions& options);

}  // namespace quill::app
