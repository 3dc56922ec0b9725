/*
 * Loads, copies and resolves a surface's look. Inline entries call ReadFields directly, while
 * asset loading reaches it through Deserialize.
 */
#include "engine/render/Material.h"

#include "engine/assets/ContentReader.h"

namespace quill {

// Each getter gets the current value as its fallback, so a missing key leaves that field
// unchanged.
void Material::ReadFields(const ContentReader& r) {
    color = r.GetColor("color", color);
    texture = r.GetString("texture", texture);
    lit = r.GetBool("lit", lit);
    twoSided = r.GetBool("twoSided", twoSided);
}

bool Material::Deserialize(const ContentReader& r) {
    ReadFields(r);
    return true;
}

std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>();
    m->name = name + " (Instance)";
    m->path = path;
    m->color = color;
    m->texture = texture;
    m->lit = lit;
    m->twoSided = twoSided;
    return m;
}

}  // namespace quill
