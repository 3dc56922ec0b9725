#pragma once
// Where the player's decisions pass: the round loop and the panels note each one here, and a
// recorder (if any) takes it down with the point of the battle it was made at. A replay feeds
// the decisions of a record back through the same entry points.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/BattleRecord.h"

namespace Decisions {

/// Starts following scene loads, planning phases and building panels (once per process).
void Follow();
/// Counts scene loads from here: the next one is scene 0 of the record, and the random
/// generator starts from `seed` as that scene is built (record and replay alike).
void RestartCount(uint32_t seed);
/// The scene being loaded is scene 0 of a new record, and the generator starts from `seed` now
/// (call it as the scene is loaded, before its battle starts).
void BeginHere(uint32_t seed);
/// The point the run is at now, and the game seconds since it began.
BattleRecord::Point Now();
double SecondsIntoPoint();

/// A decision was made (by the player, the bot or a replay).
void Note(const std::string& verb, std::vector<std::string> args = {});

/// Inside this scope the game itself calls decision entry points (a lesson's preset facing):
/// nothing is noted.
class GameInitiated {
public:
    GameInitiated();
    ~GameInitiated();
    GameInitiated(const GameInitiated&) = delete;
    GameInitiated& operator=(const GameInitiated&) = delete;
};

/// Inside this scope decisions are noted as made `seconds` into their point: a replayed
/// decision keeps the time it was first made at, whatever the clock of the replay.
class AsRecorded {
public:
    explicit AsRecorded(double seconds);
    ~AsRecorded();
    AsRecorded(const AsRecorded&) = delete;
    AsRecorded& operator=(const AsRecorded&) = delete;
};

/// The one listener of decisions and scene loads (a recorder); empty functions to stop.
struct Listener {
    std::function<void(const BattleRecord::Decision&)> decided;
    std::function<void(int index, const std::string& scene)> sceneLoaded;
    std::function<void()> roundChanged;  // the round state or the planning phase changed
};
void SetListener(Listener listener);

/// Called once a frame by the run loop's tools: reports round changes to the listener.
void AfterFrame();

}  // namespace Decisions
