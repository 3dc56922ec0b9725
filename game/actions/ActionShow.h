#pragma once
// What an action looks like once its method has done its work. The acting unit hands the
// presentation its show object, animator, cell, rotation and the cells reached, and waits the
// seconds the presentation returns; that wait paces the action sequence.
//
// Until the effects and timelines are played, every presentation waits its default duration.
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "game/actions/ActionMethod.h"
#include "game/foundations/Enums.h"

namespace quill {
class Animator;
class GameObject;
class Template;
}  // namespace quill

class ActionShow : public quill::Asset {
public:
    /// The wait of a presentation that has nothing to play.
    static constexpr float DefaultWait = 1.0f;

    int id = 1000001;
    std::string Description = "演出资产";
    bool IsNoRotation = false;
    const quill::Template* showPrefab = nullptr;  // what the unit instantiates and caches as the show object
    const quill::Asset* Reserve1 = nullptr;       // line attack: the flight timeline
    const quill::Asset* Reserve2 = nullptr;       // line attack: the impact timeline
    std::string animatorKey;
    float value1 = 0;  // line attack: flight speed, world units per second

    const char* TypeName() const override { return "ActionShow"; }
    bool Deserialize(const quill::ContentReader& r) override;
};
