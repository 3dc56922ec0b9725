#include "engine/assets/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace quill {

namespace {
std::string& Active() {
    static std::string name;
    return name;
}
std::string& Fallback() {
    static std::string name;
    return name;
}
}  // namespace

Delegate<void(const std::string&)>& SceneManager::sceneLoaded() {
    static Delegate<void(const std::string&)> d;
    return d;
}

const std::string& SceneManager::ActiveSceneName() { return Active(); }

bool SceneManager::SceneExists(const std::string& name) { return Resources::Exists("Scenes/" + name); }

void SceneManager::SetFallbackScene(std::string name) { Fallback() = std::move(name); }
const std::string& SceneManager::FallbackScene() { return Fallback(); }

void SceneManager::LoadScene(const std::string& name) {
    World::Instance().AtEndOfFrame([name] {
        if (LoadSceneNow(name)) return;
        const std::string& fallback = Fallback();
        if (fallback.empty() || fallback == name || fallback == Active()) return;
        Log::Warning("Scenes/" + name + ".json could not be opened; going to " + fallback + " instead");
        LoadSceneNow(fallback);
    });
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    std::string shown = "Scenes/" + name + ".json";
    if (!SceneExists(name)) {
        ContentDiagnostics::Report(shown + ": no such scene; the current scene stays");
        return false;
    }
    auto doc = SceneBuilder::ParseFile(Resources::FilePath("Scenes/" + name), shown);
    if (!doc || !doc->is_object()) {
        if (doc) ContentDiagnostics::Report(shown + ": the file holds no scene object; the current scene stays");
        return false;
    }
    World::Instance().DestroyForSceneLoad();
    Active() = name;
    auto ctx = std::make_shared<ContentContext>();
    ctx->file = shown;
    SceneBuilder::BuildScene(doc, ctx);
    sceneLoaded().Invoke(name);
    return true;
}

}  // namespace quill
