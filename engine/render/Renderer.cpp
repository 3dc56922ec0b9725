#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "engine/render/WorldPass.h"

namespace quill {

namespace {
// Never destroyed: the world may free its objects during static destruction, after this list
// would otherwise be gone.
std::vector<Renderer*>& List() {
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
}  // namespace

Renderer::~Renderer() { std::erase(List(), this); }

const std::vector<Renderer*>& Renderer::EnabledRenderers() { return List(); }

void Renderer::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
    WorldPass::Install();
}

void Renderer::OnDisable() { std::erase(List(), this); }

void Renderer::Deserialize(const ContentReader& r) { sortingOrder = r.GetInt("sortingOrder", sortingOrder); }

}  // namespace quill
