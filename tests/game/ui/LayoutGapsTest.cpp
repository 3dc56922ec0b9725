// A battle layout without the chooser or a slot names what is missing and still plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "game/cards/CardManager.h"
#include "game/foundations/Global.h"
#include "game/ui/CardUI.h"
#include "game/ui/CardUIManager.h"
#include "tests/game/ui/BattleUiTestSupport.h"

namespace battle_ui_test {
namespace {

namespace fs = std::filesystem;

// Plays a battle on a private copy of the content whose canvas layout has lost the names of the
// chooser and of slot 1. SetUp makes the copy, edits its JSON and points the engine at it, all
// before the test loads a scene; TearDown deletes it. The test then reads the logged lines to see
// each gap named, and plays a turn to its end.
class LayoutGaps : public BattleUiTest {
protected:
    void SetUp() override {
        BattleUiTest::SetUp();
        errorsExpected = true;
        content = quill::test::MakeTempDir("layoutgaps");
        for (const char* folder : {"Scenes", "UI", "Prefabs", "Deck", "PlayerConfig", "EnemyConfig", "BuildConfig",
                                   "Build", "Terrain", "Method", "State", "Intention", "Award", "Materials", "Sounds",
                                   "Data"})
            if (fs::exists(fs::path(QUILL_CONTENT_DIR) / folder))
                fs::copy(fs::path(QUILL_CONTENT_DIR) / folder, fs::path(content) / folder, fs::copy_options::recursive);
        // The layout is edited as text, so the copy must be complete before this read, and the
        // edit must be written back before the scene loads.
        const std::string file = content + "/UI/Battle/BattleCanvas.json";
        std::string text;
        ASSERT_TRUE(quill::Files::ReadAllText(file, text));
        for (const std::string from : {"\"name\": \"Choose\"", "\"name\": \"Slot1\""}) {
            const size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            // Drops the closing quote and adds the suffix, so "name": "Choose" becomes "name":
            // "ChooseGone". The JSON stays valid, and only lookups by the old name fail.
            text.replace(at, from.size(), from.substr(0, from.size() - 1) + "Gone\"");
        }
        ASSERT_TRUE(quill::Files::WriteAllText(file, text));
        quill::Paths::SetContentPath(content);
        // Clears assets loaded by earlier tests, which could otherwise stand in for the edited
        // layout.
        quill::Resources::UnloadAll();
    }
    void TearDown() override {
        // The base class winds down while the copied content still exists; only then is the folder
        // removed.
        BattleUiTest::TearDown();
        fs::remove_all(content);
    }
    int Lines(const std::string& line) const { return static_cast<int>(std::count(logLines.begin(), logLines.end(), line)); }
    std::string content;
};

TEST_F(LayoutGaps, NamesTheMissingPartsAndTheTurnsGoOn) {
    StartBattle();
    EXPECT_EQ(Lines("界面缺少: Canvas/Choose"), 1);
    EXPECT_EQ(Lines("界面缺少: Canvas/BottomArea/Slot1"), 1);
    // With no chooser a slot never gets a direction, so the card stays in the hand.
    const size_t hand = CardManager::instance->HandPile.size();
    Drag(At(HandCards()[0]->transform()), At("BottomArea/Slot0"));
    EXPECT_TRUE(SlotCards(0).empty());
    EXPECT_EQ(CardManager::instance->HandPile.size(), hand);
    // Still one line after the drop that wanted the chooser, so the gap is not reported again on
    // use.
    EXPECT_EQ(Lines("界面缺少: Canvas/Choose"), 1);
    const int turn = Global::TurnValue;
    Tap("BottomArea/BtnBeginAction");
    EXPECT_TRUE(RunUntil([&] { return Global::TurnValue > turn && Planning(); }, 3000));
}

}  // namespace
}  // namespace battle_ui_test
