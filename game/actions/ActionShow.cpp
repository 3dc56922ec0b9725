/*
 * Loads a presentation asset and provides the steps for showing its effect: placing the show
 * object, finding its timeline player, firing the unit's trigger and matching audio to the sound
 * setting. Play strings the last three together and returns the seconds to wait. The only thing an
 * asset remembers between plays is whether it has already logged a missing timeline.
 */
#include "game/actions/ActionShow.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundations/Debuger.h"
#include "game/persistence/XmlOperation.h"

bool ActionShow::Deserialize(const quill::ContentReader& r) {
    // The context's count may already include earlier problems, so only the change matters: 2
    // becoming 3 during these reads refuses the asset, while 2 staying 2 accepts it.
    const int before = r.context()->problems;
    id = r.GetInt("id", id);
    Description = r.GetString("Description", Description);
    IsNoRotation = r.GetBool("IsNoRotation", IsNoRotation);
    if (r.Has("showPrefab")) showPrefab = r.GetAsset<quill::Template>("showPrefab");
    if (r.Has("Reserve1")) Reserve1 = r.GetAssetRef("Reserve1");
    if (r.Has("Reserve2")) Reserve2 = r.GetAssetRef("Reserve2");
    animatorKey = r.GetString("animatorKey", animatorKey);
    value1 = r.GetFloat("value1", value1);
    return r.context()->problems == before;
}

void ActionShow::Place(quill::GameObject* showObj, quill::Vector3 position, bool isNoRotation,
                       quill::Quaternion rotation) {
    quill::Transform* t = showObj->transform();
    t->SetPosition(position);
    t->SetRotation(isNoRotation ? quill::Quaternion::identity() : rotation);
}

quill::PlayableDirector* ActionShow::Director(quill::GameObject* showObj) const {
    auto* director = showObj->GetComponent<quill::PlayableDirector>();
    // A missing player and a player without a timeline are treated alike; warned_ is mutable so
    // that this const method can log just once.
    if ((!director || !director->playableAsset()) && !warned_) {
        warned_ = true;
        Debuger::LogError("演出 " + path + " 的特效 " + (showPrefab ? showPrefab->path : std::string("?")) +
                          " 没有时间轴,按默认时长等待");
    }
    return director && director->playableAsset() ? director : nullptr;
}

void ActionShow::FireTrigger(quill::Animator* showerAm) const {
    if (showerAm && !animatorKey.empty()) showerAm->SetTrigger(animatorKey);
}

void ActionShow::FollowSoundSetting(quill::PlayableDirector* director) {
    director->SetAudioTracksMuted(!XmlOperation::Sound);
}

float ActionShow::Play(quill::GameObject* showObj, quill::Animator* showerAm) const {
    quill::PlayableDirector* director = Director(showObj);
    // Fired before the timeline check, so the unit still gets its trigger when the effect has
    // nothing to play.
    FireTrigger(showerAm);
    if (!director) return DefaultWait;
    // A cached effect may still be playing (or looping) from its last use: start it over.
    director->Stop();
    // The wait returned below is one timeline length, so the mode is set here instead of being
    // left to the prefab.
    director->wrapMode = quill::PlayableDirector::WrapMode::None;
    FollowSoundSetting(director);
    director->Play();
    return static_cast<float>(director->duration());
}
