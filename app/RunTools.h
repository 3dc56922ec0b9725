#pragma once
// The run's test and replay tools: the --input pointer script and the --dump-state file. The
// run loop asks them before and after each frame; they decide nothing about the game.
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace quill {
class InputScriptPlayer;
}
class StateDumpFile;
class BattleRecorder;
class BattleReplayer;

namespace quill::app {

class RunTools {
public:
    RunTools();
    ~RunTools();
    RunTools(const RunTools&) = delete;
    RunTools& operator=(const RunTools&) = delete;

    /// Reads and vets the script and the record, before anything opens. False with the message
    /// ("file:line: ..."). A replay sets the run's scene, seed and difficulty to the record's.
    bool Prepare(AppOptions& options, std::string& error);
    /// Once the seed is set, before the first scene loads.
    void Start();
    /// Before Input::BeginFrame: this frame's share of the script. False when the run should end
    /// now: the script failed, or (headless, no --frames) it is done.
    bool BeforeFrame();
    void AfterFrame();
    /// At the end of the run: the last dump, and what the script's outcome adds to the exit code.
    int Finish(int64_t framesRun);

private:
    std::unique_ptr<InputScriptPlayer> player_;
    std::unique_ptr<StateDumpFile> dump_;
    std::unique_ptr<BattleRecorder> recorder_;
    std::unique_ptr<BattleReplayer> replayer_;
    std::string recordPath_;
    int recordDifficulty_ = 0;
    bool endWithScript_ = false;
    bool endWithReplay_ = false;
    bool headless_ = false;
};

}  // namespace quill::app
