/*
 * Plays whole battles without a window, as fast as the rules allow, to measure how often the
 * automatic player wins and to find runs that hang, log errors or replay differently.
 * RunSimulation sets up a backend that shows nothing, derives a plan from each seed and hands it
 * to PlayOneRun, which steps the world until an outcome, a scene change or a limit ends the run.
 * Runs follow one another in one process and share the global World, Random, Global and Decisions
 * state, so each begins by resetting it. The results are then summed up as text or JSON.
 */
#include "app/Simulate.h"

#include <fmt/format.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "app/RunLoop.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/BackKey.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/flow/BattleReplay.h"
#include "game/flow/Decisions.h"
#include "game/flow/GameBridge.h"
#include "game/flow/StateDump.h"
#include "game/flow/PlanningPhase.h"
#include "game/foundations/Global.h"
#include "game/ui/Onscreen.h"
#include "game/ui/GameUI.h"

namespace quill::app {

namespace {
// About 16.7 seconds of game time in each step. The run loop has a separate constant of the same
// value, so a change to one has to be made to the other if both are to step alike.
constexpr float kFastStep = 1000.0f / 60.0f;

// The count tells loads apart even when the same scene is loaded twice in a row, which comparing
// names would miss.
struct SceneLoads {
    int count = 0;
    std::string last;
};
// The handler is added on the first call and stays for the whole process. The count therefore
// grows across runs, and a caller has to compare it with a value it noted earlier, not with zero.
SceneLoads& Loads() {
    static SceneLoads loads;
    static bool watching = false;
    if (!watching) {
        watching = true;
        SceneManager::sceneLoaded().Add([](const std::string& name) {
            ++loads.count;
            loads.last = name;
        });
    }
    return loads;
}

// Words the phase for a stuck run's message. An open panel is the most exact answer, so it goes
// before planning, and planning before the round.
std::string PhaseName(RoundType round, int turn, bool planning, const std::string& panel) {
    if (!panel.empty()) return fmt::format("the {} panel of turn {}", panel, turn);
    if (planning) return fmt::format("planning of turn {}", turn);
    return fmt::format("round {} of turn {}", ToString(round), turn);
}

int StageOf(const std::string& scene) { return scene.empty() ? 0 : Global::GetSceneStageNumber(scene); }

// The stage a scene name belongs to, without its variant: World1-5-1 is World1-5.
std::string StageName(const std::string& scene) {
    // Searching backwards from position 0 is a prefix test: a name such as Guide3Scene comes back
    // whole, while World1-10-1 is cut at its last dash to World1-10.
    if (scene.rfind("World", 0) != 0) return scene;
    const size_t last = scene.rfind('-');
    return last == std::string::npos || last < 6 ? scene : scene.substr(0, last);
}
}  // namespace

// A soak picks from this list by seed, so adding, removing or reordering entries changes which
// battle a given seed plays.
const std::vector<std::string>& SoakScenes() {
    static const std::vector<std::string> scenes{
        "Guide1Scene", "Guide2Scene", "Guide3Scene", "Guide4Scene", "Guide5Scene", "Guide6Scene",
        "Guide7Scene", "World1-1-1",  "World1-2-1",  "World1-3-1",  "World1-4-1",  "World1-5-1",
        "World1-6-1",  "World1-7-1",  "World1-8-1",  "World1-9-1",  "World1-10-1"};
    return scenes;
}

// Plays one plan to its end. A recorded run and its replay both come through here, so they get the
// same resets, seeding and stepping; a replay differs in that its choices come from the record
// while the automatic player is paused.
RunResult PlayOneRun(const RunPlan& plan) {
    SceneLoads& loads = Loads();
    World::Instance().Reset();
    Input::Reset();
    BackKey::Reset();
    Global::ResetStageValue();
    Global::RoundType = RoundType::Ready;
    Global::SetCurrSceneName(std::nullopt);
    GameBridge::lastBattleWon = false;
    SetCampaignDifficulty(plan.difficulty);
    Random::InitState(plan.seed);
    // The generator starts again from the seed as the first scene is built, so a replay that
    // loads its scene by name plays from the same state as a run that chose it.
    Decisions::Follow();
    Decisions::RestartCount(plan.seed);
    std::unique_ptr<BattleRecorder> recorder;
    if (plan.record) recorder = std::make_unique<BattleRecorder>(plan.seed, plan.difficulty);
    std::unique_ptr<BattleReplayer> replayer;
    if (plan.replay) replayer = std::make_unique<BattleReplayer>(*plan.replay, fmt::format("the record of seed {}", plan.seed));
    PauseAutoPlay(replayer != nullptr);
    // The destructor lifts the pause on every way out, so a replay cannot leave the automatic
    // player switched off for the next run.
    struct Unpause {
        ~Unpause() { PauseAutoPlay(false); }
    } unpause;

    RunResult r;
    r.seed = plan.seed;
    r.difficulty = plan.difficulty;
    // A replay's scene comes from its record. Otherwise an empty scene in the plan asks for a
    // first campaign stage, which is chosen after the generator was seeded.
    r.firstScene = plan.replay ? plan.replay->scenes.front() : plan.scene.empty() ? Global::LoadNextWorld1Scene(1) : plan.scene;
    if (!SceneManager::LoadSceneNow(r.firstScene)) {
        r.end = RunResult::End::Left;
        r.lastScene = r.firstScene;
        return r;
    }
    // Noted after the first load, so that this load is not taken for a stage change in the loop
    // below.
    int seenLoads = loads.count;
    r.lastScene = loads.last;
    // No real phase has -1 as its load count, so the first pass always differs from this and
    // starts the clock.
    std::tuple<int, int, int, bool, std::string> phase{-1, -1, -1, false, {}};
    int64_t phaseSince = 0;
    bool wasPlanning = false;
    for (;;) {
        // Decisions are fed before the input frame and the step, in the same order as the run
        // loop. Only a failure ends the run here: once the record is used up the world goes on
        // stepping to its outcome, so the final states can be compared.
        if (replayer && replayer->Feed() == BattleReplayer::Status::Failed) {
            r.replayFailure = replayer->failure();
            r.end = RunResult::End::Stuck;
            r.stuckPhase = "the replay";
            break;
        }
        Input::BeginFrame();
        World::Instance().Step(kFastStep);
        Decisions::AfterFrame();
        ++r.frames;

        if (loads.count != seenLoads) {
            // A stage was won and the next one loaded (a lesson may lead back to the menu), or
            // the battle was left for the menu.
            seenLoads = loads.count;
            if (!GameBridge::lastBattleWon) {
                r.end = RunResult::End::Left;
                break;
            }
            ++r.stagesWon;
            // A single-scene run is over with its first win; a campaign goes on unless the win led
            // to the menu. lastScene changes only when play goes on, so it keeps naming the last
            // stage played and not the menu.
            if (!plan.campaign || loads.last == "MenuScene") {
                r.end = RunResult::End::Won;
                break;
            }
            r.lastScene = loads.last;
        }
        GameUI* ui = GameUI::instance;
        // The sign holds the result: above zero is a win, below is a loss, and zero means still
        // undecided.
        if (ui && ui->outcome != 0) {
            if (ui->outcome > 0) ++r.stagesWon;
            r.end = ui->outcome > 0 ? RunResult::End::Won : RunResult::End::Lost;
            break;
        }
        const bool battle = GameBridge::instance != nullptr;
        const bool planning = battle && PlanningPhase::Active();
        // Counts the moments planning begins, not the frames it lasts. The count runs on through
        // all stages of a campaign, and so does the turn limit checked below.
        if (planning && !wasPlanning) ++r.turns;
        wasPlanning = planning;
        // The watchdog's idea of progress: a change in any of these parts restarts the clock.
        // Opening or closing a build panel counts, even within one planning phase.
        std::tuple<int, int, int, bool, std::string> now{seenLoads, battle ? static_cast<int>(Global::RoundType) : -1,
                                                         Global::TurnValue, planning, ui ? ui->OpenBuildPanel() : std::string()};
        if (now != phase) {
            phase = now;
            phaseSince = r.frames;
        } else if (r.frames - phaseSince > plan.phaseFrames) {
            // With a limit of 1000, a phase first seen at frame 200 may still stand at frame 1200
            // and is stuck at 1201.
            r.end = RunResult::End::Stuck;
            r.stuckPhase = battle ? PhaseName(Global::RoundType, Global::TurnValue, planning, std::get<4>(now))
                                  : "the scene " + loads.last + ", which is no battle";
            break;
        }
        // With a limit of 40 the run stops as the 41st planning begins.
        if (r.turns > plan.maxTurns) {
            r.end = RunResult::End::Unfinished;
            break;
        }
    }
    r.stage = StageOf(r.lastScene);
    // Taken while the battle still stands, since the next run resets the world. Recorded run and
    // replay pass the same label, so their texts can be compared directly.
    r.finalState = BattleStateJson("exit");
    if (recorder) r.record = recorder->record();
    return r;
}

namespace {
// These names are also the keys under "ends" in the JSON output, so renaming one changes what its
// readers see.
const char* EndName(RunResult::End e) {
    switch (e) {
        case RunResult::End::Won: return "won";
        case RunResult::End::Lost: return "lost";
        case RunResult::End::Unfinished: return "unfinished";
        case RunResult::End::Stuck: return "stuck";
        case RunResult::End::Left: return "left";
    }
    return "?";
}

// Draws on stderr, which keeps stdout for the figures or the JSON alone. The carriage return
// redraws the same line, and the destructor ends it before the figures are printed.
class Progress {
public:
    Progress(int total, bool show) : total_(total), show_(show) {}
    void Update(int done, const std::string& tail) {
        if (!show_) return;
        constexpr int kWidth = 30;
        // Integer division rounds down: 5 of 20 runs fill 5 * 30 / 20 = 7 marks. A total of zero
        // gives a full bar and avoids the division.
        const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
        std::fprintf(stderr, "\r[%s%s] %d/%d %s   ", std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total_, tail.c_str());
        std::fflush(stderr);
    }
    ~Progress() {
        if (show_) std::fputs("\n", stderr);
    }

private:
    int total_;
    bool show_;
};
}  // namespace

// Returns 1 when at least one failure was collected, otherwise 0. Lost and unfinished battles are
// figures and not failures; a run that leaves its battle fails only in a soak.
int RunSimulation(const AppOptions& o) {
    HeadlessBackend headless(kReferenceWidth, kReferenceHeight);
    Graphics::SetBackend(&headless);
    UISystem::SetLayoutEveryFrame(false);  // nothing is drawn, and the bot needs no pointer
    Onscreen::SetShown(false);
    EnableAutoPlay();
    PlanningPhase::Watch();
    int errors = 0;
    std::string firstError;
    // The callback holds references to the two locals above, so it has to be removed before this
    // function returns.
    const int logHook = Log::AddCallback([&](const std::string& message, const std::string&, LogType type) {
        if (type != LogType::Error && type != LogType::Exception && type != LogType::Assert) return;
        if (errors++ == 0) firstError = message;
    });

    const bool soak = o.soak > 0;
    const int runs = soak ? o.soak : o.simulate;
    const uint32_t base = o.seed.value_or(1);
    const bool campaign = !soak && o.scene == "MenuScene";
    std::vector<RunResult> results;
    results.reserve(static_cast<size_t>(runs));
    const auto started = std::chrono::steady_clock::now();
    int won = 0, replaysMatched = 0;
    std::vector<std::string> failures;
    {
        Progress bar(runs, isatty(STDERR_FILENO) != 0);
        for (int i = 0; i < runs; ++i) {
            RunPlan plan;
            plan.seed = base + static_cast<uint32_t>(i);
            if (soak) {
                const auto& scenes = SoakScenes();
                // The seed picks the scene and the difficulty, so runs split over processes by
                // seed ranges still go round every pair.
                const uint32_t count = static_cast<uint32_t>(scenes.size());
                // With 17 scenes, seed 40 gives scene index 40 % 17 = 6, Guide7Scene, and
                // difficulty 1 + (40 / 17) % 5 = 3. So 17 * 5 = 85 seeds in a row meet each pair
                // once. With a fixed scene the difficulty still moves on only every 17 seeds.
                plan.scene = o.scene == "MenuScene" ? scenes[plan.seed % count] : o.scene;
                plan.difficulty = o.difficulty > 0 ? o.difficulty : 1 + static_cast<int>((plan.seed / count) % 5);
                plan.maxTurns = 40;
            } else {
                plan.scene = campaign ? std::string() : o.scene;
                plan.difficulty = o.difficulty > 0 ? o.difficulty : 1;
                plan.campaign = campaign;
            }
            // Noted before the run and its replay, so an error logged during either one counts
            // against this seed.
            const int errorsBefore = errors;
            plan.phaseFrames = o.watchdogFrames;
            plan.record = o.checkReplay;
            RunResult r = PlayOneRun(plan);
            if (o.checkReplay) {
                RunPlan again = plan;
                again.record = false;
                // Points into r, so r has to stay in place until the replay is over; it is moved
                // into the results only at the end of the pass.
                again.replay = &r.record;
                RunResult replayed = PlayOneRun(again);
                // A replay that broke off is reported with its own reason, since its final state
                // would differ anyway. The replay's result serves this check only and does not
                // enter the figures.
                if (!replayed.replayFailure.empty())
                    failures.push_back(fmt::format("{} seed {} difficulty {}: {}", r.firstScene, r.seed, r.difficulty,
                                                   replayed.replayFailure));
                else if (replayed.finalState != r.finalState)
                    failures.push_back(fmt::format("{} seed {} difficulty {}: the replay of its {} decisions ended in another "
                                                   "state", r.firstScene, r.seed, r.difficulty, r.record.decisions.size()));
                else
                    ++replaysMatched;
            }
            if (r.end == RunResult::End::Won) ++won;
            if (r.end == RunResult::End::Stuck)
                failures.push_back(fmt::format("{} seed {} difficulty {}: {} did not end within {} frames", r.lastScene, r.seed,
                                               r.difficulty, r.stuckPhase, plan.phaseFrames));
            if (errors > errorsBefore)
                failures.push_back(fmt::format("{} seed {} difficulty {}: the log has an error: {}", r.lastScene, r.seed,
                                               r.difficulty, firstError));
            if (soak && r.end == RunResult::End::Left)
                failures.push_back(fmt::format("{} seed {} difficulty {}: the battle went back to the menu", r.lastScene, r.seed,
                                               r.difficulty));
            results.push_back(std::move(r));
            bar.Update(i + 1, fmt::format("won {}", won));
        }
    }
    // The world is emptied while the backend is still set, because scene objects may draw through
    // it. The backend is a local, so Graphics has to let go of it before the function returns.
    World::Instance().Reset();
    UISystem::SetLayoutEveryFrame(true);
    Onscreen::SetShown(true);
    Log::RemoveCallback(logHook);
    Graphics::SetBackend(nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The figures.
    std::map<std::string, int> ends, lostAt;
    std::map<int, int> reached;
    int64_t turns = 0, turnsWon = 0, frames = 0;
    for (const RunResult& r : results) {
        ++ends[EndName(r.end)];
        // Counts the stage in which each run ended, whether won or lost, not every stage it
        // passed.
        ++reached[r.stage];
        turns += r.turns;
        frames += r.frames;
        if (r.end == RunResult::End::Won) turnsWon += r.turns;
        if (r.end == RunResult::End::Lost) ++lostAt[StageName(r.lastScene)];
    }
    const double rate = runs > 0 ? static_cast<double>(won) / runs : 0;
    if (o.json) {
        nlohmann::ordered_json j;
        j["mode"] = soak ? "soak" : "simulate";
        j["runs"] = runs;
        // Zero in a soak's output means that the difficulty varied with the seed.
        j["difficulty"] = o.difficulty > 0 ? o.difficulty : (soak ? 0 : 1);
        j["scene"] = campaign ? "campaign" : (soak && o.scene == "MenuScene" ? "every scene" : o.scene);
        j["firstSeed"] = base;
        j["won"] = won;
        j["winRate"] = rate;
        j["ends"] = ends;
        nlohmann::ordered_json stages = nlohmann::ordered_json::object();
        // The map is sorted by number and ordered_json keeps the order of insertion, so stage 2
        // comes before stage 10 although the keys are text.
        for (auto [stage, n] : reached) stages[std::to_string(stage)] = n;
        j["stagesReached"] = stages;
        j["lostAt"] = lostAt;
        j["meanTurns"] = runs > 0 ? static_cast<double>(turns) / runs : 0;
        j["meanTurnsWon"] = won > 0 ? static_cast<double>(turnsWon) / won : 0;
        j["frames"] = frames;
        j["seconds"] = seconds;
        if (o.checkReplay) j["replaysMatched"] = replaysMatched;
        j["failures"] = failures;
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        // The last seed is base + runs - 1, so 20 runs from seed 1 print 1 to 20. The max keeps a
        // count of zero from naming a seed below the base.
        std::printf("%s: %d runs of %s, seeds %u to %u\n", soak ? "soak" : "simulate", runs,
                    campaign ? "the campaign" : (soak && o.scene == "MenuScene" ? "every scene at every difficulty" : o.scene.c_str()),
                    base, base + static_cast<uint32_t>(std::max(runs, 1) - 1));
        // Left out for a soak, whose runs may mix scenes and difficulties.
        if (!soak) std::printf("difficulty %d: won %d (%.1f%%)\n", o.difficulty > 0 ? o.difficulty : 1, won, 100 * rate);
        std::string endText;
        for (auto [name, n] : ends) endText += fmt::format(" {} {}", name, n);
        std::printf("ends:%s\n", endText.c_str());
        std::string stageText;
        for (auto [stage, n] : reached) stageText += fmt::format(" {}:{}", stage, n);
        std::printf("stage reached:%s\n", stageText.c_str());
        if (!lostAt.empty()) {
            std::string lostText;
            for (auto [stage, n] : lostAt) lostText += fmt::format(" {}:{}", stage, n);
            std::printf("lost at:%s\n", lostText.c_str());
        }
        std::printf("turns: %.1f a run (%.1f in a won run)\n", runs > 0 ? static_cast<double>(turns) / runs : 0,
                    won > 0 ? static_cast<double>(turnsWon) / won : 0);
        if (o.checkReplay) std::printf("replays ending in the original state: %d of %d\n", replaysMatched, runs);
        std::printf("%.1f s, %lld frames\n", seconds, static_cast<long long>(frames));
        for (const std::string& f : failures) std::printf("FAILED %s\n", f.c_str());
    }
    return failures.empty() ? 0 : 1;
}

}  // namespace quill::app
