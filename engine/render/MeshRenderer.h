#pragma once
// Draws a mesh with a material, flat-shaded by face normal, back faces culled.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace quill {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh;

    /// The material as set, possibly shared with other renderers; null draws plain white.
    Material* sharedMaterial() const { return shared_; }
    void SetSharedMaterial(Material* m) { shared_ = m; }
    /// This renderer's own copy of its material, made from the shared one on first use after
    /// each SetSharedMaterial; changing it changes this renderer only. Copies live as long as
    /// the renderer, so a material remembered earlier stays valid.
    Material* material();

    /// The material's colour; setting it goes through material(), so shared ones stay as they are.
    Color GetColor() const override;
    void SetColor(Color c) override;

    void Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) override;
    const char* TypeName() const override { return "MeshRenderer"; }
    /// "mesh" (see Mesh::FromContent), "material" (a resource path of a Material asset, or the
    /// material's fields inline), "sortingOrder".
    void Deserialize(const ContentReader& r) override;

private:
    Material* shared_ = nullptr;
    Material* instance_ = nullptr;
    std::vector<std::unique_ptr<Material>> owned_;
    struct Tri {
        int index;
        float depth;
        Vector3 normal;
    };
    std::vector<Vector3> view_;
    std::vector<Tri> tris_;
    // The culling sphere of the mesh last drawn; meshes are immutable, so it holds while the
    // renderer keeps the same one.
    std::shared_ptr<const Mesh> boundsOf_;
    Vector3 boundsCentre_;
    float boundsRadius_ = 0;
};

}  // namespace quill
