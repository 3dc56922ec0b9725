#pragma once
// The battle as JSON, for tests, replays and bug reports: turn, round state, hero and enemies,
// piles, slots, mana, gold, the open panels, the scene and the seed. Keys come in a fixed order
// with a fixed layout, so two dumps compare line by line with diff.
#include <string>

/// The state of the loaded scene as JSON text (ends with a newline). `reason` says why it was
/// taken ("round", "exit"). Outside a battle only the scene, the seed and the reason are given.
/// "planning" and the panels the player opened are known for scenes loaded after
/// WatchBattleState (a StateDumpFile calls it); before, every shown panel counts as open.
std::string BattleStateJson(const std::string& reason);

/// Starts following the scenes loaded from now on: the planning phase, and the panels their
/// layout shows from the start. Once per process; safe to call again.
void WatchBattleState();

/// Keeps one dump file up to date: rewritten (atomically: a reader never sees half a file)
/// whenever the turn, the round state or planning has changed since the last write, and once
/// more at exit.
class StateDumpFile {
public:
    explicit StateDumpFile(std::string path);
    /// Call after each frame: writes when a round change has happened in it.
    void AfterFrame();
    /// Writes now; false (and logged) when the file cannot be written.
    bool Write(const std::string& reason);
    const std::string& path() const { return path_; }
    int writes() const { return writes_; }

private:
    std::string path_;
    std::string lastKey_;  // scene, turn and round state of the last write
    int writes_ = 0;
    bool failed_ = false;  // one message, not one per frame
};
