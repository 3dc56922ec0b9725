/*
 * Applies the options to process-wide settings, then opens a first scene, falling back to the menu
 * when the requested one is absent or fails to load.
 */
#include "app/Startup.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/GameTypes.h"

namespace quill::app {

namespace {
// Unset, empty and exactly "0" all mean not quiet; "00" or "false" still silences the echo.
bool QuietRequested() {
    const char* q = std::getenv("QUILLSTONE_QUIET");
    return q && *q && std::string(q) != "0";
}
}  // namespace

bool PrepareProgram(const AppOptions& o, std::string& error) {
    if (QuietRequested()) Log::SetEcho(false);
    if (!o.dataDir.empty()) {
        // Made before the path is switched, so a failure returns with the data path, content path
        // and game types untouched.
        if (!Files::CreateDirectory(o.dataDir)) {
            error = "--data-dir " + o.dataDir + ": the folder cannot be made";
            return false;
        }
        Paths::SetPersistentDataPath(o.dataDir);
    }
    if (!o.contentDir.empty()) Paths::SetContentPath(o.contentDir);
    RegisterGameTypes();
    return true;
}

std::string LoadStartScene(const std::string& requested) {
    std::string name = requested;
    if (!SceneManager::SceneExists(name)) {
        if (name == kMenuScene) {
            Log::Error(fmt::format("there is no Scenes/{}.json in {}: nothing to show", name, Paths::ContentPath()));
            return {};
        }
        Log::Error(fmt::format("--scene {}: there is no Scenes/{}.json in {}; opening {} instead", name, name,
                               Paths::ContentPath(), kMenuScene));
        name = kMenuScene;
    }
    if (SceneManager::LoadSceneNow(name)) return name;
    // The menu itself failed, whether requested or substituted above, so it is not tried twice.
    if (name == kMenuScene) return {};
    // The file has said what is wrong with it; the player still gets the menu.
    Log::Info(fmt::format("opening {} instead of {}", kMenuScene, name));
    return SceneManager::LoadSceneNow(kMenuScene) ? kMenuScene : std::string();
}

}  // namespace quill::app
