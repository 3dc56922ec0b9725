#pragma once
// Takes a run's decisions down as they are made (BattleRecorder) and feeds a record's decisions
// back at the points they were made at (BattleReplayer).
#include <functional>
#include <string>

#include "game/flow/BattleRecord.h"

/// Records the decisions of the scenes loaded from now on. `appendTo` gets each line as it is
/// made (--record). A replay under a recorder is noted again as it plays, so a record that is
/// replayed and then carried on holds the old decisions and the new ones.
class BattleRecorder {
public:
    BattleRecorder(uint32_t seed, int difficulty, std::string appendTo = {});
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    const BattleRecord::Record& record() const { return record_; }
    /// A scene loaded before the recorder began listening.
    void AddScene(const std::string& name) { record_.scenes.push_back(name); }
    /// Called at each round change (Decisions' listener).
    std::function<void()> onRoundChanged;
    /// False when the file given at the start could not be written (said once in the log).
    bool ok() const { return ok_; }

private:
    void Append(const std::string& text);
    BattleRecord::Record record_;
    std::string appendTo_;
    bool ok_ = true;
};

/// Plays a record's decisions back. Each is applied once the run reaches its point, the game
/// waits there for the player and as many game seconds have passed there as when it was made:
/// a replay on the same clock matches the original frame for frame, and one in the fast path
/// (where a frame outlasts any wait) loses nothing.
class BattleReplayer {
public:
    enum class Status { Running, Finished, Failed };
    BattleReplayer(BattleRecord::Record record, std::string source);

    /// Applies what is due now; call before each frame. Finished once every decision is applied
    /// and the game waits for the player again.
    Status Feed();
    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    const BattleRecord::Record& record() const { return record_; }
    size_t applied() const { return next_; }

    /// True while the game waits for the player: planning, a building panel, a result panel, or
    /// no battle at all.
    static bool GameWaits();

private:
    bool Due(const BattleRecord::Decision& d) const;
    bool Apply(const BattleRecord::Decision& d);
    Status Fail(const std::string& why);

    BattleRecord::Record record_;
    std::string source_;
    size_t next_ = 0;
    int checkedScene_ = -1;
    Status status_ = Status::Running;
    std::string failure_;
};
