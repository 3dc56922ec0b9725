// Content loading: copies and their names, folder order, and what a bad file says.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "tests/engine/EngineProbe.h"

namespace quill::test {
namespace {

using ContentTest = EngineCase;

// Runs the same checks over copies of templates and of scene objects, then looks closer at one
// copy of each kind. The scene is loaded first because Left comes from it.
TEST_F(ContentTest, InstantiateNamesTheCopyAndBuildsItWhole) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("EngineLifecycleA"));
    auto* tpl = Resources::Load<Template>("engine/Templates/Crate");
    ASSERT_NE(tpl, nullptr);
    GameObject* holder = GameObject::Create("Holder");

    // Each row carries a function rather than a finished copy, so the copy is made inside the loop
    // and a failure is reported under that row's trace.
    struct Case {
        const char* what;
        std::function<GameObject*()> make;
        std::string name;
        Transform* parent;
    };
    GameObject* left = GameObject::Find("Left");
    const Case cases[] = {
        {"template", [&] { return Instantiate(tpl); }, "Crate(Clone)", nullptr},
        {"template under a parent", [&] { return Instantiate(tpl, holder->transform()); }, "Crate(Clone)",
         holder->transform()},
        {"scene object", [&] { return Instantiate(left); }, "Left(Clone)", nullptr},
        {"copy of a copy", [&] { return Instantiate(Instantiate(left)); }, "Left(Clone)(Clone)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* copy = c.make();
        ASSERT_NE(copy, nullptr);
        // The suffix is added on every copy, so copying Left(Clone) gives Left(Clone)(Clone).
        EXPECT_EQ(copy->name(), c.name);
        EXPECT_EQ(copy->transform()->parent(), c.parent);
        ASSERT_NE(copy->GetComponent<EngineProbe>(), nullptr);
        EXPECT_NE(copy, left);
    }
    GameObject* crate = Instantiate(tpl);
    ASSERT_NE(crate->transform()->Find("Lid"), nullptr);
    // The scale of 2 belongs to the crate and Lid's offset of 1 is local to it, so the two values
    // must come through separately, without one being multiplied into the other.
    EXPECT_EQ(crate->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(crate->transform()->Find("Lid")->localPosition(), (Vector3{0, 1, 0}));
    GameObject* leftCopy = Instantiate(left);
    ASSERT_NE(leftCopy->transform()->Find("LeftChild"), nullptr);
    EXPECT_EQ(leftCopy->transform()->position(), (Vector3{1, 0, 2}));
    // The copy is its own object: destroying it leaves the original alone.
    Ref<GameObject> original = left;
    Destroy(leftCopy);
    // Destroy takes effect with the frame, so one has to run before the survivors are checked.
    Frames(1);
    EXPECT_TRUE(original);
    EXPECT_NE(GameObject::Find("LeftChild"), nullptr);
}

TEST_F(ContentTest, FolderLoadsInFileNameOrderAndLeavesOutFilesThatFail) {
    auto clips = Resources::LoadAll<AnimationClip>("engine/Folder");
    std::vector<std::string> names;
    for (auto* c : clips) names.push_back(c->name);
    // Names are ordered character by character and not by number, which puts c10 before c2. The
    // file b5 would stand between b and c10, but it fails to load and is left out without ending
    // the folder load.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c10", "c2"}));
    EXPECT_EQ(ContentDiagnostics::Count(), 1);
    EXPECT_EQ(CountLog("engine/Folder/b5.json"), 1);
}

// Covers failures at different depths: text that does not parse, a value of the wrong type, a name
// that refers to nothing, and a file that is not there. A nested value is named by its full path,
// such as tracks[0].clips[0].start.
TEST_F(ContentTest, BadFileGivesOneMessageNamingFileFieldAndValueAndNoAsset) {
    struct Case {
        const char* path;
        // Pieces are searched for one by one, so a row may pin the whole sentence or only the
        // parts that matter.
        std::vector<std::string> said;  // every piece must be in the one message
    };
    const Case cases[] = {
        {"engine/Bad/Malformed", {"engine/Bad/Malformed.json", "line 3", "not valid JSON"}},
        {"engine/Bad/HugeNumber", {"engine/Bad/HugeNumber.json", "not valid JSON", "number overflow parsing '1e999'"}},
        {"engine/Bad/WrongFieldType",
         {"engine/Bad/WrongFieldType.json: field \"loop\" = \"yes\": expected true or false"}},
        {"engine/Bad/UnknownType",
         {"engine/Bad/UnknownType.json", "\"type\"", "\"Sprocket\"", "a known asset type"}},
        {"engine/Bad/NestedField",
         {"engine/Bad/NestedField.json: field \"tracks[0].clips[0].start\" = \"soon\": expected a number"}},
        {"engine/Bad/BadController",
         {"engine/Bad/BadController.json: field \"transitions[0].to\" = \"Nowhere\": expected the name of a "
          "state"}},
        {"engine/Bad/Missing", {"engine/Bad/Missing.json", "no such content file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The log lines and the problem count add up over the whole test, so both are emptied to
        // let each row expect exactly one.
        logLines.clear();
        logTypes.clear();
        ContentDiagnostics::Reset();
        EXPECT_EQ(Resources::LoadAsset(c.path), nullptr);
        // This has to be an ASSERT, because the following lines read element 0 of both lists.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logTypes[0], LogType::Error);
        for (const std::string& piece : c.said)
            EXPECT_NE(logLines[0].find(piece), std::string::npos) << logLines[0];
        EXPECT_EQ(ContentDiagnostics::Count(), 1);
        // Asking again neither reloads nor repeats the message.
        EXPECT_EQ(Resources::LoadAsset(c.path), nullptr);
        EXPECT_EQ(logLines.size(), 1u);
    }
}


// The rows show two policies. A list of integers drops only the entry that does not fit, while a
// list of points or a rectangle is refused as a whole, and either way the field counts as one
// problem.
TEST_F(ContentTest, ReaderTakesOnlyValuesThatFitAndReportsTheRestOnce) {
    struct Case {
        const char* field;  // the JSON of one field "v"
        std::function<std::string(const ContentReader&)> read;
        // Results of every kind are turned into text, which lets integers, lists, points and
        // rectangles share one table.
        std::string value;  // what the reader gives back, printed
        int problems;
    };
    // The fallback 7 occurs in none of the inputs, so seeing it means the value was refused.
    // 2147483647 is the largest int and passes; one more gives 7. -3.0 passes because it has no
    // fraction.
    auto asInt = [](const ContentReader& r) { return std::to_string(r.GetInt("v", 7)); };
    auto asInts = [](const ContentReader& r) {
        std::string out;
        for (int i : r.GetIntList("v")) out += std::to_string(i) + " ";
        return out;
    };
    // 4294967296 is 2 to the power of 32, and its lower 32 bits are all zero. Cutting it to an int
    // before the lookup would wrongly match Zero.
    auto asEnum = [](const ContentReader& r) { return std::to_string(r.GetEnum("v", 7, {{"Zero", 0}, {"One", 1}})); };
    // Each point is printed as the sum of its parts: [1, 2, 3] gives 6 and [0, 0, 1] gives 1.
    auto asPoints = [](const ContentReader& r) {
        std::string out;
        for (Vector3 p : r.GetVector3List("v")) out += std::to_string(static_cast<int>(p.x + p.y + p.z)) + " ";
        return out;
    };
    auto asRect = [](const ContentReader& r) {
        // The fallback adds up to 36 and the good input to 10. A result in between would mean that
        // given numbers had been mixed with fallback ones.
        Rect x = r.GetRect("v", {9, 9, 9, 9});
        return std::to_string(static_cast<int>(x.x + x.y + x.width + x.height));
    };
    const Case cases[] = {
        {"12", asInt, "12", 0},
        {"-3.0", asInt, "-3", 0},
        {"2147483647", asInt, "2147483647", 0},
        {"2147483648", asInt, "7", 1},  // wrapped to a negative number before
        {"4294967296", asInt, "7", 1},
        {"-2147483649", asInt, "7", 1},
        {"1e20", asInt, "7", 1},
        {"2.5", asInt, "7", 1},
        {"[1, 4294967297, 3]", asInts, "1 3 ", 1},
        {"4294967296", asEnum, "7", 1},  // not "Zero" by wrapping
        {"1", asEnum, "1", 0},
        {"[[1, 2, 3], [0, 0, 1]]", asPoints, "6 1 ", 0},
        {"[]", asPoints, "", 0},
        {"[[1, 2, 3], [0, 1]]", asPoints, "", 1},
        {"[1, 2, 3]", asPoints, "", 1},
        {"[1, 2, 3, 4]", asRect, "10", 0},
        {"[1, 2, 3]", asRect, "36", 1},
        {"[1, 2, \"3\", 4]", asRect, "36", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The reader takes a pointer to the parsed document, so the document must stay alive until
        // the row has been read.
        auto doc = nlohmann::json::parse(std::string("{\"v\": ") + c.field + "}");
        // A new context for each row starts its problem count at zero.
        auto ctx = std::make_shared<ContentContext>();
        ctx->file = "test.json";
        ContentReader r(&doc, ctx, "");
        EXPECT_EQ(c.read(r), c.value);
        EXPECT_EQ(ctx->problems, c.problems);
    }
}

}  // namespace
}  // namespace quill::test
