#pragma once
// A pointer script: what a player's finger did, one event a line, so a bug report or a test can
// replay it. This is only the reader; InputScriptPlayer plays what it reads.
//
//   # comments run to the end of the line
//   tap 540 1700                          reference pixels (1080 × 1920, origin top-left, y down)
//   tap Canvas/BottomArea/BtnBeginAction  or the centre of an object, found when played
//   press X Y | PATH      move X Y | PATH      release [X Y | PATH]
//   drag FROM to TO [frames N]            press, N moves, release (N defaults to 12)
//   back                                  the back key (Escape, a phone's back button)
//   wait N                                N frames without input
//   wait-until CONDITION ARG [within N]   e.g. "wait-until active Canvas/ChoosePanel within 300"
//
// A path with spaces in it is written in double quotes. Where siblings share a name (the hand's
// cards are all copies of one template), "Hand/Card(Clone)[1]" is the second shown child of that
// name and "Hand/[0]" the first shown child of any name. Conditions are named by the player
// (active, inactive, interactable) and by the game (round, turn); the reader only splits them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace quill {

/// Where an event lands: reference pixels, or an object whose on-screen centre is taken.
struct ScriptPlace {
    bool isPath = false;
    Vector2 position;
    std::string path;
};

struct ScriptStep {
    enum class Kind { Tap, Press, Move, Release, Drag, Back, Wait, WaitUntil };
    Kind kind = Kind::Wait;
    int line = 0;           // 1-based line of the file
    ScriptPlace at;         // Tap, Press, Move, Release (hasPlace), Drag's start
    bool hasPlace = true;   // false for a bare "release": it lifts where the pointer is
    ScriptPlace to;         // Drag's end
    int frames = 0;         // Wait, Drag's moves, WaitUntil's bound
    std::string condition;  // WaitUntil
    std::string argument;   // WaitUntil
};

struct InputScript {
    std::string file;  // as given, for messages
    std::vector<ScriptStep> steps;
};

/// A malformed line: "file:line: what is wrong".
struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;
    std::string ToString() const;
};

inline constexpr int kDefaultDragFrames = 12;     // a fifth of a second at 60 frames a second
inline constexpr int kDefaultWaitUntilFrames = 600;
inline constexpr int kMaxScriptFrames = 1000000;  // longer than any battle; catches typos

/// One name of an object path: "Name", "Name[i]" or "[i]" (index -1: none given).
struct ScriptPathPart {
    std::string name;  // empty with an index: any name
    int index = -1;
};
/// Splits "A/B[1]/[0]" into its parts; false with the reason when it is no path.
bool SplitScriptPath(std::string_view path, std::vector<ScriptPathPart>& out, std::string& why);

/// Reads a whole script. Coordinates must lie inside `reference`. False with the first problem.
bool ParseInputScript(std::string_view text, const std::string& file, InputScript& out, ScriptError& error,
                      Vector2 reference = {1080, 1920});
/// Reads the file at `path`; a file that cannot be read is an error on line 0.
bool LoadInputScript(const std::string& path, InputScript& out, ScriptError& error, Vector2 reference = {1080, 1920});

}  // namespace quill
