/*
 * Replaces the current scene with one built from a file under Scenes. LoadScene queues the switch
 * for the end of the frame and tries the fallback scene if it fails. LoadSceneNow does the work:
 * once it holds a usable document it destroys the old objects, records the new name, builds the
 * scene and raises sceneLoaded. The active name, the fallback name and the parsed documents are
 * static and last for the whole run.
 */
#include "engine/assets/SceneManager.h"

#include <cstdint>
#include <filesystem>
#include <map>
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

// A scene file parsed once and kept while the file stays the same: a run loads the same few
// scenes again and again (every battle, every retry).
std::shared_ptr<const nlohmann::json> SceneDocument(const std::string& file, const std::string& shown) {
    struct Parsed {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        std::shared_ptr<const nlohmann::json> doc;
    };
    static std::map<std::string, Parsed> parsed;
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
    // If either the time or the size cannot be read, the file is parsed without touching the
    // cache.
    if (ec) return SceneBuilder::ParseFile(file, shown);
    // Both must match: a file that grows from 900 to 950 bytes is parsed again even if its time is
    // unchanged.
    if (auto it = parsed.find(file); it != parsed.end() && it->second.time == time && it->second.size == size)
        return it->second.doc;
    auto doc = SceneBuilder::ParseFile(file, shown);
    // Replacing an entry does not harm objects built from the older document, as their sources
    // share ownership of it.
    if (doc) parsed[file] = Parsed{time, size, doc};
    else parsed.erase(file);
    return doc;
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
    // Captures a copy of the name, since the caller's string may be gone by the end of the frame.
    World::Instance().AtEndOfFrame([name] {
        if (LoadSceneNow(name)) return;
        const std::string& fallback = Fallback();
        // Stops when no fallback is set, when the fallback is what just failed, or when it is
        // already active and would only be reloaded.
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
    auto doc = SceneDocument(Resources::FilePath("Scenes/" + name), shown);
    if (!doc || !doc->is_object()) {
        if (doc) ContentDiagnostics::Report(shown + ": the file holds no scene object; the current scene stays");
        return false;
    }
    // The checks that can refuse a load all come before this point, so a refusal leaves the old
    // scene untouched.
    World::Instance().DestroyForSceneLoad();
    Active() = name;
    auto ctx = std::make_shared<ContentContext>();
    ctx->file = shown;
    SceneBuilder::BuildScene(doc, ctx);
    sceneLoaded().Invoke(name);
    return true;
}

}  // namespace quill
