/*
 * Looks up factories and expanders by their exact content-file names in one shared registry,
 * created on first use. The Create functions make a new object per call and pass its ownership on;
 * an unknown name gives null, and reporting it is left to the caller.
 */
#include "engine/assets/TypeRegistry.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace quill {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry r;
    return r;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second();
}

const TypeRegistry::Expander* TypeRegistry::FindExpander(const std::string& name) const {
    auto it = expanders_.find(name);
    // Points into the map, so the expander is not copied and the registry keeps ownership.
    return it == expanders_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : components_) out.push_back(k);
    // An unordered_map has no dependable order; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> TypeRegistry::AssetNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : assets_) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace quill
