/*
 * Keeps the run's current point (scene, planning phase, panel) and stamps each decision with it
 * before handing it to the listener. A scene load, a planning phase and an opened panel each
 * advance their counter, reset the finer ones and restart the clock that SecondsIntoPoint reads.
 * All of it is state shared by the whole process, so Follow must have run before scenes are
 * counted.
 */
#include "game/flow/Decisions.h"

#include <optional>
#include <tuple>

#include "engine/assets/SceneManager.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/flow/GameBridge.h"
#include "game/flow/PlanningPhase.h"
#include "game/foundations/Global.h"
#include "game/ui/GameUI.h"

namespace Decisions {

namespace {
bool following = false;
// A counter, not a flag, so GameInitiated scopes can nest.
int quiet = 0;
BattleRecord::Point now{-1, 0, 0};
double pointStart = 0;
std::optional<uint32_t> firstSceneSeed;
std::optional<double> recordedSeconds;
Listener listener;
std::tuple<int, int, int, bool> lastRound{-1, -1, -1, false};

void Began() { pointStart = quill::Time::timeAsDouble(); }
}  // namespace

void Follow() {
    if (following) return;
    following = true;
    PlanningPhase::Watch();
    quill::SceneManager::sceneLoaded().Add([](const std::string& name) {
        now = {now.scene + 1, 0, 0};
        Began();
        // Seeded before the listener hears of the scene, and for scene 0 only; later scenes carry
        // the generator on.
        if (now.scene == 0 && firstSceneSeed) quill::Random::InitState(*firstSceneSeed);
        if (listener.sceneLoaded) listener.sceneLoaded(now.scene, name);
        if (GameBridge* bridge = GameBridge::instance) {
            quill::Ref<GameBridge> ref(bridge);
            bridge->evenPlayerBeginEnter.Add([ref](const ParamList&) {
                // Ignores an event from a bridge that is gone or no longer the current one.
                if (!ref || GameBridge::instance != ref.Get()) return;
                now = {now.scene, now.planning + 1, 0};
                Began();
            });
        }
        if (GameUI* ui = GameUI::instance) {
            quill::Ref<GameUI> ref(ui);
            ui->onBuildPanelOpened.Add([ref] {
                if (!ref || GameUI::instance != ref.Get()) return;
                ++now.panel;
                Began();
            });
        }
    });
}

void RestartCount(uint32_t seed) {
    now = {-1, 0, 0};
    firstSceneSeed = seed;
    // No real round equals this value, so the next AfterFrame reports a change.
    lastRound = {-1, -1, -1, false};
}

void BeginHere(uint32_t seed) {
    now = {0, 0, 0};
    Began();
    firstSceneSeed = seed;
    quill::Random::InitState(seed);
    lastRound = {-1, -1, -1, false};
}

BattleRecord::Point Now() { return now; }
double SecondsIntoPoint() { return quill::Time::timeAsDouble() - pointStart; }

void Note(const std::string& verb, std::vector<std::string> args) {
    // The scene is -1 between RestartCount and the next load, and decisions made then belong to no
    // point.
    if (quiet > 0 || !listener.decided || now.scene < 0) return;
    BattleRecord::Decision d;
    d.at = now;
    d.seconds = recordedSeconds ? *recordedSeconds : SecondsIntoPoint();
    d.verb = verb;
    d.args = std::move(args);
    listener.decided(d);
}

AsRecorded::AsRecorded(double seconds) { recordedSeconds = seconds; }
AsRecorded::~AsRecorded() { recordedSeconds.reset(); }

GameInitiated::GameInitiated() { ++quiet; }
GameInitiated::~GameInitiated() { --quiet; }

void SetListener(Listener l) { listener = std::move(l); }

void AfterFrame() {
    const bool battle = GameBridge::instance != nullptr;
    std::tuple<int, int, int, bool> round{now.scene, battle ? static_cast<int>(Global::RoundType) : -1,
                                          battle ? Global::TurnValue : -1, battle && PlanningPhase::Active()};
    if (round == lastRound) return;
    lastRound = round;
    if (listener.roundChanged) listener.roundChanged();
}

}  // namespace Decisions
