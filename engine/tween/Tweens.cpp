/*
 * Builds each tween as a record in the shared TweenManager and hands back a light handle holding
 * only the record's id. The property tweens go through Make, which stores two closures: one reads
 * the start value when the tween begins, the other writes the value for a given eased progress.
 * The pair shares a heap cell for the start value, so apply depends on begin having run first.
 * Shakes also plan their list of offsets when they are made. A null transform or colour target, or
 * an empty getter or setter, yields an empty handle and no record.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/TweenManager.h"

namespace quill {

// Make reads this afresh on each call as its default argument, so a change affects tweens made
// later and leaves existing ones alone.
Ease Tweens::defaultEase = Ease::OutQuad;

namespace {
// At e == 1 the end value itself, not a + (b - a) * 1, which can miss it by a rounding step.
float LerpTo(float a, float b, float e) {
    // The test is for exactly 1, so progress past 1 still extrapolates: from 0 to 10 at e = 1.1
    // gives 11.
    return e == 1 ? b : a + (b - a) * e;
}
Vector3 LerpTo(Vector3 a, Vector3 b, float e) {
    return e == 1 ? b : a + (b - a) * e;
}
Color LerpTo(Color a, Color b, float e) {
    return e == 1 ? b : Color::Lerp(a, b, e);
}

// Registers a tween that is not a sequence and fills in its timing and closures. A null target
// leaves the tween tied to no object.
Tween Make(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply,
           Ease ease = Tweens::defaultEase) {
    TweenRecord* r = TweenManager::Get().Create(false, target);
    // Negative and NaN durations both fail the comparison and become 0.
    r->duration = duration > 0 ? duration : 0;
    r->ease = ease;
    r->begin = std::move(begin);
    r->apply = std::move(apply);
    return Tween(r->id);
}

// Bit flags: All is X | Y | Z, and a cleared bit means the axis is left as it is.
enum Axis { X = 1, Y = 2, Z = 4, All = 7 };

// Only the named axes are written; the others are read each frame, so an X tween and a
// Y tween on the same transform both play.
Tween MoveAxes(Transform* t, Vector3 to, float duration, bool local, int axes) {
    if (!t) return {};
    // Shared because begin writes the start value and apply reads it later, long after this
    // function has returned.
    auto from = std::make_shared<Vector3>();
    auto read = [t, local] { return local ? t->localPosition() : t->position(); };
    return Make(
        t, duration, [from, read] { *from = read(); },
        [t, from, to, local, axes, read](float e) {
            Vector3 v = LerpTo(*from, to, e);
            // The single-axis callers pass 0 for the axes they don't name, so those components of
            // v are meaningless until replaced. MoveX to 5 passes {5, 0, 0}; with y at 3, the lerp
            // pulls y towards 0 and this puts 3 back.
            if (axes != All) {
                Vector3 cur = read();
                if (!(axes & X)) v.x = cur.x;
                if (!(axes & Y)) v.y = cur.y;
                if (!(axes & Z)) v.z = cur.z;
            }
            if (local)
                t->SetLocalPosition(v);
            else
                t->SetPosition(v);
        });
}

Tween RotateImpl(Transform* t, Quaternion to, float duration, bool local) {
    if (!t) return {};
    auto from = std::make_shared<Quaternion>();
    return Make(
        t, duration, [t, from, local] { *from = local ? t->localRotation() : t->rotation(); },
        [t, from, to, local](float e) {
            // The end rotation is assigned directly at 1, so no slerp rounding is left in the
            // final pose.
            Quaternion q = e == 1 ? to : Quaternion::Slerp(*from, to, e);
            if (local)
                t->SetLocalRotation(q);
            else
                t->SetRotation(q);
        });
}

// Casts across from the interface to the engine object behind it. The result is null when the
// implementer is not an Object, and the tween then has no target to be found or killed by.
Object* AsObject(IColorTarget* c) {
    return dynamic_cast<Object*>(c);
}

// Offsets of a shake: each turns roughly back from the previous one, shrinking towards the
// end when fading out; the last is zero so the shake ends where it began.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    TweenManager& m = TweenManager::Get();
    // One offset per shake, rounded down: 10 per second over 0.5 s gives 5. The minimum of 2
    // leaves one real shake before the closing zero, even for very short or zero durations.
    int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    // A random turn in degrees, from -randomness to +randomness.
    auto spread = [&] { return (m.Random01() * 2 - 1) * randomness; };
    // With no z strength the directions stay in the xy plane, so no part of a shake is lost to an
    // axis that is scaled to 0.
    const bool planar = strength.z == 0;
    std::vector<Vector3> out(n);
    float angle = m.Random01() * 360;
    Vector3 dir;
    if (planar) {
        dir = {std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad), 0};
    } else {
        // A uniform height z with a uniform angle around it spreads directions evenly over the
        // unit sphere; rr is the radius of the circle at that height.
        float z = m.Random01() * 2 - 1, phi = m.Random01() * 2 * Mathf::PI, rr = std::sqrt(1 - z * z);
        dir = {rr * std::cos(phi), rr * std::sin(phi), z};
    }
    for (int i = 0; i < n - 1; ++i) {
        // With n = 5 the four real shakes get 1, 0.8, 0.6 and 0.4 of the strength, and the fifth
        // entry is the zero set after the loop.
        float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        out[i] = Vector3::Scale(dir, strength) * fade;
        if (planar) {
            // Half a turn plus the spread: randomness 0 swings straight back and forth, 90 lands
            // anywhere from 90 to 270 degrees on.
            angle += 180 + spread();
            dir = {std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad), 0};
        } else {
            // A random axis at right angles to dir. The cross product nearly vanishes when the
            // random vector is close to zero or parallel to dir, so up is tried next, and right
            // serves when dir itself runs along up. Normalizing a vanishing axis would give no
            // usable rotation.
            Vector3 axis =
                Vector3::Cross(dir, {m.Random01() - 0.5f, m.Random01() - 0.5f, m.Random01() - 0.5f});
            if (axis.SqrMagnitude() < 1e-8f) axis = Vector3::Cross(dir, Vector3::up());
            if (axis.SqrMagnitude() < 1e-8f) axis = Vector3::right();
            // Reverses the direction, then tilts it by the spread. Renormalizing stops rounding
            // from building up over many shakes.
            dir = (Quaternion::AngleAxis(spread(), axis.Normalized()) * -dir).Normalized();
        }
    }
    out[n - 1] = Vector3::zero();
    return out;
}
}  // namespace

Tween Tweens::Move(Transform* t, Vector3 to, float d) {
    return MoveAxes(t, to, d, false, All);
}
Tween Tweens::MoveX(Transform* t, float to, float d) {
    return MoveAxes(t, {to, 0, 0}, d, false, X);
}
Tween Tweens::MoveY(Transform* t, float to, float d) {
    return MoveAxes(t, {0, to, 0}, d, false, Y);
}
Tween Tweens::MoveZ(Transform* t, float to, float d) {
    return MoveAxes(t, {0, 0, to}, d, false, Z);
}
Tween Tweens::MoveLocal(Transform* t, Vector3 to, float d) {
    return MoveAxes(t, to, d, true, All);
}
Tween Tweens::MoveLocalX(Transform* t, float to, float d) {
    return MoveAxes(t, {to, 0, 0}, d, true, X);
}
Tween Tweens::MoveLocalY(Transform* t, float to, float d) {
    return MoveAxes(t, {0, to, 0}, d, true, Y);
}
Tween Tweens::MoveLocalZ(Transform* t, float to, float d) {
    return MoveAxes(t, {0, 0, to}, d, true, Z);
}

Tween Tweens::Scale(Transform* t, Vector3 to, float d) {
    if (!t) return {};
    auto from = std::make_shared<Vector3>();
    return Make(
        t, d, [t, from] { *from = t->localScale(); },
        [t, from, to](float e) { t->SetLocalScale(LerpTo(*from, to, e)); });
}
Tween Tweens::Scale(Transform* t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}

Tween Tweens::Rotate(Transform* t, Quaternion to, float d) {
    return RotateImpl(t, to, d, false);
}
Tween Tweens::RotateLocal(Transform* t, Quaternion to, float d) {
    return RotateImpl(t, to, d, true);
}

Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    if (!t) return {};
    // The offsets are drawn once, here, so replaying the tween repeats the same shake, while the
    // origin waits for the start.
    auto offsets = std::make_shared<std::vector<Vector3>>(
        ShakeOffsets(duration, strength, vibrato, randomness, fadeOut));
    auto origin = std::make_shared<Vector3>();
    return Make(
        t, duration, [t, origin] { *origin = t->localPosition(); },
        [t, origin, offsets, snapping](float e) {
            // Lands on the stored origin itself, unrounded even with snapping.
            if (e >= 1) {
                t->SetLocalPosition(*origin);
                return;
            }
            const auto& o = *offsets;
            // Progress is spread evenly over the offsets. With 5 of them, e = 0.5 gives pos 2.5,
            // so k = 2 and f = 0.5: halfway from o[1] to o[2]. The first segment starts from zero,
            // which avoids a jump away from the origin.
            float pos = std::max(0.0f, e) * static_cast<float>(o.size());
            size_t k = std::min(o.size() - 1, static_cast<size_t>(pos));
            float f = pos - static_cast<float>(k);
            Vector3 a = k == 0 ? Vector3::zero() : o[k - 1];
            Vector3 v = *origin + Vector3::Lerp(a, o[k], f);
            // Rounds the resulting position rather than the offset, so a fractional origin is
            // snapped too while the shake runs.
            if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
            t->SetLocalPosition(v);
        },
        Ease::Linear);
}

Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping,
                         fadeOut);
}

Tween Tweens::Fade(IColorTarget* target, float alpha, float d) {
    if (!target) return {};
    auto from = std::make_shared<float>();
    return Make(
        AsObject(target), d, [target, from] { *from = target->GetColor().a; },
        [target, from, alpha](float e) {
            Color c = target->GetColor();
            c.a = LerpTo(*from, alpha, e);
            target->SetColor(c);
        });
}

Tween Tweens::ColorTo(IColorTarget* target, Color to, float d) {
    if (!target) return {};
    auto from = std::make_shared<Color>();
    return Make(
        AsObject(target), d, [target, from] { *from = target->GetColor(); },
        [target, from, to](float e) { target->SetColor(LerpTo(*from, to, e)); });
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    // Calling an empty std::function throws, so both are checked before a record exists.
    if (!getter || !setter) return {};
    auto from = std::make_shared<float>();
    return Make(
        nullptr, d, [getter, from] { *from = getter(); },
        [setter, from, to](float e) { setter(LerpTo(*from, to, e)); });
}

Tween Tweens::ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                        float d) {
    if (!getter || !setter) return {};
    auto from = std::make_shared<Vector3>();
    return Make(
        nullptr, d, [getter, from] { *from = getter(); },
        [setter, from, to](float e) { setter(LerpTo(*from, to, e)); });
}

Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float d) {
    if (!getter || !setter) return {};
    auto from = std::make_shared<Color>();
    return Make(
        nullptr, d, [getter, from] { *from = getter(); },
        [setter, from, to](float e) { setter(LerpTo(*from, to, e)); });
}

Sequence Tweens::NewSequence() {
    TweenRecord* r = TweenManager::Get().Create(true, nullptr);
    // Children made here carry their own ease; Linear keeps defaultEase from bending the
    // sequence's time as well.
    r->ease = Ease::Linear;
    return Sequence(r->id);
}

int Tweens::Kill(const Object* target, bool complete) {
    return TweenManager::Get().KillTarget(target, complete);
}
int Tweens::Complete(const Object* target) {
    return TweenManager::Get().CompleteTarget(target);
}
bool Tweens::IsTweening(const Object* target) {
    return TweenManager::Get().IsTweening(target);
}
void Tweens::KillAll() {
    TweenManager::Get().KillAll();
}
int Tweens::ActiveCount() {
    return TweenManager::Get().ActiveCount();
}

}  // namespace quill
