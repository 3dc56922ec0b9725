/*
 * Registers Template and Transform in the shared registry itself and leaves the rest to one
 * function per engine area; content can name these two types only after it has run.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"

namespace quill {

void RegisterEngineTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterAsset<Template>("Template");
    r.RegisterComponent<Transform>("Transform");
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterUITypes();
}

}  // namespace quill
