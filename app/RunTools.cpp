#include "app/RunTools.h"

#include <cstdio>
#include <filesystem>

#include "app/RunLoop.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputScriptPlayer.h"
#include "game/flow/BattleScriptConditions.h"
#include "game/flow/StateDump.h"

namespace quill::app {

RunTools::RunTools() = default;
RunTools::~RunTools() = default;

bool RunTools::Prepare(const AppOptions& o, std::string& error) {
    headless_ = o.headless;
    if (!o.input.empty()) {
        InputScript script;
        ScriptError e;
        if (!LoadInputScript(o.input, script, e, {kReferenceWidth, kReferenceHeight})) {
            error = e.ToString();
            return false;
        }
        player_ = std::make_unique<InputScriptPlayer>(std::move(script));
        AddBattleScriptConditions(*player_);
        if (!player_->Validate(e)) {
            error = e.ToString();
            return false;
        }
        // A headless replay has nothing to show once the script is played; a window stays open
        // for the player to carry on from there.
        endWithScript_ = o.headless && o.frames == 0;
    }
    if (!o.dumpState.empty()) {
        std::filesystem::path dir = std::filesystem::path(o.dumpState).parent_path();
        if (std::filesystem::is_directory(o.dumpState)) {
            error = "--dump-state " + o.dumpState + ": that is a folder; give a file name";
            return false;
        }
        if (!dir.empty() && !Files::CreateDirectory(dir.string())) {
            error = "--dump-state " + o.dumpState + ": its folder cannot be made";
            return false;
        }
        dump_ = std::make_unique<StateDumpFile>(o.dumpState);
    }
    return true;
}

bool RunTools::BeforeFrame() {
    if (!player_) return true;
    switch (player_->status()) {
        case InputScriptPlayer::Status::Failed: return false;
        case InputScriptPlayer::Status::Finished: return !endWithScript_;
        case InputScriptPlayer::Status::Running: break;
    }
    switch (player_->Feed()) {
        case InputScriptPlayer::Status::Failed: return false;  // Finish tells why
        case InputScriptPlayer::Status::Finished:
            Log::Info("input script played to its end");
            return !endWithScript_;
        case InputScriptPlayer::Status::Running: return true;
    }
    return true;
}

void RunTools::AfterFrame() {
    if (dump_) dump_->AfterFrame();
}

int RunTools::Finish(int64_t framesRun) {
    int code = 0;
    if (player_) {
        if (player_->status() == InputScriptPlayer::Status::Failed) {
            std::fprintf(stderr, "quillstone: %s\n", player_->failure().c_str());
            code = 1;
        } else if (player_->status() == InputScriptPlayer::Status::Running) {
            // A test whose script was cut short has not shown what it meant to; a player who
            // closed the window has simply stopped watching.
            std::string msg = "the run stopped after " + std::to_string(framesRun) + " frames, at line " +
                              std::to_string(player_->currentLine()) + " of the input script";
            if (headless_) {
                std::fprintf(stderr, "quillstone: %s\n", msg.c_str());
                code = 1;
            } else {
                Log::Info(msg);
            }
        }
    }
    if (dump_ && !dump_->Write("exit")) {
        std::fprintf(stderr, "quillstone: the state dump could not be written to %s\n", dump_->path().c_str());
        code = 1;
    }
    return code;
}

}  // namespace quill::app
