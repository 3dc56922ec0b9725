#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace quill {

/// Loads scenes from content/Scenes/<name>.json. A load destroys every object of the previous
/// scene except those marked to survive.
class SceneManager {
public:
    /// Loads at the end of this frame, as the frame loop would.
    static void LoadScene(const std::string& name);
    /// Loads now; false (and the old scene kept) when the scene file is missing or unreadable.
    static bool LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool SceneExists(const std::string& name);
    /// Where a deferred load that cannot happen goes instead (the game's menu), so a missing
    /// scene never strands the player; empty: the current scene stays.
    static void SetFallbackScene(std::string name);
    static const std::string& FallbackScene();
    /// Raised after a scene is built, with its name.
    static Delegate<void(const std::string&)>& sceneLoaded();
};

}  // namespace quill
