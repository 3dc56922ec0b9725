#pragma once
// Plays a pointer script into the one pointer stream, a frame at a time, so the event system,
// its drag threshold and drop targets see what they would see from a finger. Object paths are
// looked up when their event is played: a script keeps working when the layout moves things.
#include <functional>
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace quill {

class GameObject;

/// A named condition of "wait-until NAME ARG". `Check` vets the argument before the run (empty:
/// fine); `Holds` answers each frame and, while it does not hold, says what it sees instead.
struct ScriptCondition {
    std::function<std::string(const std::string& arg)> Check;
    std::function<bool(const std::string& arg, std::string& seen)> Holds;
};

class InputScriptPlayer {
public:
    enum class Status { Running, Finished, Failed };

    /// Knows the object conditions: active PATH, inactive PATH, interactable PATH.
    explicit InputScriptPlayer(InputScript script);

    /// Adds or replaces a condition (the game adds its own: the round state, the turn).
    void AddCondition(const std::string& name, ScriptCondition condition);
    /// Vets every wait-until against the known conditions; false with the line at fault.
    bool Validate(ScriptError& error) const;

    /// Plays this frame's share of the script: call once a frame, before Input::BeginFrame.
    Status Feed();
    Status status() const { return status_; }
    /// Why the script failed, "file:line: ...".
    const std::string& failure() const { return failure_; }
    /// The line being played (0 before the first, the last line when finished).
    int currentLine() const;

    /// The on-screen centre of the active object at `path`, in the pointer's pixels (and the
    /// object, when asked). False, with the reason, when there is no such object, it is inactive
    /// or it lies off the screen.
    static bool ResolvePath(const std::string& path, Vector2& screen, std::string& why, GameObject** found = nullptr);
    /// The active object at "Root/Child/...", the first name being a root (or else any active
    /// object of that name). Null, with the reason, when there is none.
    static GameObject* FindPath(const std::string& path, std::string* why = nullptr);

private:
    /// `pressing`: a press goes down there, so a cover over the object is worth a warning.
    bool Resolve(const ScriptPlace& place, Vector2& screen, bool pressing);
    void Push(PointerEvent::Type type, Vector2 at);
    Status Fail(const std::string& message);
    void Next();

    InputScript script_;
    std::map<std::string, ScriptCondition> conditions_;
    size_t index_ = 0;
    int frame_ = 0;  // frames spent on the current step
    Vector2 from_, to_;
    Vector2 pointer_{};
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace quill
