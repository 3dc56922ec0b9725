#pragma once
// Keyed properties of an object tree over time, plus named events. Data, read from content:
//
//   {"type": "AnimationClip", "length": 0.5, "loop": false,
//    "curves": [{"path": "Body", "property": "localPosition", "ease": "OutQuad",
//                "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.25, "v": [0, 0.3, 0]}]}],
//    "events": [{"time": 0.2, "name": "Hit", "param": ""}]}
//
// Properties: localPosition, localScale, localEulerAngles ([x, y, z]), color (a colour, on the
// object's first IColorTarget), alpha (a number, same target), active (true/false, held until
// the next key). Between keys values follow the curve's ease (Linear by default).
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace quill {

class ContentReader;
class GameObject;

struct AnimationEvent {
    std::string name;
    std::string param;
    float time = 0;
};

class AnimationClip : public Asset {
public:
    enum class Property { LocalPosition, LocalScale, LocalEulerAngles, Color, Alpha, Active };
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
    };
    struct Curve {
        std::string path;  // from the animated object; empty for the object itself
        Property property = Property::LocalPosition;
        Ease ease = Ease::Linear;
        std::vector<Key> keys;  // sorted by time
    };

    const char* TypeName() const override { return "AnimationClip"; }
    bool Deserialize(const ContentReader& r) override;

    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    /// Clip time for `t` seconds of play: wrapped when looping, else held in [0, length].
    float LocalTime(double t) const;
    /// Writes every curve's value at clip time `t` onto the tree under `root`.
    void Sample(GameObject* root, float t) const;
    /// Calls `fn` for each event passed while play time goes from `from` (exclusive) to `to`
    /// (inclusive). A `from` below 0 includes events at time 0.
    void ForEachEvent(double from, double to, const std::function<void(const AnimationEvent&)>& fn) const;
};

}  // namespace quill
