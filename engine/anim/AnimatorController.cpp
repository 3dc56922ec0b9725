/*
 * Reads a state machine from content and resolves its names to indices, so transitions need no
 * string lookups during play. The order matters: parameters and states are read before the
 * transitions that refer to them. A parameter or state without a name, or a transition that
 * doesn't hold up, is reported and left out while reading goes on, and the result is false if the
 * problem count grew.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/ClipField.h"
#include "engine/assets/ContentReader.h"

namespace quill {

// With duplicate names the first wins. The -1 for "not found" differs from kAnyState (-2), which
// Deserialize relies on when it checks `from`.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::Deserialize(const ContentReader& r) {
    const int before = r.context()->problems;
    parameters.clear();
    states.clear();
    transitions.clear();
    // Cleared after the states, whose clip pointers may refer to clips owned by this list.
    inlineClips_.clear();

    for (const ContentReader& pr : r.Children("parameters")) {
        Parameter p;
        p.name = pr.GetString("name");
        if (p.name.empty()) {
            pr.Problem("name", pr.Shown("name"), "the parameter's name");
            continue;
        }
        // The numbers must match ParamType's order, as they are cast straight to it.
        p.type = static_cast<ParamType>(pr.GetEnum("type", static_cast<int>(ParamType::Bool),
                                                   {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}}));
        if (p.type == ParamType::Bool || p.type == ParamType::Trigger)
            p.defaultValue = pr.GetBool("default") ? 1.0f : 0.0f;
        else
            p.defaultValue = pr.GetFloat("default");
        parameters.push_back(std::move(p));
    }

    for (const ContentReader& sr : r.Children("states")) {
        State s;
        s.name = sr.GetString("name");
        if (s.name.empty()) {
            sr.Problem("name", sr.Shown("name"), "the state's name");
            continue;
        }
        s.speed = sr.GetFloat("speed", 1);
        s.clip = ReadClipField(sr, "clip", inlineClips_);
        states.push_back(std::move(s));
    }
    // Without states there is nothing for a transition to name, so the list stays empty;
    // Animator::Tick tests for an empty state list before using one.
    if (states.empty()) {
        r.Problem("states", r.Shown("states"), "at least one state");
        return false;
    }
    // The first state is the default, and stays so when the given name is unknown.
    defaultState = 0;
    if (r.Has("defaultState")) {
        std::string d = r.GetString("defaultState");
        int i = FindState(d);
        if (i < 0)
            r.Problem("defaultState", Quoted(d), "the name of one of the states");
        else
            defaultState = i;
    }

    // Collected apart so that Any State entries can go first; each group keeps its file order, and
    // that is the order in which Animator tries them.
    std::vector<Transition> fromAny, fromState;
    for (const ContentReader& tr : r.Children("transitions")) {
        Transition t;
        std::string from = tr.GetString("from"), to = tr.GetString("to");
        t.from = from == "Any State" ? kAnyState : FindState(from);
        t.to = FindState(to);
        if (t.from == -1) {
            tr.Problem("from", Quoted(from), "the name of a state or \"Any State\"");
            continue;
        }
        if (t.to < 0) {
            tr.Problem("to", Quoted(to), "the name of a state");
            continue;
        }
        t.hasExitTime = tr.Has("exitTime");
        t.exitTime = tr.GetFloat("exitTime", 1);
        t.canTransitionToSelf = tr.GetBool("canTransitionToSelf", false);
        bool ok = true;
        for (const ContentReader& cr : tr.Children("conditions")) {
            Condition c;
            std::string param = cr.GetString("param");
            c.param = FindParameter(param);
            if (c.param < 0) {
                cr.Problem("param", Quoted(param), "the name of a declared parameter");
                ok = false;
                continue;
            }
            c.mode = static_cast<Mode>(cr.GetEnum(
                "mode", static_cast<int>(Mode::If),
                {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}}));
            c.threshold = cr.GetFloat("threshold");
            ParamType pt = parameters[c.param].type;
            bool flag = pt == ParamType::Bool || pt == ParamType::Trigger;
            bool flagMode = c.mode == Mode::If || c.mode == Mode::IfNot;
            // Flags take If or IfNot, numbers take the comparisons, and a trigger takes only If. A
            // bool with Greater gives flag true and flagMode false, so it is reported.
            if (flag != flagMode || (pt == ParamType::Trigger && c.mode != Mode::If)) {
                cr.Problem("mode", Quoted(cr.GetString("mode", "If")),
                           pt == ParamType::Trigger ? "If for a trigger"
                           : flag                   ? "If or IfNot for a bool"
                                                    : "Greater, Less, Equals or NotEqual for a number");
                ok = false;
                continue;
            }
            t.conditions.push_back(c);
        }
        // One bad condition drops the whole transition, since keeping the rest would let it pass
        // more easily than written.
        if (!ok) continue;
        // With neither a condition nor an exit time, nothing would hold the transition back and it
        // would pass whenever it was tried.
        if (t.conditions.empty() && !t.hasExitTime) {
            tr.Problem("conditions", "[]", "at least one condition, or an exitTime");
            continue;
        }
        (t.from == kAnyState ? fromAny : fromState).push_back(std::move(t));
    }
    transitions = std::move(fromAny);
    for (auto& t : fromState) transitions.push_back(std::move(t));
    return r.context()->problems == before;
}

}  // namespace quill
