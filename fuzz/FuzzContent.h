#pragma once
// What the targets for the game's content readers share: a copy of the shipped content for this
// process (so a fuzzed file may name the real ones beside it), the game's types, a quiet log,
// a battle played on it, and the rule every reader keeps: a file it refuses is named, with what
// is wrong, in at least one error line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "fuzz/FuzzTemp.h"
#include "game/GameTypes.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"

namespace fuzzing {

/// The content folder of this process, made and set up on the first call.
inline const std::string& Content() {
    static const TempPath dir("game");
    static const std::string root = [] {
        const std::filesystem::path base = dir.path;
        std::filesystem::create_directories(base / "data");
        std::filesystem::copy(QUILL_CONTENT_DIR, base / "content", std::filesystem::copy_options::recursive);
        quill::Paths::SetContentPath((base / "content").string());
        quill::Paths::SetPersistentDataPath((base / "data").string());
        quill::Log::SetEcho(false);
        RegisterGameTypes();
        return (base / "content").string();
    }();
    return root;
}

/// Error lines logged while it lives, and how many of them name `file`.
class ErrorWatch {
public:
    explicit ErrorWatch(std::string file) : file_(std::move(file)) {
        id_ = quill::Log::AddCallback([this](const std::string& msg, const std::string&, quill::LogType type) {
            if (type != quill::LogType::Error && type != quill::LogType::Exception) return;
            ++errors;
            if (msg.find(file_) != std::string::npos) ++named;
        });
    }
    ~ErrorWatch() { quill::Log::RemoveCallback(id_); }
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;
    int errors = 0;
    int named = 0;

private:
    std::string file_;
    int id_ = 0;
};

/// A finding that is not a crash: libFuzzer keeps the input as it does for one.
[[noreturn]] inline void Fault(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

/// Writes the fuzzer's bytes as the content file of `path` ("Deck/Pool/Grade1/9001"), with
/// nothing loaded or left from the last input.
inline void PutFile(const std::string& path, const uint8_t* data, size_t size) {
    quill::Files::WriteAllText(Content() + "/" + path + ".json", std::string(reinterpret_cast<const char*>(data), size));
    quill::World::Instance().Reset();
    quill::Resources::UnloadAll();
    quill::ContentDiagnostics::Reset();
    Global::ResetStageValue();
    Global::RoundType = RoundType::Ready;
    Global::SetCurrSceneName(std::nullopt);
    Global::SetCurrSceneDiff(1);
    GameBridge::lastBattleWon = false;
    QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    XmlOperation::Reset();
    quill::Random::InitState(1);
}

/// Loads `path` as the game does; a refusal must name the file.
inline quill::Asset* LoadNamed(const std::string& path) {
    ErrorWatch watch(path + ".json");
    quill::Asset* a = quill::Resources::LoadAsset(path);
    if (!a && watch.named == 0) Fault(path + ".json was refused without an error line naming it");
    return a;
}

/// Plays the battle `scene` with the bot for `turns` planning phases (or until it ends, or
/// `frames` frames pass) in the fast path, presentations taking no time. False when the scene
/// could not be built.
inline bool PlayBattle(const std::string& scene, int turns, int frames = 600) {
    static const bool autoplay = [] {
        EnableAutoPlay();
        return true;
    }();
    (void)autoplay;
    if (!quill::SceneManager::LoadSceneNow(scene)) return false;
    int plannings = 0;
    bool planning = false;
    if (GameBridge* bridge = GameBridge::instance)
        bridge->evenPlayerBeginEnter.Add([&](const ParamList&) { planning = true; });
    for (int i = 0; i < frames && plannings < turns; ++i) {
        quill::World::Instance().Step(1000.0f / 60.0f);
        if (planning) ++plannings;
        planning = false;
        if (quill::SceneManager::ActiveSceneName() != scene) break;  // won, lost or sent back to the menu
    }
    quill::World::Instance().Reset();
    return true;
}

/// One input of a reader whose file a battle uses: the bytes as the file of `path`, read as the
/// game reads it; a file it takes is played in World1-1-1 for `turns` planning phases, loaded
/// afresh by the battle (a refused one would leave the stage without it, so it is not played).
inline int ReadThenPlay(const std::string& path, const uint8_t* data, size_t size, int turns) {
    PutFile(path, data, size);
    if (!LoadNamed(path)) return 0;
    quill::Resources::UnloadAll();
    PlayBattle("World1-1-1", turns);
    return 0;
}

}  // namespace fuzzing
