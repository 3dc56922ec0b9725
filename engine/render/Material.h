#pragma once
// How a surface looks: a colour, an optional texture from the content folder, and whether it
// is lit. A material asset (type "Material") is shared by every renderer that names it; a
// renderer that needs its own colour makes an instance (MeshRenderer::material()).
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace quill {

class Material : public Asset {
public:
    Color color = Color::white();
    std::string texture;     // content path of an image; empty for a plain colour
    bool lit = true;         // flat shading by face normal
    bool twoSided = false;   // draw back faces too

    const char* TypeName() const override { return "Material"; }
    bool Deserialize(const ContentReader& r) override;
    /// Reads the fields over the current values (inline materials in a renderer entry).
    void ReadFields(const ContentReader& r);
    std::unique_ptr<Material> Clone() const;
    /// The texture in `backend`, 0 without one (the backend caches loads by path).
    TextureId Texture(IRenderBackend& backend) const {
        return texture.empty() ? 0 : backend.LoadTexture(texture);
    }
};

}  // namespace quill
