/*
 * Ties type names to the classes they create, in the one shared TypeRegistry.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace quill {

void RegisterRenderTypes() {
    auto& r = TypeRegistry::Instance();
    // Material goes in as an asset, the rest as components. For Material, MeshRenderer and
    // LineRenderer the string equals what their TypeName() returns, so change both together.
    r.RegisterAsset<Material>("Material");
    r.RegisterComponent<Camera>("Camera");
    r.RegisterComponent<MeshRenderer>("MeshRenderer");
    r.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    r.RegisterComponent<LineRenderer>("LineRenderer");
    r.RegisterComponent<TextMesh>("TextMesh");
}

}  // namespace quill
