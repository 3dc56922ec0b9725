/*
 * Checks how Global chooses the next scene of the campaign and of the training, what a stage reset
 * clears, and how a stage number is read from a scene name. These values are static, so the
 * fixture clears the scene name around each test and the carried values after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/foundations/Global.h"
#include "tests/support/EngineTest.h"

namespace {

class StageSequence : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Global::SetCurrSceneName(std::nullopt);
    }
    void TearDown() override {
        Global::SetCurrSceneName(std::nullopt);
        Global::ResetStageValue();
        EngineTest::TearDown();
    }
};

TEST_F(StageSequence, CampaignEndsAfterStageTen) {
    EXPECT_EQ(Global::LoadNextWorld1Scene(1), "World1-1-1");
    EXPECT_EQ(Global::LoadNextWorld1Scene(10), "World1-10-1");
    EXPECT_EQ(Global::LoadCurrSceneName(), "World1-10-1");
    EXPECT_EQ(Global::LoadNextWorld1Scene(11), "MenuScene");
    // Running past the end only returns the menu's name; the remembered scene stays the last stage
    // that was loaded.
    EXPECT_EQ(Global::LoadCurrSceneName(), "World1-10-1");
    // Ten entries of 1, one for each campaign stage.
    EXPECT_EQ(Global::GetWorld1SceneCount(), std::vector<int>(10, 1));
}

TEST_F(StageSequence, TrainingEndsAfterStageFiveThoughSixAndSevenExist) {
    EXPECT_EQ(Global::LoadNextGuideScene(5), "Guide5Scene");
    for (int past : {6, 7}) {
        EXPECT_EQ(Global::LoadNextGuideScene(past), "MenuScene");
        EXPECT_EQ(Global::LoadCurrSceneName(), "Guide5Scene");
    }
}

TEST_F(StageSequence, ResetDropsWhatWasCarried) {
    // Each value differs from what the reset leaves, so a field the reset forgot would be noticed.
    Global::TurnValue = 7;
    Global::SaveHeal = 12;
    Global::SaveGold = 4;
    Global::SaveCardList = std::make_shared<CardList>();
    Global::ResetStageValue();
    EXPECT_EQ(Global::TurnValue, 0);
    EXPECT_EQ(Global::SaveHeal, -1);
    EXPECT_EQ(Global::SaveGold, -1);
    EXPECT_EQ(Global::SaveCardList, nullptr);
}

TEST_F(StageSequence, StageNumberFromTheSceneName) {
    // In a World1 name the number after the first dash counts, with all its digits: "World1-10-1"
    // gives 10, and neither the 1 of "World1" nor the last one is taken.
    struct Case {
        const char* name;
        int want;
        bool logged;
    } cases[] = {
        {"Guide3Scene", 3, false},  {"Guide7Scene", 7, false},  {"World1-7-1", 7, false},
        {"World1-10-1", 10, false}, {"World1-1", 1, false},
        // Names without a number where one is read: 0, said in the log, nothing read past the name.
        {"NormalScene", 0, true},   {"DemoScene", 0, true},     {"Guide", 0, true},
        {"GuideXScene", 0, true},   {"World1-", 0, true},       {"World1-x-1", 0, true},
        {"", 0, true},
    };
    for (const Case& c : cases) {
        // Emptied for each name, so the count below covers this call alone.
        logLines.clear();
        EXPECT_EQ(Global::GetSceneStageNumber(c.name), c.want) << c.name;
        EXPECT_EQ(CountLog(std::string("场景名没有关卡序号 : ") + c.name), c.logged ? 1 : 0) << c.name;
    }
}

}  // namespace
