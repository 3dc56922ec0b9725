/*
 * Turns clip content into sorted curves and events, then answers three questions about them: which
 * clip time a play time maps to, what pose that time gives, and which events a stretch of play
 * passes. Deserialize drops curves without keys and sorts the rest, and the sampling code counts
 * on both. Play time is a double that keeps growing across loops; Sample takes clip time, so
 * callers pass it through LocalTime, while ForEachEvent takes raw play time and unrolls the loops
 * itself.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipField.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/IColorTarget.h"

namespace quill {

namespace {
// The clock's margin: an event at 0.2 s fires on the frame whose time reaches 0.2 s.
constexpr double kEps = Time::kTolerance;

bool PropertyFromName(const std::string& n, AnimationClip::Property& out) {
    using P = AnimationClip::Property;
    static const std::pair<const char*, P> names[] = {
        {"localPosition", P::LocalPosition},
        {"localScale", P::LocalScale},
        {"localEulerAngles", P::LocalEulerAngles},
        {"color", P::Color},
        {"alpha", P::Alpha},
        {"active", P::Active},
    };
    for (auto& [name, p] : names)
        if (n == name) {
            out = p;
            return true;
        }
    return false;
}

// Components the property doesn't use stay 0: an alpha key of 0.5 becomes {0.5, 0, 0, 0}, so
// Evaluate can blend all four without knowing the property. A key lacking its time or value is
// reported and rejected.
bool ReadKey(const ContentReader& k, AnimationClip::Property p, AnimationClip::Key& key) {
    using P = AnimationClip::Property;
    if (!k.Has("t")) {
        k.Problem("t", "(missing)", "the key's time in seconds");
        return false;
    }
    if (!k.Has("v")) {
        k.Problem("v", "(missing)", "the key's value");
        return false;
    }
    key.time = k.GetFloat("t");
    switch (p) {
        case P::LocalPosition:
        case P::LocalScale:
        case P::LocalEulerAngles: {
            Vector3 v = k.GetVector3("v");
            key.v[0] = v.x, key.v[1] = v.y, key.v[2] = v.z;
            break;
        }
        case P::Color: {
            Color c = k.GetColor("v");
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
            break;
        }
        case P::Alpha:
            key.v[0] = k.GetFloat("v");
            break;
        case P::Active:
            key.v[0] = k.GetBool("v") ? 1.0f : 0.0f;
            break;
    }
    return true;
}

// The first target in component order wins, but one already marked for destruction is passed over,
// so a replacement added after it gets the colour.
IColorTarget* ColorTargetOf(GameObject* go) {
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<IColorTarget*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
}

void Evaluate(const AnimationClip::Curve& c, float t, float out[4]) {
    const auto& keys = c.keys;
    if (t <= keys.front().time || keys.size() == 1) {
        std::copy(keys.front().v, keys.front().v + 4, out);
        return;
    }
    if (t >= keys.back().time) {
        std::copy(keys.back().v, keys.back().v + 4, out);
        return;
    }
    // The checks above leave `t` strictly between the first and last key times, so `next` is
    // neither begin nor end. Keys sharing a time make a jump: upper_bound steps past them all and
    // `a` is the last one.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const AnimationClip::Key& k) { return x < k.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    if (c.property == AnimationClip::Property::Active) {  // a switch holds until the next key
        std::copy(a.v, a.v + 4, out);
        return;
    }
    float span = b.time - a.time;
    float f = span > 0 ? EaseValue(c.ease, (t - a.time) / span) : 1.0f;
    // With linear ease, keys of 0 at 0 s and 0.3 at 0.25 s give f = 0.5 and a value of 0.15 at
    // 0.125 s. When f is exactly 1 the key is copied, which avoids rounding.
    for (int i = 0; i < 4; ++i) out[i] = f == 1 ? b.v[i] : a.v[i] + (b.v[i] - a.v[i]) * f;
}
}  // namespace

bool AnimationClip::Deserialize(const ContentReader& r) {
    // Compared with the count at the end, so one bad entry makes the result false even though the
    // good entries are kept.
    const int before = r.context()->problems;
    loop = r.GetBool("loop", false);
    float last = 0;
    curves.clear();
    events.clear();
    for (const ContentReader& cr : r.Children("curves")) {
        Curve c;
        c.path = cr.GetString("path");
        std::string prop = cr.GetString("property");
        if (!PropertyFromName(prop, c.property)) {
            cr.Problem("property", Quoted(prop),
                       "one of localPosition, localScale, localEulerAngles, color, alpha, active");
            continue;
        }
        if (cr.Has("ease")) {
            std::string e = cr.GetString("ease");
            if (!EaseFromName(e, c.ease)) cr.Problem("ease", Quoted(e), "one of " + EaseNames());
        }
        for (const ContentReader& k : cr.Children("keys")) {
            Key key;
            if (ReadKey(k, c.property, key)) c.keys.push_back(key);
        }
        if (c.keys.empty()) {
            cr.Problem("keys", "[]", "at least one key {\"t\": seconds, \"v\": value}");
            continue;
        }
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        last = std::max(last, c.keys.back().time);
        curves.push_back(std::move(c));
    }
    for (const ContentReader& er : r.Children("events")) {
        AnimationEvent e;
        e.time = er.GetFloat("time");
        e.name = er.GetString("name");
        e.param = er.GetString("param");
        if (e.name.empty()) {
            er.Problem("name", er.Shown("name"), "the event's name");
            continue;
        }
        last = std::max(last, e.time);
        events.push_back(std::move(e));
    }
    // Stable, so events with equal times fire in file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Without a "length" the clip ends at its latest key or event: keys up to 0.25 s and an event
    // at 0.4 s give 0.4 s.
    length = r.Has("length") ? r.GetFloat("length") : last;
    if (length < 0) r.Problem("length", std::to_string(length), "a length of 0 seconds or more");
    return r.context()->problems == before;
}

float AnimationClip::LocalTime(double t) const {
    if (length <= 0 || t <= 0) return 0;
    // Length 0.5 and t = 1.2 give 0.2 here, and 0.5 when not looping. At exactly 0.5 a loop is
    // already back at 0.
    if (loop) return static_cast<float>(std::fmod(t, static_cast<double>(length)));
    return static_cast<float>(std::min(t, static_cast<double>(length)));
}

void AnimationClip::Sample(GameObject* root, float t) const {
    if (!root) return;
    for (const Curve& c : curves) {
        GameObject* go = root;
        if (!c.path.empty()) {
            Transform* tr = root->transform()->Find(c.path);
            if (!tr) continue;
            go = tr->gameObject();
        }
        float v[4];
        Evaluate(c, t, v);
        Transform* tr = go->transform();
        switch (c.property) {
            case Property::LocalPosition:
                tr->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case Property::LocalScale:
                tr->SetLocalScale({v[0], v[1], v[2]});
                break;
            case Property::LocalEulerAngles:
                tr->SetLocalEulerAngles({v[0], v[1], v[2]});
                break;
            case Property::Color:
                if (auto* ct = ColorTargetOf(go)) ct->SetColor({v[0], v[1], v[2], v[3]});
                break;
            case Property::Alpha:
                if (auto* ct = ColorTargetOf(go)) {
                    // Reads the colour back so that only alpha changes; a colour curve later in
                    // the list would overwrite this alpha with its own.
                    Color col = ct->GetColor();
                    col.a = v[0];
                    ct->SetColor(col);
                }
                break;
            case Property::Active:
                go->SetActive(v[0] != 0);
                break;
        }
    }
}

void AnimationClip::ForEachEvent(double from, double to,
                                 const std::function<void(const AnimationEvent&)>& fn) const {
    if (events.empty() || !(to > from)) return;
    auto fire = [&](double base) {
        for (const AnimationEvent& e : events) {
            // The mark sits a margin before the event's time. The range excludes `from` and
            // includes `to`, so when calls follow on from each other a mark on the border fires
            // once.
            double mark = base + e.time - kEps;
            if (mark > from && mark <= to) fn(e);
        }
    };
    if (!loop || length <= 0) {
        fire(0);
        return;
    }
    const double L = length;
    long first = from < 0 ? 0 : static_cast<long>(std::floor(from / L));
    // The margin matters here too: an event at time 0 of the next loop has its mark just before
    // the boundary, so that loop must be counted slightly early or the event would be missed.
    long last = static_cast<long>(std::floor((to + kEps) / L));
    // A frame longer than many loops still fires each event at most a bounded number of times.
    if (last - first > 64) first = last - 64;
    for (long c = first; c <= last; ++c) fire(static_cast<double>(c) * L);
}

}  // namespace quill
