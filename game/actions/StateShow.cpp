/*
 * Restarts the timeline on a state's effect object and returns its length, or DefaultWait when
 * there is no object or director.
 */
#include "game/actions/StateShow.h"

#include "engine/anim/PlayableDirector.h"

float StateShow::Show(quill::GameObject* showObj) {
    if (!showObj) return DefaultWait;
    quill::PlayableDirector* director = Director(showObj);
    if (!director) return DefaultWait;
    director->Stop();
    director->wrapMode = quill::PlayableDirector::WrapMode::None;
    FollowSoundSetting(director);
    director->Play();
    return static_cast<float>(director->duration());
}
