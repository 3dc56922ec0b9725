#pragma once
// Game code on the shipped content with a data folder of its own: no test reads the player's
// record, and none leaves the game's statics (round, scene, message handlers, record) to the next.
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "game/GameTypes.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/Onscreen.h"
#include "tests/support/EngineTest.h"

/// None of the game's statics (round, scene, difficulty, message handlers, record) carried from
/// one test to the next.
inline void ResetGameStatics() {
    Global::ResetStageValue();
    Global::RoundType = RoundType::Ready;
    Global::SetCurrSceneName(std::nullopt);
    Global::SetCurrSceneDiff(1);
    QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
    XmlOperation::Reset();
    Onscreen::SetShown(true);
}

class ShippedContentTest : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        contentDir = QUILL_CONTENT_DIR;
        quill::Paths::SetContentPath(contentDir);
        dataDir = quill::test::MakeTempDir("game");
        quill::Paths::SetPersistentDataPath(dataDir);
        quill::Resources::UnloadAll();
        ResetStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetStatics();
        quill::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(dataDir);
    }
    static void ResetStatics() { ResetGameStatics(); }
    std::string dataDir;
};
