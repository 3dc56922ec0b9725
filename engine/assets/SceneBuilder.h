#pragma once
// Turns object entries of content files (scenes and templates) into live objects.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace quill {

class ContentReader;
struct ContentContext;
class GameObject;
class Transform;

/// Where an object came from: its entry inside a parsed document that stays alive with it.
struct ObjectSource {
    std::shared_ptr<const nlohmann::json> doc;
    const nlohmann::json* node = nullptr;
    std::string file;
    bool isTemplateRoot = false;
};

class SceneBuilder {
public:
    /// Builds one entry and its children under `parent`. Call inside World::BeginBuild/EndBuild.
    static GameObject* BuildObject(const ContentReader& entry, Transform* parent,
                                   const std::shared_ptr<const nlohmann::json>& doc);
    /// Builds every root entry of a scene document, resolves its object references, wakes it.
    static std::vector<GameObject*> BuildScene(const std::shared_ptr<const nlohmann::json>& doc,
                                               const std::shared_ptr<ContentContext>& ctx);
    /// Rebuilds an object from the entry it was made from (see GameObject::source).
    static GameObject* InstantiateSource(const std::shared_ptr<const void>& source, Transform* parent);
    /// Parses a JSON file; null with one message (file, line, what) when it is not valid JSON.
    static std::shared_ptr<const nlohmann::json> ParseFile(const std::string& filePath, const std::string& shownName);
};

}  // namespace quill
