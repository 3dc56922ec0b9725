/*
 * Checks what happens between reading the options and the first frame: preparing the content and
 * data folders, choosing the start scene, and the separate content check. Use points the program
 * at a small content folder made for the purpose, and the tests then read the returned values, the
 * captured log and the world's objects. PrepareProgram has to succeed before a scene is loaded or
 * content is checked.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ContentCheck.h"
#include "app/Startup.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineTest.h"

namespace quill::app {
namespace {

class AppStartup : public test::EngineTest {
protected:
    // A failed assertion here returns only from Use, not from the test that called it, so that
    // test still runs on.
    void Use(const std::string& folder) {
        AppOptions o;
        o.contentDir = contentDir + "/app/" + folder;
        std::string error;
        ASSERT_TRUE(PrepareProgram(o, error)) << error;
    }
    int Errors() const {
        int n = 0;
        for (LogType t : logTypes) n += t == LogType::Error;
        return n;
    }
};

TEST_F(AppStartup, ABadStartSceneIsLoggedOnceAndTheMenuOpens) {
    struct Case {
        const char* scene;
        const char* named;  // in the one error line
    };
    // The two ways to fail differ in what the log must name: a scene that is not there by its
    // name, a file that cannot be used by its path.
    const Case cases[] = {{"NoSuchScene", "NoSuchScene"}, {"Broken", "Scenes/Broken.json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Use("start");
        // Cleared after Use, so that only lines logged by LoadStartScene are counted and the
        // previous case leaves nothing behind.
        logLines.clear();
        logTypes.clear();
        EXPECT_EQ(LoadStartScene(c.scene), "MenuScene");
        EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
        EXPECT_NE(GameObject::Find("Menu"), nullptr);
        EXPECT_EQ(Errors(), 1);
        EXPECT_EQ(CountLog(c.named), 1);
    }
}

TEST_F(AppStartup, AGoodStartSceneOpensAsAsked) {
    Use("start");
    EXPECT_EQ(LoadStartScene("Field"), "Field");
    EXPECT_NE(GameObject::Find("Field"), nullptr);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(AppStartup, NoMenuAtAllIsSaidPlainly) {
    Use("faulty");
    // The menu is itself the fallback, so when it is absent there is nothing left to try and the
    // empty name reports that no scene opened.
    EXPECT_EQ(LoadStartScene("MenuScene"), "");
    EXPECT_EQ(CountLog("no Scenes/MenuScene.json"), 1);
}

TEST_F(AppStartup, DataFolderIsMadeAndAnUnmakeableOneIsRefused) {
    std::string base = test::MakeTempDir("data");
    AppOptions o;
    // Two levels are missing, so the parent folder has to be made as well.
    o.dataDir = base + "/nested/save";
    std::string error;
    ASSERT_TRUE(PrepareProgram(o, error)) << error;
    EXPECT_TRUE(Files::DirectoryExists(o.dataDir));
    EXPECT_EQ(Paths::PersistentDataPath(), o.dataDir);

    // A plain file now stands where a parent folder is needed, so the path below it cannot be
    // created.
    ASSERT_TRUE(Files::WriteAllText(base + "/file", "x"));
    o.dataDir = base + "/file/save";
    EXPECT_FALSE(PrepareProgram(o, error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

TEST_F(AppStartup, ContentCheckReportsEveryProblemOnce) {
    // Preparing succeeds on this folder despite its broken files. Finding those is left to
    // CheckContent.
    Use("faulty");
    std::ostringstream report;
    ContentCheckResult r = CheckContent(report);
    std::string text = report.str();
    EXPECT_EQ(r.files, 5);
    // Untyped, the wave name, cut-off JSON, the template's component (reported for the template
    // and again where the scene builds it, shown once), the missing clip and the scene's
    // reference to it, the scene's unknown component.
    EXPECT_EQ(r.problems, 7) << text;
    for (const char* file : {"Misc/Untyped.json", "Sounds/Blip.json", "Sounds/Cut.json", "Templates/Unit.json",
                             "Sounds/Missing.json", "Scenes/Level.json"})
        EXPECT_NE(text.find(file), std::string::npos) << file;
    EXPECT_NE(text.find("AlsoNoSuchComponent"), std::string::npos);
    // The written summary must give the same total as the returned result.
    EXPECT_NE(text.find("7 problems"), std::string::npos) << text;
    EXPECT_TRUE(World::Instance().RootObjects().empty()) << "every scene and template is torn down again";
}

}  // namespace
}  // namespace quill::app
