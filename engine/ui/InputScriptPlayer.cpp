/*
 * Plays an input script as pointer and back key events, with Feed advancing it by one frame per
 * call. Feed works on the step at index_ while frame_ counts the calls that step has used; a place
 * given as a path goes through Resolve, ResolvePath and FindPath to become a screen position, and
 * Push sends the event. Next moves to the following step, while Fail stops play with a message.
 * Wait conditions sit in a table that the constructor starts and AddCondition extends, so Validate
 * has to run after the last addition.
 */
#include "engine/ui/InputScriptPlayer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BackKey.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace quill {

namespace {
// The IsAlive test comes first so that activeInHierarchy is not asked of an object that fails it.
bool Usable(const GameObject* go) { return IsAlive(go) && go->activeInHierarchy(); }

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// Follows the convention of ScriptCondition::Check as Validate uses it: an empty string means the
// argument is fine, anything else is the complaint.
std::string CheckPathArg(const std::string& arg) {
    std::vector<ScriptPathPart> parts;
    std::string why;
    return SplitScriptPath(arg, parts, why) ? std::string() : why;
}
}  // namespace

// Each built-in condition pairs a Check, run by Validate before play, with a Holds, polled by
// Feed. Holds writes into `seen` what it found instead, and Feed adds that to the message when the
// wait runs out.
InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
    AddCondition("active", {CheckPathArg, [](const std::string& path, std::string& seen) {
                               return FindPath(path, &seen) != nullptr;
                           }});
    AddCondition("inactive", {CheckPathArg, [](const std::string& path, std::string& seen) {
                                 // FindPath returns null for a hidden object and for one that does
                                 // not exist, so both count as inactive.
                                 if (!FindPath(path)) return true;
                                 seen = path + " is active";
                                 return false;
                             }});
    AddCondition("interactable", {CheckPathArg, [](const std::string& path, std::string& seen) {
                                     GameObject* go = FindPath(path, &seen);
                                     if (!go) return false;
                                     auto* s = go->GetComponent<Selectable>();
                                     if (!s) {
                                         seen = path + " is no button or toggle";
                                         return false;
                                     }
                                     if (s->isActiveAndEnabled() && s->IsInteractable()) return true;
                                     seen = path + " is not interactable";
                                     return false;
                                 }});
}

void InputScriptPlayer::AddCondition(const std::string& name, ScriptCondition condition) {
    // Adding a name that is already there replaces the earlier condition, built-in ones included.
    conditions_[name] = std::move(condition);
}

bool InputScriptPlayer::Validate(ScriptError& error) const {
    for (const ScriptStep& s : script_.steps) {
        if (s.kind != ScriptStep::Kind::WaitUntil) continue;
        auto it = conditions_.find(s.condition);
        if (it == conditions_.end()) {
            std::string known;
            for (const auto& [name, c] : conditions_) known += (known.empty() ? "" : ", ") + name;
            error = {script_.file, s.line, fmt::format("wait-until: unknown condition \"{}\" ({})", s.condition, known)};
            return false;
        }
        // Check is optional: a condition without one accepts any argument here.
        if (it->second.Check)
            if (std::string why = it->second.Check(s.argument); !why.empty()) {
                error = {script_.file, s.line, fmt::format("wait-until {}: {}", s.condition, why)};
                return false;
            }
    }
    return true;
}

int InputScriptPlayer::currentLine() const {
    if (script_.steps.empty()) return 0;
    // Once the script has finished, index_ equals the number of steps, so it is held to the last
    // one. The empty script is handled above because size() - 1 would wrap.
    return script_.steps[std::min(index_, script_.steps.size() - 1)].line;
}

namespace {
std::string PartText(const ScriptPathPart& p) {
    return p.index < 0 ? p.name : fmt::format("{}[{}]", p.name, p.index);
}

// The child a path part names among `kids`: without an index the first shown one of that name
// (or else the first of that name, so the caller can say it is hidden); with one, the index-th
// shown child of that name, or of any name.
GameObject* Pick(const std::vector<GameObject*>& kids, const ScriptPathPart& part, int& shownCount) {
    // Counts the matching children that are shown and passed over. When an index is asked for and
    // null comes back, the whole list has been walked and this is the full count, which FindPath
    // puts in its message.
    shownCount = 0;
    GameObject* hidden = nullptr;
    for (GameObject* g : kids) {
        if (!part.name.empty() && g->name() != part.name) continue;
        if (!Usable(g)) {
            if (!hidden && part.index < 0) hidden = g;
            continue;
        }
        // With shown children A, B and A, the part A[1] skips the first A and returns the second,
        // while [1] without a name returns B.
        if (part.index < 0 || shownCount == part.index) return g;
        ++shownCount;
    }
    return hidden;
}
}  // namespace

// Resolves the path one part at a time, starting from the root objects. A hidden object may be
// picked on the way, since Pick returns one for a part without an index; the check at the end then
// rejects the result. `why` may be null and is written only on failure.
GameObject* InputScriptPlayer::FindPath(const std::string& path, std::string* why) {
    std::vector<ScriptPathPart> parts;
    std::string problem;
    auto fail = [&](std::string message) -> GameObject* {
        if (why) *why = std::move(message);
        return nullptr;
    };
    if (!SplitScriptPath(path, parts, problem)) return fail(problem);
    int shown = 0;
    GameObject* cur = Pick(World::Instance().RootObjects(), parts[0], shown);
    if (!cur && parts[0].index < 0) cur = GameObject::Find(parts[0].name);  // a named object below the roots
    if (!cur) return fail(fmt::format("no active object \"{}\" for {}", PartText(parts[0]), path));
    std::string walked = PartText(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        std::vector<GameObject*> kids;
        for (Transform* t : cur->transform()->children()) kids.push_back(t->gameObject());
        GameObject* next = Pick(kids, parts[i], shown);
        if (!next) {
            if (parts[i].index < 0) return fail(fmt::format("{}: there is no \"{}\" under {}", path, parts[i].name, walked));
            std::string what = shown == 1 ? "child" : "children";
            if (!parts[i].name.empty()) what += " named " + parts[i].name;
            // Reached only for a part with an index, so `shown` holds the number of candidates:
            // with two shown children, asking for [2] fails because indices start at 0.
            return fail(fmt::format("{}: {} shows {} {}, so there is no [{}]", path, walked, shown, what, parts[i].index));
        }
        walked += "/" + PartText(parts[i]);
        cur = next;
    }
    // activeInHierarchy also covers the ancestors, so this one test catches a hidden object
    // anywhere along the path.
    if (!Usable(cur)) return fail(fmt::format("{} is not active", path));
    return cur;
}

// Turns a path into a screen point: the middle of the rectangle for UI objects, the projected
// position for others. `found` is set as soon as the object is known, so it can be filled even
// when a later check returns false.
bool InputScriptPlayer::ResolvePath(const std::string& path, Vector2& screen, std::string& why, GameObject** found) {
    GameObject* go = FindPath(path, &why);
    if (!go) return false;
    if (found) *found = go;
    if (auto* rt = go->GetComponent<RectTransform>()) {
        Canvas::ForceUpdateCanvases();  // a panel shown this frame has not been laid out yet
        Vector3 c[4];
        rt->GetWorldCorners(c);
        screen = Canvas::WorldToScreen((c[0] + c[2]) * 0.5f);
    } else {
        Camera* cam = Camera::main();
        if (!cam) {
            why = path + " is a world object and there is no main camera to see it";
            return false;
        }
        Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
        // A point behind the camera can still project to plausible x and y values, so depth is
        // tested before they are used.
        if (p.z <= 0) {
            why = path + " is behind the camera";
            return false;
        }
        screen = {p.x, p.y};
    }
    const IRenderBackend& b = Graphics::Backend();
    // The edges themselves count as on the screen: x equal to Width() passes.
    if (screen.x < 0 || screen.y < 0 || screen.x > b.Width() || screen.y > b.Height()) {
        why = fmt::format("{} lies off the screen, at {:.0f} {:.0f}", path, screen.x, screen.y);
        return false;
    }
    return true;
}

// On failure this has already called Fail, so callers only need to return status_. Positions given
// as numbers are taken as they are, without the screen bounds or cover checks that paths get.
bool InputScriptPlayer::Resolve(const ScriptPlace& place, Vector2& screen, bool pressing) {
    if (!place.isPath) {
        screen = place.position;
        return true;
    }
    std::string why;
    GameObject* target = nullptr;
    if (!ResolvePath(place.path, screen, why, &target)) {
        Fail(why);
        return false;
    }
    // A finger pressed on a covered button presses the cover instead; so does the script, but it
    // says so, since a test that silently taps a mask is a puzzle to whoever reads its failure.
    if (pressing) {
        GameObject* hit = EventSystem::Current().RaycastTop(screen).gameObject.Get();
        // A hit on a descendant of the target, such as a label inside a button, counts as hitting
        // the target.
        if (hit != target && !(hit && hit->transform()->IsChildOf(target->transform())))
            Log::Warning(ScriptError{script_.file, currentLine(),
                                     fmt::format("{} is under {} there; the press lands on that", place.path,
                                                 hit ? PathOf(hit) : std::string("nothing"))}
                             .ToString());
    }
    return true;
}

void InputScriptPlayer::Push(PointerEvent::Type type, Vector2 at) {
    PointerEvent e;
    e.type = type;
    e.position = at;
    e.pointerId = 0;  // the mouse and the first finger: scripts play the one pointer
    Input::Push(e);
    // Remembered for a Release step without a place, which lifts the pointer where it last was.
    pointer_ = at;
}

InputScriptPlayer::Status InputScriptPlayer::Fail(const std::string& message) {
    status_ = Status::Failed;
    // The line comes from index_, so Fail has to be called before Next moves past the step at
    // fault.
    failure_ = ScriptError{script_.file, currentLine(), message}.ToString();
    return status_;
}

void InputScriptPlayer::Next() {
    ++index_;
    // Steps rely on starting at frame 0: Tap and Drag send their Down event only then, and waits
    // count from it.
    frame_ = 0;
}

// Returning ends the frame, while `continue` goes on to the next step within the same call. The
// last event therefore still returns Running, and Finished comes from the following call. Once
// finished or failed, further calls send nothing and return the same status.
InputScriptPlayer::Status InputScriptPlayer::Feed() {
    using Kind = ScriptStep::Kind;
    constexpr auto kDown = PointerEvent::Type::Down;
    constexpr auto kMove = PointerEvent::Type::Move;
    constexpr auto kUp = PointerEvent::Type::Up;
    // Each event takes a frame of its own, as a finger's would; waits that already hold take none.
    while (status_ == Status::Running) {
        if (index_ >= script_.steps.size()) {
            status_ = Status::Finished;
            break;
        }
        const ScriptStep& s = script_.steps[index_];
        Vector2 at;
        switch (s.kind) {
            case Kind::Tap:
                if (frame_ == 0) {
                    if (!Resolve(s.at, at, true)) return status_;
                    // The Up event reuses this point instead of resolving the path again, since
                    // the press may have moved or hidden the target.
                    from_ = at;
                    Push(kDown, at);
                    ++frame_;
                } else {
                    Push(kUp, from_);
                    Next();
                }
                return status_;
            case Kind::Press:
            case Kind::Move:
                if (!Resolve(s.at, at, s.kind == Kind::Press)) return status_;
                // Press and Move send one event each and leave the pointer as it is, so a held
                // drag can be written as Press, some Moves and a Release.
                Push(s.kind == Kind::Press ? kDown : kMove, at);
                Next();
                return status_;
            case Kind::Release:
                if (s.hasPlace && !Resolve(s.at, at, false)) return status_;
                Push(kUp, s.hasPlace ? at : pointer_);
                Next();
                return status_;
            case Kind::Drag:
                if (frame_ == 0) {
                    // Both ends are found as the finger goes down: the hand may rearrange itself
                    // once a card is lifted, but the finger already knows where it is going.
                    if (!Resolve(s.at, from_, true) || !Resolve(s.to, to_, false)) return status_;
                    Push(kDown, from_);
                } else if (frame_ <= s.frames) {
                    // frame_ is at least 1 here and no more than s.frames, so the divisor is not
                    // zero. With 4 frames t runs 0.25, 0.5, 0.75, 1, and the Up follows in a call
                    // of its own: six calls in all.
                    float t = static_cast<float>(frame_) / static_cast<float>(s.frames);
                    Push(kMove, from_ + (to_ - from_) * t);
                } else {
                    Push(kUp, to_);
                    Next();
                    return status_;
                }
                ++frame_;
                return status_;
            case Kind::Back:
                BackKey::Press();
                Next();
                return status_;
            case Kind::Wait:
                // A wait of 3 uses up three calls, and the next step runs in the fourth; a wait of
                // 0 uses none.
                if (frame_ >= s.frames) {
                    Next();
                    continue;
                }
                ++frame_;
                return status_;
            case Kind::WaitUntil: {
                auto it = conditions_.find(s.condition);
                // Repeats the lookup that Validate makes, so a script played without validation
                // fails with a message instead of dereferencing the end iterator. A condition
                // without a Holds function fails here too.
                if (it == conditions_.end() || !it->second.Holds)
                    return Fail(fmt::format("wait-until: unknown condition \"{}\"", s.condition));
                std::string seen;
                if (it->second.Holds(s.argument, seen)) {
                    Next();
                    continue;
                }
                // The limit is tested after the condition, so with 10 frames it is polled eleven
                // times and may still hold on the last. With 0 frames it must hold at once.
                if (frame_ >= s.frames)
                    return Fail(fmt::format("waited {} frames for {} {}{}", s.frames, s.condition, s.argument,
                                            seen.empty() ? "" : "; " + seen));
                ++frame_;
                return status_;
            }
        }
    }
    return status_;
}

}  // namespace quill
