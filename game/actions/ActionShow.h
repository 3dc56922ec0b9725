#pragma once
// What an action looks like once its method has done its work. The acting unit hands the
// presentation its show object, animator, cell, rotation and the cells reached, and waits the
// seconds the presentation returns; that wait paces the action sequence.
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "game/actions/ActionMethod.h"
#include "game/foundations/Enums.h"

namespace quill {
class Animator;
class GameObject;
class PlayableDirector;
class Template;
class TimelineAsset;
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

protected:
    /// Puts the show object on `position`, turned to `rotation` unless `isNoRotation`.
    static void Place(quill::GameObject* showObj, quill::Vector3 position, bool isNoRotation,
                      quill::Quaternion rotation);
    /// The show object's timeline player; null (said once per asset) when the effect has none.
    quill::PlayableDirector* Director(quill::GameObject* showObj) const;
    /// Plays the show object's timeline once to its end and fires the unit's trigger; the wait
    /// is the timeline's length, or the default when the effect has no timeline.
    float Play(quill::GameObject* showObj, quill::Animator* showerAm) const;
    void FireTrigger(quill::Animator* showerAm) const;
    /// Audio follows the sound setting each time, both ways: a player who turns sound back on
    /// hears every effect again, however often it was played muted.
    static void FollowSoundSetting(quill::PlayableDirector* director);

private:
    mutable bool warned_ = false;
};
