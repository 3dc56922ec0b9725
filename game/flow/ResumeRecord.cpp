/*
 * Keeps the running battle's record on disk and replays it on request. Keep subscribes
 * OnSceneLoaded, which starts, continues or clears the record as scenes load, and the recorder has
 * the file rewritten at each round change. Available reads a leftover file into `waiting`; Resume
 * moves it into the replayer and loads its first scene, after which BeforeFrame feeds the replay.
 * Keep must come first, as nothing is recorded without its subscription.
 */
#include "game/flow/ResumeRecord.h"

#include <climits>
#include <memory>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/flow/BattleReplay.h"
#include "game/flow/Decisions.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"

namespace ResumeRecord {

namespace {
bool keeping = false;
// Used up by the first new run; later runs draw their own seed.
std::optional<uint32_t> nextSeed;
std::unique_ptr<BattleRecorder> recorder;
std::unique_ptr<BattleReplayer> replayer;
std::optional<BattleRecord::Record> waiting;
// The file is looked at once after each Keep; later calls of Available answer from `waiting`.
bool checked = false;
bool resumingLoad = false;
std::string notice;

void Write() {
    if (!recorder || !quill::Paths::PersistentDataWritable()) return;
    if (!quill::Files::WriteAllTextAtomic(FileName(), BattleRecord::Format(recorder->record())))
        quill::Log::Warning("the battle record cannot be written to " + FileName());
}

void Clear() {
    recorder.reset();
    if (quill::Files::Exists(FileName())) quill::Files::Remove(FileName());
}

void Begin(uint32_t seed, int difficulty, const std::string& scene) {
    recorder = std::make_unique<BattleRecorder>(seed, difficulty);
    recorder->AddScene(scene);
    recorder->onRoundChanged = Write;
    // Written at once, so that a battle killed before its first round change leaves a record too.
    Write();
}

void OnSceneLoaded(const std::string& name) {
    if (resumingLoad) {
        // Scene 0 of the replayed record: the count and the seed were set by Resume.
        resumingLoad = false;
        // The replayed battle gets a new recorder with the old seed and difficulty, so it is kept
        // like any other.
        const BattleRecord::Record& r = replayer->record();
        Begin(r.seed, r.difficulty, name);
        return;
    }
    // At the first menu after a start there is no recorder, so the file an earlier process left
    // stays for Available to find.
    if (!GameBridge::instance) {
        // Back in the menu: the run is over, won or left.
        if (recorder) Clear();
        replayer.reset();
        return;
    }
    if (recorder && GameBridge::lastBattleWon) return;  // the next stage of the same run
    replayer.reset();
    const uint32_t seed = nextSeed ? *nextSeed : static_cast<uint32_t>(quill::Random::Range(0, INT_MAX));
    nextSeed.reset();
    Decisions::BeginHere(seed);
    Begin(seed, Global::LoadCurrDiff(), name);
}

void SetAside(const std::string& suffix, const std::string& why) {
    const std::string aside = FileName() + suffix;
    quill::Files::Rename(FileName(), aside);
    quill::Log::Warning("the battle record " + FileName() + " " + why + "; it is kept as " + aside);
    // Goes by the exact text of `why`: rewording "cannot be read" in Available alone would show
    // the message for another version.
    notice = why == "cannot be read" ? "上次的战斗记录已损坏，无法继续" : "上次的战斗记录来自另一个版本，无法继续";
}
}  // namespace

std::string FileName() { return quill::Paths::Join(quill::Paths::PersistentDataPath(), "battle.record"); }

void Keep(std::optional<uint32_t> firstSeed) {
    // A run starts afresh (tests run several in one process).
    nextSeed = firstSeed;
    recorder.reset();
    replayer.reset();
    waiting.reset();
    checked = resumingLoad = false;
    if (keeping) return;
    keeping = true;
    Decisions::Follow();
    quill::SceneManager::sceneLoaded().Add(OnSceneLoaded);
}

bool Available() {
    if (recorder || replayer) return false;
    if (checked) return waiting.has_value();
    checked = true;
    std::string text, error;
    if (!quill::Files::Exists(FileName()) || !quill::Files::ReadAllText(FileName(), text)) return false;
    BattleRecord::Record r;
    if (!BattleRecord::Parse(text, r, error)) {
        quill::Log::Warning(FileName() + ": " + error);
        SetAside(".damaged", "cannot be read");
        return false;
    }
    if (r.content != BattleRecord::ContentVersion()) {
        SetAside(".old", "was made on other content");
        return false;
    }
    waiting = std::move(r);
    return true;
}

std::string TakeNotice() { return std::exchange(notice, std::string()); }

bool Resume() {
    if (!Available()) return false;
    BattleRecord::Record r = std::move(*waiting);
    waiting.reset();
    Global::ResetStageValue();
    Global::SetCurrSceneName(std::nullopt);
    if (r.difficulty > 0) Global::SetCurrSceneDiff(r.difficulty);
    // Copied out first, because the record is moved into the replayer below.
    const std::string scene = r.scenes.front();
    quill::Log::Info("resuming the battle of " + FileName() + " in " + scene);
    Decisions::RestartCount(r.seed);
    replayer = std::make_unique<BattleReplayer>(std::move(r), FileName());
    // Set before the load, or OnSceneLoaded would take the scene for a new run and drop the
    // replayer.
    resumingLoad = true;
    quill::SceneManager::LoadScene(scene);
    return true;
}

bool Replaying() { return replayer && replayer->status() == BattleReplayer::Status::Running; }

void BeforeFrame() {
    // Until the resumed scene has loaded, the frames still belong to the old one, so nothing is
    // fed.
    if (!Replaying() || resumingLoad) return;
    switch (replayer->Feed()) {
        case BattleReplayer::Status::Finished: quill::Log::Info("the battle is resumed where it was left"); break;
        case BattleReplayer::Status::Failed: quill::Log::Error("the battle cannot be resumed: " + replayer->failure()); break;
        case BattleReplayer::Status::Running: break;
    }
}

}  // namespace ResumeRecord
