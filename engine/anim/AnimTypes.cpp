/*
 * Enters two animation components and three asset types into the shared type registry under the
 * names given here; the timeline asset goes by "Timeline", which differs from its class name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/TypeRegistry.h"

namespace quill {

void RegisterAnimTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterComponent<Animator>("Animator");
    r.RegisterComponent<PlayableDirector>("PlayableDirector");
    r.RegisterAsset<AnimationClip>("AnimationClip");
    r.RegisterAsset<AnimatorController>("AnimatorController");
    r.RegisterAsset<TimelineAsset>("Timeline");
}

}  // namespace quill
