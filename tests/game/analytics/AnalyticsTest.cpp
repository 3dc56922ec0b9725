/*
 * Sends level, count and timing events through TrackEvent and SDKInterface and compares the text
 * that arrives at HostBridge, whose capture stands between the game and the real host. Scene
 * names, stage numbers and the global difficulty go in; one method name with one argument string
 * comes out. The difficulty and the tutorial progress are static, so the fixture resets them
 * around each test. Further tests cover the switched-off SDK and the event sent when a tutorial is
 * finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostBridge.h"
#include "game/GameTypes.h"
#include "game/analytics/SDKInterface.h"
#include "game/analytics/TrackEvent.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/persistence/XmlOperation.h"
#include "tests/support/EngineTest.h"

namespace {

class Analytics : public quill::test::EngineTest {
protected:
    // The data path moves to a temporary directory for the length of the test; savedData keeps the
    // old one so that TearDown can put it back.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        savedData = quill::Paths::PersistentDataPath();
        quill::Paths::SetPersistentDataPath(quill::test::MakeTempDir("analytics"));
        XmlOperation::Reset();
        Global::SetCurrSceneDiff(1);
        quill::HostBridge::BeginCapture();
    }
    void TearDown() override {
        quill::HostBridge::EndCapture();
        EngineTest::TearDown();
        // Progress and difficulty are static and would otherwise carry over into whichever test
        // runs next.
        XmlOperation::Reset();
        Global::SetCurrSceneDiff(1);
        quill::Paths::SetPersistentDataPath(savedData);
    }
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& c : quill::HostBridge::Captured()) out.push_back(c.method + " " + c.argument);
        return out;
    }
    std::string savedData;
};

TEST_F(Analytics, EventsReachTheHostInTheirExactForms) {
    struct Case {
        const char* what;
        void (*send)();
        const char* call;
    };
    // The last argument of TrackLevelInfo picks the event: 0 is LevelStart, 1 LevelEnd, 2
    // LevelFail. "World1-7-1" carries only the stage, so its Diff3 comes from the global set just
    // before. That value outlives its case, which is why the restart case sets it back to 1 to get
    // "3~1". The timed event cuts 12.7 down to 12.
    const Case cases[] = {
        {"a tutorial starts", [] { TrackEvent::TrackScene("Guide2Scene", 0); }, "LevelStart Guide02"},
        {"campaign stage 10 won on difficulty 5",
         [] { TrackEvent::Instance().TrackLevelInfo(10, 1, 5, 1); }, "LevelEnd Stage10-Diff5"},
        {"a campaign stage lost", [] {
             Global::SetCurrSceneDiff(3);
             TrackEvent::TrackScene("World1-7-1", 2);
         }, "LevelFail Stage7-Diff3"},
        {"any other stage flag pads the level alone", [] { TrackEvent::Instance().TrackLevelInfo(4, 2, 1, 0); },
         "LevelStart 04"},
        {"exit from campaign stage 4 on difficulty 2",
         [] { TrackEvent::Instance().TrackLoseGoWhere(4, 1, 2, 1); }, "CountEvent LoseGoWhere,Value!World1 : 4~2~Exit"},
        {"restart of tutorial 3", [] {
             Global::SetCurrSceneDiff(1);
             TrackEvent::TrackSceneLeft("Guide3Scene", 0);
         }, "CountEvent LoseGoWhere,Value!Guide : 3~1~Retry"},
        {"a plain count has an empty map", [] { TrackEvent::Instance().TrackCount(UMTrackToken::UseFair); },
         "CountEvent UseFair,"},
        {"a timed event", [] { SDKInterface::Instance().TrackTokenCalculate(UMTrackToken::UseSmithy, {{"a", "1"}, {"b", "2"}}, 12.7f); },
         "CalculateEvent UseSmithy,12,a!1!b!2"},
    };
    for (const Case& c : cases) {
        // Starting the capture again for each case lets the check demand exactly one call.
        quill::HostBridge::BeginCapture();
        c.send();
        EXPECT_EQ(Calls(), std::vector<std::string>{c.call}) << c.what;
    }
    quill::HostBridge::BeginCapture();
    TrackEvent::Instance().TrackLevelInfo(1, 1, 1, 3);
    EXPECT_TRUE(Calls().empty()) << "state 3 is no event";
    // The log is not restarted with the capture. Of all the cases above only the first writes
    // Guide02, hence 1.
    EXPECT_EQ(CountLog("Guide02"), 1) << "a level event is written to the log too";
}

TEST_F(Analytics, WithTheSdkOffNothingIsSentOrLogged) {
    quill::GameObject* go = quill::GameObject::Create("SDKInterface");
    go->AddComponent<SDKInterface>()->noSDK = true;
    // The component has to be the instance before anything is tracked, or the calls would go
    // through another object without noSDK; the assertion below makes sure of it.
    Frames(1);
    ASSERT_EQ(&SDKInterface::Instance(), go->GetComponent<SDKInterface>());
    TrackEvent::TrackScene("Guide1Scene", 0);
    TrackEvent::Instance().TrackLoseGoWhere(1, 0, 1, 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(CountLog("Guide01"), 0);
    EXPECT_EQ(CountLog("LoseGoWhere"), 0);
}

TEST_F(Analytics, AFinishedTutorialReportsItsWin) {
    quill::GameObject* go = quill::GameObject::Create("Managers");
    GameBridge* bridge = go->AddComponent<GameBridge>();
    bridge->FinishGuide2Scene({});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LevelEnd Guide02"}));
    EXPECT_EQ(XmlOperation::GuideProgress, 2);
}

}  // namespace
