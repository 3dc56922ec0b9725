#pragma once
// Making tweens. Every tween starts on the frame after it is made, reads its start value when
// it starts (after any delay), and is ticked by the frame loop on scaled time unless told
// otherwise. Tweens on a transform or colour target die with that component.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace quill {

class IColorTarget;
class Object;
class Transform;

class Tweens {
public:
    // Position: world or local, all axes or one.
    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween MoveLocal(Transform* t, Vector3 to, float duration);
    static Tween MoveLocalX(Transform* t, float to, float duration);
    static Tween MoveLocalY(Transform* t, float to, float duration);
    static Tween MoveLocalZ(Transform* t, float to, float duration);
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    /// World rotation, by spherical interpolation from the rotation at the start.
    static Tween Rotate(Transform* t, Quaternion to, float duration);
    static Tween RotateLocal(Transform* t, Quaternion to, float duration);

    /// Shakes the local position around where it was at the start and ends exactly there.
    /// `vibrato` is shakes per second, `randomness` (0..180 degrees) how far each shake may
    /// turn from straight back, `snapping` rounds to whole units, `fadeOut` shrinks the shakes.
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);

    /// Alpha only; the colour's other channels are read each frame and kept.
    static Tween Fade(IColorTarget* target, float alpha, float duration);
    static Tween ColorTo(IColorTarget* target, Color to, float duration);

    /// Any value through a getter and a setter. Give it a target with SetTarget when the
    /// setter reaches into an object that may be destroyed.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                           float duration);
    static Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                         float duration);

    /// An empty sequence to fill with Append, Join, Insert and the rest.
    static Sequence NewSequence();

    /// Kills every tween on `target` (with `complete`, jumps each to its end first). Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    /// True while a tween on `target` is active and not paused.
    static bool IsTweening(const Object* target);
    static void KillAll();
    /// Tweens playing on their own (sequences count once).
    static int ActiveCount();

    /// Ease of new tweens; the usual default of tween libraries is OutQuad.
    static Ease defaultEase;
};

}  // namespace quill
