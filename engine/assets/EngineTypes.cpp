#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace quill {

void RegisterEngineTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterAsset<Template>("Template");
    r.RegisterComponent<Transform>("Transform");
}

}  // namespace quill
