/*
 * Drives and observes a run through files: recorded decisions or a pointer script go in, a battle
 * record or a state dump comes out. Prepare vets the options and builds the objects, and Start
 * begins following decisions once the random seed is set. In each frame BeforeFrame feeds the
 * inputs ahead of the world's step and AfterFrame comes behind it. Finish turns whatever failed or
 * was cut short into messages and an exit code. An object whose option was not given stays null,
 * so the steps test the pointers first.
 */
#include "app/RunTools.h"

#include <cstdio>
#include <filesystem>

#include "app/RunLoop.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputScriptPlayer.h"
#include "engine/platform/Random.h"
#include "game/flow/BattleReplay.h"
#include "game/flow/BattleScriptConditions.h"
#include "game/flow/Decisions.h"
#include "game/foundations/Global.h"
#include "game/flow/StateDump.h"

namespace quill::app {

// The header only forward-declares the types its unique_ptr members hold. Deleting them needs the
// full types, so both of these have to be defined here, below the includes that supply them.
RunTools::RunTools() = default;
RunTools::~RunTools() = default;

// The replay is handled first because it can change the difficulty in the options, which the
// record part below then copies. After a false return some members may already be set, so the run
// must not go on with them.
bool RunTools::Prepare(AppOptions& o, std::string& error) {
    headless_ = o.headless;
    if (!o.replay.empty()) {
        std::string text;
        BattleRecord::Record record;
        if (!Files::ReadAllText(o.replay, text)) {
            error = "--replay " + o.replay + ": the file cannot be read";
            return false;
        }
        if (!BattleRecord::Parse(text, record, error)) {
            // "FILE:7: what", as the pointer scripts name theirs; "FILE: what" for the whole file.
            error = o.replay + (error.rfind("line ", 0) == 0 ? ":" + error.substr(5) : ": " + error);
            return false;
        }
        if (record.content != BattleRecord::ContentVersion()) {
            error = "--replay " + o.replay + ": it was made on content version " + record.content + ", and this content is " +
                    BattleRecord::ContentVersion() + ": its battles would not play the same";
            return false;
        }
        const std::string& first = record.scenes.front();
        // MenuScene counts as no scene chosen, so a replay may override it; another scene has to
        // agree with the record.
        if (o.scene != "MenuScene" && o.scene != first) {
            error = "--replay " + o.replay + " starts in " + first + ", not in the --scene " + o.scene;
            return false;
        }
        o.scene = first;
        o.seed = record.seed;
        if (record.difficulty > 0) o.difficulty = record.difficulty;
        // The scene, seed and difficulty are copied out before this line, because the move gives
        // the record's contents to the replayer.
        replayer_ = std::make_unique<BattleReplayer>(std::move(record), o.replay);
        // With --frames the run loop's own frame count ends the run, so the end of the replay must
        // not.
        endWithReplay_ = o.headless && o.frames == 0;
    }
    if (!o.record.empty()) {
        if (std::filesystem::is_directory(o.record)) {
            error = "--record " + o.record + ": that is a folder; give a file name";
            return false;
        }
        std::filesystem::path dir = std::filesystem::path(o.record).parent_path();
        // A bare file name has an empty parent path, and then there is no folder to make.
        if (!dir.empty() && !Files::CreateDirectory(dir.string())) {
            error = "--record " + o.record + ": its folder cannot be made";
            return false;
        }
        recordPath_ = o.record;
        recordDifficulty_ = o.difficulty;
    }
    if (!o.input.empty()) {
        InputScript script;
        ScriptError e;
        if (!LoadInputScript(o.input, script, e, {kReferenceWidth, kReferenceHeight})) {
            error = e.ToString();
            return false;
        }
        player_ = std::make_unique<InputScriptPlayer>(std::move(script));
        // The battle conditions are added before Validate, so that the check runs on a player that
        // already has them.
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

// Reads the seed back from Random, so it has to run after Random::InitState; the recorder then
// holds the seed really in use, even when none was given as an option.
void RunTools::Start() {
    if (!replayer_ && recordPath_.empty()) return;
    Decisions::Follow();
    Decisions::RestartCount(quill::Random::seed());
    if (!recordPath_.empty()) {
        // Zero means that neither an option nor a replay set a difficulty, so the stored current
        // one is recorded.
        const int difficulty = recordDifficulty_ > 0 ? recordDifficulty_ : Global::LoadCurrDiff();
        recorder_ = std::make_unique<BattleRecorder>(quill::Random::seed(), difficulty, recordPath_);
    }
}

bool RunTools::BeforeFrame() {
    if (replayer_) {
        switch (replayer_->Feed()) {
            case BattleReplayer::Status::Failed: return false;
            case BattleReplayer::Status::Finished:
                // When a script was given as well, it decides the end, and a finished replay
                // simply falls through to it.
                if (endWithReplay_ && !player_) return false;
                break;
            case BattleReplayer::Status::Running: break;
        }
    }
    if (!player_) return true;
    // The status is looked at before feeding, so a script that finished in an earlier frame is not
    // fed again and its end is logged only once.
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
    Decisions::AfterFrame();
    if (dump_) dump_->AfterFrame();
}

// Nothing returns early here: a failure only sets the code to 1, so the later checks still report
// and the exit dump is still attempted.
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
    if (replayer_) {
        // Progress is judged by the count of applied decisions, so a run that ended early for
        // another reason, such as a frame limit, also shows up as incomplete.
        const size_t total = replayer_->record().decisions.size();
        if (replayer_->status() == BattleReplayer::Status::Failed) {
            std::fprintf(stderr, "quillstone: %s\n", replayer_->failure().c_str());
            code = 1;
        } else if (replayer_->applied() < total) {
            std::string msg = "the run stopped after " + std::to_string(framesRun) + " frames with " +
                              std::to_string(replayer_->applied()) + " of the " + std::to_string(total) + " decisions replayed";
            if (headless_) {
                std::fprintf(stderr, "quillstone: %s\n", msg.c_str());
                code = 1;
            } else {
                Log::Info(msg);
            }
        }
    }
    // ok() has to be asked before the reset below destroys the recorder.
    if (recorder_ && !recorder_->ok()) {
        std::fprintf(stderr, "quillstone: the record could not be written to %s\n", recordPath_.c_str());
        code = 1;
    }
    recorder_.reset();
    if (dump_ && !dump_->Write("exit")) {
        std::fprintf(stderr, "quillstone: the state dump could not be written to %s\n", dump_->path().c_str());
        code = 1;
    }
    return code;
}

}  // namespace quill::app
