// The content check over a small battle scene that is right as it stands, and then broken one
// way at a time: each break is reported once, naming its file, its field and its value.
//
// The arena (x across, y up; H hero, c crab, G the tortoise's three cells, # rock, D flag):
//
//   y 5               .
//   y 4        D   G   G
//   y 3    .   .   G   .
//   y 2    .   c   #   .
//   y 1    .   .   .
//   y 0    H
//         x0  x1  x2  x3
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ContentCheck.h"
#include "app/Startup.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineTest.h"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each check its own copy of a small working content folder, so a break made for one case
// cannot reach the next. Tests pass an edit to Check, then look at the number of problems and the
// text of the report.
class ContentLinks : public test::EngineTest {
protected:
    /// A fresh copy of the arena's content, changed by `edit`, then checked.
    std::string Check(const std::function<void(const fs::path&)>& edit, ContentCheckResult& result) {
        const fs::path dir = test::MakeTempDir("links");
        fs::copy(fs::path(contentDir) / "app/links", dir, fs::copy_options::recursive);
        // An empty function, which is what passing nullptr gives, leaves the copy as it is.
        if (edit) edit(dir);
        AppOptions o;
        o.contentDir = dir.string();
        std::string error;
        // An EXPECT, because Check returns a string and ASSERT works only in functions returning
        // void.
        EXPECT_TRUE(PrepareProgram(o, error)) << error;
        // Dropped after the program is pointed at the new folder and before the check, so that
        // assets loaded from the previous copy do not answer for files this one has changed or
        // lost.
        Resources::UnloadAll();
        std::ostringstream report;
        result = CheckContent(report);
        return report.str();
    }
};

/// Changes one JSON file of the copy in place.
std::function<void(const fs::path&)> Edit(const std::string& file, std::function<void(json&)> change) {
    // File name and change are captured by value, since the edit runs long after this call has
    // returned. The ASSERTs inside leave only the edit: a failure is recorded, but Check still
    // goes on to examine the folder.
    return [file, change](const fs::path& dir) {
        std::string text;
        ASSERT_TRUE(Files::ReadAllText((dir / file).string(), text)) << file;
        json doc = json::parse(text);
        change(doc);
        ASSERT_TRUE(Files::WriteAllText((dir / file).string(), doc.dump(2)));
    };
}
std::function<void(const fs::path&)> Remove(const std::string& file) {
    // fs::remove returns false when there was nothing to delete, so a mistyped path fails here by
    // name rather than leaving the arena whole.
    return [file](const fs::path& dir) { ASSERT_TRUE(fs::remove(dir / file)) << file; };
}
std::function<void(const fs::path&)> Write(const std::string& file, const std::string& text) {
    return [file, text](const fs::path& dir) { ASSERT_TRUE(Files::WriteAllText((dir / file).string(), text)); };
}
/// Drops the scene's top-level objects that `drop` picks.
std::function<void(const fs::path&)> DropObjects(std::function<bool(const json&)> drop) {
    // The objects kept stay in order but move up to fill the gaps, so an index into `objects` no
    // longer means the same one after a drop.
    return Edit("Scenes/Arena.json", [drop](json& d) {
        json kept = json::array();
        for (const json& o : d["objects"])
            if (!drop(o)) kept.push_back(o);
        d["objects"] = kept;
    });
}
// Shorthand for the file that most placement cases change, the arena's enemy configuration.
std::function<void(const fs::path&)> EnemyConfig(std::function<void(json&)> change) {
    return Edit("EnemyConfig/Arena.json", std::move(change));
}

// Sets the baseline for the broken cases: since the untouched arena reports nothing, what they
// report comes from their edit.
TEST_F(ContentLinks, TheArenaAsItStandsHasNoProblem) {
    ContentCheckResult r;
    std::string report = Check(nullptr, r);
    EXPECT_EQ(r.problems, 0) << report;
    // The check must also clean up after itself and leave no objects in the world.
    EXPECT_TRUE(World::Instance().RootObjects().empty());
    // A sound that is no .wav file is decoded by what it holds.
    report = Check(
        [](const fs::path& dir) {
            // The same WAV bytes under another extension, so the name gives no hint and the
            // content has to decide how they are decoded.
            fs::copy_file(dir / "Sounds/Surf.wav", dir / "Sounds/Surf.snd");
            // Edit returns a function, which is called on the spot with this copy's folder; that
            // way one case can combine a file copy with a JSON change.
            Edit("Sounds/Surf.json", [](json& d) {
                d["file"] = "Sounds/Surf.snd";
                d["length"] = 0.1;
            })(dir);
        },
        r);
    EXPECT_EQ(r.problems, 0) << report;
}

// Runs a table of single breaks against the arena drawn at the top. Many edits reach their target
// by position, such as objects[6] or components[0], so adding or reordering entries in the arena's
// files can make a case change something else. New entries are best put at the end of such lists.
TEST_F(ContentLinks, EachBreakIsNamedWithItsFileFieldAndValue) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> edit;
        const char* said;  // a problem line holds this
        // The default suits a break that is seen in one place. A case states a higher number when
        // the same break is met again through other files that refer to it.
        int problems = 1;  // a file that does not load is said once, and again where it is named
    };
    // An enemy's entry in InitPointOverlapList reads x, y, facing, trigger id. Setting item 1 to 9
    // moves the crab from (1, 2) to (1, 9), reported under item 0, where its point starts; a bad
    // facing is reported under item 2 and a bad trigger under item 3. The giant's list also starts
    // with x, y and facing. TriggerPointOverlapList has x at item 1 and y at item 2, so 8 in item
    // 2 gives (1, 8).
    const Case cases[] = {
        // What a battle scene needs besides its own file.
        {"no enemy configuration", Remove("EnemyConfig/Arena.json"),
         "Scenes/Arena.json: field \"enemy configuration\" = \"EnemyConfig/Arena\""},
        {"no player configuration", Remove("PlayerConfig/Arena.json"),
         "Scenes/Arena.json: field \"player configuration\" = \"PlayerConfig/Arena\""},
        {"no building configuration", Remove("BuildConfig/Arena.json"),
         "Scenes/Arena.json: field \"building configuration\" = \"BuildConfig/Arena\""},
        {"no deck", Remove("Deck/InitCardGroup/Arena.json"), "Scenes/Arena.json: field \"deck\""},
        {"no hero template", Remove("Prefabs/Player/PlayerUnit.json"),
         "field \"hero\" = \"Prefabs/Player/PlayerUnit\""},
        {"hero template without its control",
         Edit("Prefabs/Player/PlayerUnit.json", [](json& d) { d["object"]["components"].erase(0); }),
         "Prefabs/Player/PlayerUnit.json: field \"object.components\" = (no PlayerControl)"},
        {"no camera",
         DropObjects([](const json& o) { return o.value("name", "") == "CameraRig"; }),
         "(no camera that draws the board)"},
        {"no battle layout", DropObjects([](const json& o) { return o.contains("template"); }), "(no battle layout)"},
        // References that do not resolve.
        {"missing pool", EnemyConfig([](json& d) { d["InitIntentPoolList"][0] = "Intention/Pool/Nope"; }),
         "EnemyConfig/Arena.json: field \"InitIntentPoolList[0]\" = \"Intention/Pool/Nope\"", 2},
        {"missing state",
         Edit("Intention/Pool/Crab.json", [](json& d) { d["pool"][1]["actions"][0]["state"] = "State/ST_Nope"; }),
         "Intention/Pool/Crab.json: field \"pool[1].actions[0].state\" = \"State/ST_Nope\"", 4},
        {"missing award",
         Edit("Prefabs/Enemy/Crab.json", [](json& d) { d["object"]["components"][0]["awardCreator"] = "Award/Nope"; }),
         "Prefabs/Enemy/Crab.json: field \"object.components[0].awardCreator\" = \"Award/Nope\"", 2},
        {"missing card", Edit("Deck/InitCardGroup/Arena.json", [](json& d) { d["deck"][1] = "Deck/Basic/9999"; }),
         "Deck/InitCardGroup/Arena.json: field \"deck[1]\" = \"Deck/Basic/9999\"", 2},
        {"opening card not in the deck",
         Edit("Scenes/Arena.json", [](json& d) { d["objects"][6]["components"][1]["initCardID"] = {1005}; }),
         "field \"CardManager.initCardID[0]\" = 1005"},
        {"step without its method",
         Edit("Intention/Pool/Crab.json", [](json& d) { d["pool"][0]["actions"][1].erase("method"); }),
         "Intention/Pool/Crab.json: field \"pool[0].actions[1].method\" = (missing)", 3},
        // Templates of the wrong kind.
        {"giant among the one-cell enemies",
         EnemyConfig([](json& d) { d["InitEnemyPrefabList"][0] = "Prefabs/Enemy/Turtle"; }),
         "field \"InitEnemyPrefabList[0]\" = \"Prefabs/Enemy/Turtle\""},
        {"one-cell enemy among the giants",
         EnemyConfig([](json& d) { d["InitGiantPrefabList"][0] = "Prefabs/Enemy/Crab"; }),
         "field \"InitGiantPrefabList[0]\" = \"Prefabs/Enemy/Crab\""},
        {"giant's pool on a one-cell enemy",
         EnemyConfig([](json& d) { d["InitIntentPoolList"][0] = "Intention/Pool/Turtle"; }),
         "field \"InitIntentPoolList[0]\" = \"Intention/Pool/Turtle\": expected a pool for a one-cell enemy"},
        {"giant in a wave",
         EnemyConfig([](json& d) { d["groupList"][0]["prefabList"][0] = "Prefabs/Enemy/Turtle"; }),
         "field \"groupList[0].prefabList[0]\" = \"Prefabs/Enemy/Turtle\""},
        // Where things stand.
        {"enemy off the board", EnemyConfig([](json& d) { d["InitPointOverlapList"][1] = 9; }),
         "EnemyConfig/Arena.json: field \"InitPointOverlapList[0]\" = (1, 9): expected a cell of the board"},
        {"enemy on rock", EnemyConfig([](json& d) { d["InitPointOverlapList"][0] = 2; }),
         "field \"InitPointOverlapList[0]\" = (2, 2): expected a cell without terrain for enemy 0 Prefabs/Enemy/Crab (it is Rock)"},
        {"enemy on the hero", EnemyConfig([](json& d) { d["InitPointOverlapList"] = {0, 0, 6, 0}; }),
         "= (0, 0): expected a free cell for enemy 0 Prefabs/Enemy/Crab (the hero stands there)"},
        {"enemy on the flag", EnemyConfig([](json& d) { d["InitPointOverlapList"] = {1, 4, 6, 0}; }),
         "= (1, 4): expected a free cell for enemy 0 Prefabs/Enemy/Crab (Destination stands there)"},
        {"enemy in the giant", EnemyConfig([](json& d) { d["InitPointOverlapList"] = {2, 3, 6, 0}; }),
         "field \"InitGiantPointOverlapList[0]\" = (2, 3): expected a free cell for giant 0"},
        {"enemy facing nowhere", EnemyConfig([](json& d) { d["InitPointOverlapList"][2] = 9; }),
         "field \"InitPointOverlapList[2]\" = 9: expected a board direction"},
        {"giant hanging off the board", EnemyConfig([](json& d) { d["InitGiantPointOverlapList"][1] = 5; }),
         "field \"InitGiantPointOverlapList[0]\" = (3, 5): expected a cell whose giant body (head Right) lies wholly"},
        {"giant facing against its cells", EnemyConfig([](json& d) { d["InitGiantPointOverlapList"][2] = 5; }),
         "field \"InitGiantPointOverlapList[2]\" = RightUp: expected a facing a Right head can take here"},
        {"sleeper with no trigger", EnemyConfig([](json& d) { d["InitPointOverlapList"][3] = 2; }),
         "field \"InitPointOverlapList[3]\" = 2: expected the id of a trigger"},
        {"trigger off the board", EnemyConfig([](json& d) { d["TriggerPointOverlapList"][2] = 8; }),
         "field \"TriggerPointOverlapList[1]\" = (1, 8)"},
        {"wave band upside down", EnemyConfig([](json& d) { d["groupList"][0]["createRangeOverlapList"] = {4, 3}; }),
         "field \"groupList[0].createRangeOverlapList[0]\" = 4-3"},
        {"hero on rock", Edit("PlayerConfig/Arena.json", [](json& d) {
             // (2, 2) is the rock of the drawing. Both coordinates are wrong together, yet they
             // are reported as one problem, under the field `x`.
             d["x"] = 2;
             d["y"] = 2;
         }),
         "PlayerConfig/Arena.json: field \"x\" = (2, 2): expected a cell without terrain for the hero"},
        {"no flag", Edit("BuildConfig/Arena.json", [](json& d) { d["InitBuildingTypePointOverlapList"] = json::array(); }),
         "(no Destination)"},
        {"route line to the wrong cell",
         Edit("Scenes/Arena.json", [](json& d) { d["objects"][0]["components"][0]["orderHex"] = "Board/Hex_3_2"; }),
         "Scenes/Arena.json: field \"ChessboardManager.orderHex\" = (3, 2)"},
        // Pictures.
        {"missing picture", Remove("UI/Sprites/Badge.png"),
         "UI/Battle/BattleCanvas.json: field \"object.children[0].components[1].sprite\" = \"UI/Sprites/Badge.png\": "
         "expected a picture under the content folder"},
        {"corrupt picture", Write("UI/Sprites/Badge.png", "\x89PNG\r\n\x1a\n not really"), "expected a picture that decodes"},
        // Sounds: a WAV file read as such, any other kind through the mixer.
        {"corrupt WAV", Write("Sounds/Surf.wav", "RIFF\x10\0\0\0WAVEfmt not really"),
         "Sounds/Surf.json: field \"file\" = \"Sounds/Surf.wav\": expected a WAV file that decodes"},
        {"corrupt sound of another kind",
         [](const fs::path& dir) {
             // The intact Surf.wav stays where it is and Surf.json is turned to the new file, so
             // the one problem can come only from the .ogg.
             ASSERT_TRUE(Files::WriteAllText((dir / "Sounds/Surf.ogg").string(), "OggS not really"));
             Edit("Sounds/Surf.json", [](json& d) {
                 d["file"] = "Sounds/Surf.ogg";
                 d["length"] = 1;
             })(dir);
         },
         "field \"file\" = \"Sounds/Surf.ogg\": expected a sound file that decodes"},
    };
    // Each round copies the arena afresh through Check, so the order of the cases does not matter.
    // The trace puts the case's name on failures, including those raised inside its edit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCheckResult r;
        const std::string report = Check(c.edit, r);
        // An exact count, so a break that sets off unexpected further problems fails too, even
        // when the expected line is there. The whole report is printed to show which they are.
        EXPECT_EQ(r.problems, c.problems) << report;
        // A substring is enough: most entries give file, field and value, while some leave the
        // file out or hold only the closing remark.
        EXPECT_NE(report.find(c.said), std::string::npos) << report;
    }
}

// Turns the arena into a campaign stage by renaming its files, then leaves out one configuration.
// The check has to try each difficulty from 1 to 5 to find the gap.
TEST_F(ContentLinks, StagesNeedTheirConfigurationsAtEveryDifficulty) {
    // A campaign stage reads "<kind>/<stage>-<difficulty>"; one difficulty left out is named.
    auto asStage = [](const fs::path& dir) {
        // Scene, player configuration and deck exist once for the whole stage, so their names
        // carry no difficulty; enemy and building configurations get one file for each.
        fs::rename(dir / "Scenes/Arena.json", dir / "Scenes/World1-9-1.json");
        fs::rename(dir / "PlayerConfig/Arena.json", dir / "PlayerConfig/World1-9-1.json");
        fs::rename(dir / "Deck/InitCardGroup/Arena.json", dir / "Deck/InitCardGroup/World1-9-1.json");
        for (int d = 1; d <= 5; ++d) {
            // Difficulty 4 gets no enemy configuration but does get its building one, so exactly
            // one file is lacking. A gap in the middle also shows that looking at the first or
            // last difficulty is not enough.
            if (d != 4) fs::copy_file(dir / "EnemyConfig/Arena.json", dir / ("EnemyConfig/World1-9-1-" + std::to_string(d) + ".json"));
            fs::copy_file(dir / "BuildConfig/Arena.json", dir / ("BuildConfig/World1-9-1-" + std::to_string(d) + ".json"));
        }
        // The originals go only after the loop, which copies from them. Without them, nothing
        // under the old name Arena can stand in for the missing file.
        fs::remove(dir / "EnemyConfig/Arena.json");
        fs::remove(dir / "BuildConfig/Arena.json");
    };
    ContentCheckResult r;
    const std::string report = Check(asStage, r);
    // One problem means that the four other enemy configurations and all five building ones were
    // found under their stage names.
    EXPECT_EQ(r.problems, 1) << report;
    // The value is the resource path that was looked for, difficulty included and without ".json",
    // while the file named first is the scene that needs it.
    EXPECT_NE(report.find("Scenes/World1-9-1.json: field \"enemy configuration\" = \"EnemyConfig/World1-9-1-4\""),
              std::string::npos)
        << report;
}

}  // namespace
}  // namespace quill::app
