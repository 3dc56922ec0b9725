#pragma once
// Names under which components, assets and scene expanders are written in content files.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quill {

class Asset;
class Component;
class ContentReader;
class GameObject;

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    void RegisterComponent(const std::string& name) {
        components_[name] = [] { return std::unique_ptr<Component>(new T()); };
    }
    template <class T>
    void RegisterAsset(const std::string& name) {
        assets_[name] = [] { return std::unique_ptr<Asset>(new T()); };
    }
    /// An expander turns a compact entry into objects under `parent` (a board written as a map).
    using Expander = std::function<void(const ContentReader& entry, GameObject* parent)>;
    void RegisterExpander(const std::string& name, Expander fn) { expanders_[name] = std::move(fn); }

    std::unique_ptr<Component> CreateComponent(const std::string& name) const;
    std::unique_ptr<Asset> CreateAsset(const std::string& name) const;
    const Expander* FindExpander(const std::string& name) const;
    bool HasComponent(const std::string& name) const { return components_.count(name) > 0; }
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> AssetNames() const;

private:
    std::unordered_map<std::string, std::function<std::unique_ptr<Component>()>> components_;
    std::unordered_map<std::string, std::function<std::unique_ptr<Asset>()>> assets_;
    std::unordered_map<std::string, Expander> expanders_;
};

/// Registers the engine's own components (camera, renderers, ...). Safe to call again.
void RegisterEngineTypes();

}  // namespace quill
