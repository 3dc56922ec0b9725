// The run loop with a pointer script and a state dump: when the run ends with the script, when
// it does not, and that the dump at exit is written whatever became of the script.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/RunLoop.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "game/foundations/Global.h"
#include "tests/support/EngineTest.h"

namespace quill::app {
namespace {

class AppTools : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = test::MakeTempDir("tools");
        Global::ResetStageValue();
    }
    AppOptions Battle(const std::string& script) {
        std::ofstream(dir + "/script.txt") << script;
        AppOptions o;
        o.headless = true;
        o.scene = "TestStage1";
        o.seed = 1;
        o.contentDir = QUILL_CONTENT_DIR;
        o.dataDir = dir + "/data";
        o.input = dir + "/script.txt";
        o.dumpState = dir + "/dump/state.json";  // its folder is made
        return o;
    }
    nlohmann::json Dump() {
        std::string text;
        EXPECT_TRUE(Files::ReadAllText(dir + "/dump/state.json", text));
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }
    static int Run(const AppOptions& o) { return RunProgram(o, std::chrono::steady_clock::now()); }
    std::string dir;
};

TEST_F(AppTools, AHeadlessRunEndsWithItsScriptAndWritesTheStateAtExit) {
    EXPECT_EQ(Run(Battle("wait 7\n")), 0);
    EXPECT_EQ(CountLog("ended after 7 frames"), 1);
    nlohmann::json j = Dump();
    EXPECT_EQ(j["reason"], "exit");
    EXPECT_EQ(j["scene"], "TestStage1");
    EXPECT_EQ(j["turn"], 1);
}

TEST_F(AppTools, ATurnPlayedByPointerAloneShowsInTheDump) {
    ASSERT_EQ(Run(Battle("wait-until round Planning\n")), 0);
    nlohmann::json before = Dump();
    Global::ResetStageValue();
    std::string script;
    ASSERT_TRUE(Files::ReadAllText(QUILL_TEST_FIXTURES "/tools/plan_a_turn.txt", script));
    ASSERT_EQ(Run(Battle(script)), 0);
    nlohmann::json after = Dump();

    EXPECT_EQ(after["turn"], before["turn"].get<int>() + 1);
    EXPECT_EQ(after["planning"], true);
    EXPECT_NE(after["hero"]["cell"], before["hero"]["cell"]) << "the dragged card moved the hero";
    // The card dragged was the hand's first; once played it lies on the discard pile.
    std::string played = before["piles"]["hand"][0];
    EXPECT_EQ(after["piles"]["discard"], nlohmann::json::array({played}));
    EXPECT_EQ(before["piles"]["discard"], nlohmann::json::array());
    for (const auto& slot : after["slots"]) EXPECT_TRUE(slot["cards"].empty());
}

TEST_F(AppTools, AFailedOrUnfinishedScriptFailsTheRunButTheStateIsStillWritten) {
    // The tap on a slot this layout lacks: the run stops there, and the dump shows that moment.
    EXPECT_EQ(Run(Battle("wait-until round Planning\ntap Canvas/BottomArea/Slot9\nwait 100\n")), 1);
    nlohmann::json j = Dump();
    EXPECT_EQ(j["reason"], "exit");
    EXPECT_EQ(j["round"], "PlayerBegin");
    EXPECT_FALSE(j["piles"]["hand"].empty());

    AppOptions cut = Battle("wait 50\n");
    cut.frames = 10;
    EXPECT_EQ(Run(cut), 1) << "a test whose script was cut short has not shown what it meant to";
    EXPECT_EQ(CountLog("ended after 10 frames"), 1);
    EXPECT_EQ(Dump()["reason"], "exit");
}

TEST_F(AppTools, AWindowStaysOpenAfterItsScriptForThePlayerToCarryOn) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    AppOptions o = Battle("wait 3\n");
    o.headless = false;
    o.frames = 12;
    int64_t before = Graphics::FramesRendered();
    EXPECT_EQ(Run(o), 0);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(Graphics::FramesRendered() - before, 12);
    EXPECT_EQ(CountLog("input script played to its end"), 1);
}

TEST_F(AppTools, ABadScriptOrDumpPlaceIsRefusedBeforeTheRun) {
    EXPECT_EQ(Run(Battle("wait 1\nwait-until round Someday\n")), 2);
    AppOptions folder = Battle("wait 1\n");
    folder.dumpState = dir;
    EXPECT_EQ(Run(folder), 2);
    EXPECT_EQ(CountLog("the run ended after"), 0) << "nothing ran";
}

}  // namespace
}  // namespace quill::app
