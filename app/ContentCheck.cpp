#include "app/ContentCheck.h"

#include "app/ContentLinks.h"

#include <algorithm>
#include <set>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace quill::app {

namespace {
void Collect(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
    for (const std::string& f : Files::ListFiles(dir, ".json")) out.push_back(prefix + f.substr(0, f.size() - 5));
    for (const std::string& d : Files::ListDirectories(dir))
        if (!d.empty() && d[0] != '.') Collect(Paths::Join(dir, d), prefix + d + "/", out);
}

bool IsScene(const std::string& path) { return path.rfind("Scenes/", 0) == 0; }
}  // namespace

std::vector<std::string> ListContentFiles() {
    std::vector<std::string> out;
    Collect(Paths::ContentPath(), "", out);
    return out;
}

ContentCheckResult CheckContent(std::ostream& report) {
    ContentCheckResult result;
    // Every content diagnostic is logged as an error, and so is anything else that goes wrong
    // while a file is loaded or a scene is built: each distinct error line is one problem. A
    // template used by a scene says the same thing twice, once for itself and once in the scene.
    std::set<std::string> problems;
    bool echo = Log::Echo();
    Log::SetEcho(false);
    int cb = Log::AddCallback([&](const std::string& msg, const std::string&, LogType type) {
        if ((type == LogType::Error || type == LogType::Assert || type == LogType::Exception) &&
            problems.insert(msg).second)
            report << msg << '\n';
    });
    int before = ContentDiagnostics::Count();

    std::vector<std::string> files = ListContentFiles();
    // Assets first, so a scene's references find them already checked and each problem shows once.
    std::stable_partition(files.begin(), files.end(), [](const std::string& p) { return !IsScene(p); });
    for (const std::string& path : files) {
        ++result.files;
        CheckMediaFiles(path);
        if (IsScene(path)) {
            if (SceneManager::LoadSceneNow(path.substr(7))) CheckBattleSceneLinks(path.substr(7));
            World::Instance().Reset();
            continue;
        }
        if (auto* tpl = dynamic_cast<Template*>(Resources::LoadAsset(path))) {
            // A template's components are only read when it is built.
            Instantiate(tpl);
            World::Instance().Reset();
        }
    }

    Log::RemoveCallback(cb);
    Log::SetEcho(echo);
    result.problems = static_cast<int>(problems.size());
    if (result.problems == 0) result.problems = ContentDiagnostics::Count() - before;  // counted, not logged
    report << "content check of " << Paths::ContentPath() << ": " << result.files << " files, "
           << result.problems << (result.problems == 1 ? " problem" : " problems") << '\n';
    return result;
}

}  // namespace quill::app
