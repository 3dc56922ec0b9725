#pragma once
// A battle is its seed and the player's decisions: cards into slots, facings, the action button
// and the choices on building panels. A record holds them in the order they were made, each
// with the point of the battle it was made at, so a replay feeds them back at the same points
// and the game ends in the same state.
//
// The text form, one entry a line ('#' starts a comment):
//   quillstone-record 1
//   content 3f2a91c07d5e11b4         content version it was made on
//   seed 7
//   difficulty 3                     0: as the save file has it
//   scene 0 World1-1-1               the scenes in the order they were loaded
//   0 1 0 0.2000 slot 0 3 0          scene load, planning phase, building panel, seconds into
//   0 1 0 0.2000 dir 0 Up            that point, then the decision and its values
//   0 1 0 0.2000 act
//   0 3 1 0.2000 take 1005
//   0 3 1 0.2000 close
#include <cstdint>
#include <string>
#include <vector>

namespace BattleRecord {

/// The point of a run a decision belongs to: the scene load (0 for the first), the planning
/// phase of that scene (1 for the first; 0 before it) and the building panel opened since that
/// planning phase began (0: none).
struct Point {
    int scene = 0;
    int planning = 0;
    int panel = 0;
    auto operator<=>(const Point&) const = default;
};

struct Decision {
    Point at;
    double seconds = 0;  // game time since the point began
    std::string verb;    // slot unslot dir act take buy remove upgrade close
    std::vector<std::string> args;
    int line = 0;        // where it was read (0: made in this run)
};

struct Record {
    std::string content;
    uint32_t seed = 0;
    int difficulty = 0;
    std::vector<std::string> scenes;
    std::vector<Decision> decisions;
};

inline constexpr int kVersion = 1;

/// Reads a record; false with `error` naming the line and what is wrong with it.
bool Parse(const std::string& text, Record& out, std::string& error);
std::string Format(const Record& record);
/// One decision's line, with its newline.
std::string FormatDecision(const Decision& d);

/// A version of the content that decides a battle (every text file under the content folder),
/// so a record made on other content is recognised. Computed once per content folder.
const std::string& ContentVersion();

/// The values each verb takes; -1 when the verb is unknown.
int ArgumentCount(const std::string& verb);

}  // namespace BattleRecord
