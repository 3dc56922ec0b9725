// Pointer scripts played into the widget gallery through the one pointer stream, a frame at a
// time, as the program plays them: taps, a drag that crosses the drag threshold and lands on a
// drop target, object paths found when played, and runs that fail with the line and the path.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScriptPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace quill::test {
namespace {

// Plays short scripts against the UIGallery scene and checks the widgets, the pointer state and
// the failure texts left behind. SetUp loads the gallery anew for each test, since the paths in
// the scripts resolve against live objects. Script turns text into an InputScript, a player is
// built from it, and Play alternates Feed with one stepped frame until the run finishes or fails.
// Feed has to come before the frame it drives, as the exact frame counts expected below depend on
// that order. Results are read back by path through TextAt and FindPath.
class ScriptPlayerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Paths::SetContentPath(QUILL_CONTENT_DIR);
        Resources::UnloadAll();
        // A fatal failure here makes GoogleTest skip the test body, so no test walks a scene that
        // did not load.
        ASSERT_TRUE(SceneManager::LoadSceneNow("UIGallery"));
        Frames(2);
    }
    static InputScript Script(const std::string& text) {
        InputScript s;
        ScriptError e;
        // A parse error fails the test with its message but does not stop it; the script is
        // returned in whatever state the parser left it.
        EXPECT_TRUE(ParseInputScript(text, "play.txt", s, e)) << e.ToString();
        return s;
    }
    /// Plays as the run loop does: feed, start the frame, step. Returns the frames stepped.
    int Play(InputScriptPlayer& p, int maxFrames = 2000) {
        int frames = 0;
        // The Feed that reports Finished or Failed steps no frame and is not counted. At the cap
        // Feed is no longer called and the status stays Running, which tells a script that hangs
        // from one that ended.
        while (frames < maxFrames && p.Feed() == InputScriptPlayer::Status::Running) {
            Input::BeginFrame();
            Frames(1);
            ++frames;
        }
        return frames;
    }
    std::string TextAt(const char* path) {
        GameObject* go = InputScriptPlayer::FindPath(path);
        // A path that finds nothing gives a marker string, so the comparison fails readably
        // instead of dereferencing null. An object that is found must carry a Text, as that is not
        // checked.
        return go ? go->GetComponent<Text>()->text() : "<none>";
    }
};

TEST_F(ScriptPlayerTest, TapsAndADragByPathAndByCoordinatesWorkTheWidgets) {
    Vector2 cancel;
    std::string why;
    ASSERT_TRUE(InputScriptPlayer::ResolvePath("Canvas/Buttons/Cancel", cancel, why)) << why;
    // Catches a true result that leaves the point at its default value.
    EXPECT_NE(cancel, (Vector2{}));
    InputScriptPlayer p(Script(
        "tap Canvas/Buttons/Confirm\n"
        "wait 2\n"
        "tap Canvas/Buttons/Confirm\n"
        "drag Canvas/DragDrop/CardA to Canvas/DragDrop/Slot frames 6\n"
        "wait-until active Canvas/DragDrop/Slot/Text within 1\n"));
    // Two frames a tap (down, then up), two waited, a drag of press + 6 moves + release; the
    // wait that already holds takes none.
    EXPECT_EQ(Play(p), 2 + 2 + 2 + 1 + 6 + 1);
    EXPECT_EQ(p.status(), InputScriptPlayer::Status::Finished) << p.failure();
    EXPECT_EQ(TextAt("Canvas/Buttons/Count"), "点击次数：<color=#ffd34d>2</color>");
    EXPECT_EQ(TextAt("Canvas/DragDrop/Slot/Text"), "已放入 殴打");
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(ScriptPlayerTest, PressMoveAndABareReleaseTurnThePagerWhereTheFingerIs) {
    Vector2 pager;
    std::string why;
    ASSERT_TRUE(InputScriptPlayer::ResolvePath("Canvas/Lists/Pager", pager, why)) << why;
    // The script is written with whole pixels, so the resolved point is truncated first; the exact
    // position check below uses the same integers.
    int x = static_cast<int>(pager.x), y = static_cast<int>(pager.y);
    // The finger goes 60 and then 130 pixels left of the press. The release has no coordinates, so
    // it lifts at the last point, and the 90 frames after it give the pager time to turn.
    InputScriptPlayer p(Script(fmt::format("press {} {}\nmove {} {}\nmove {} {}\nrelease\nwait 90\n", x, y, x - 60, y,
                                           x - 130, y)));
    Play(p);
    ASSERT_EQ(p.status(), InputScriptPlayer::Status::Finished) << p.failure();
    EXPECT_EQ(Input::pointerPosition(), (Vector2{static_cast<float>(x - 130), static_cast<float>(y)}));
    GameObject* dot = InputScriptPlayer::FindPath("Canvas/Lists/Pager/Dots/Dot1");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetComponent<Image>()->color().a, 1.0f) << "the pager shows its second page";
}

TEST_F(ScriptPlayerTest, AWorldObjectIsTappedWhereTheMainCameraShowsIt) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 10, 0});
    // Ten units up and pitched 90 degrees, the camera looks straight down, with world +x to the
    // right of the screen.
    camGo->transform()->SetEulerAngles({90, 0, 0});
    GameObject* cell = GameObject::Create("Cell");
    cell->transform()->SetPosition({1, 0, 0});
    Vector2 at;
    std::string why;
    ASSERT_TRUE(InputScriptPlayer::ResolvePath("Cell", at, why)) << why;
    Vector3 want = Camera::main()->WorldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
    EXPECT_GT(at.x, 540) << "right of the centre";
    cell->transform()->SetPosition({1000, 0, 0});
    // For an object out of view, resolving returns false and gives the reason.
    EXPECT_FALSE(InputScriptPlayer::ResolvePath("Cell", at, why));
    EXPECT_NE(why.find("Cell lies off the screen"), std::string::npos) << why;
}

TEST_F(ScriptPlayerTest, ARunFailsAtTheLineThatCannotBePlayedAndNamesWhy) {
    struct Case {
        const char* script;
        // Compared with what Play returns, which leaves out the failing Feed: "wait 3" and then a
        // bad path gives 3, a bad first line gives 0, and "within 4" fails on the fifth Feed.
        int framesBeforeFailing;
        // Matched as a substring, so a case may leave out the script name and line.
        const char* says;
    };
    const Case cases[] = {
        {"wait 3\ntap Canvas/Buttons/Nope\n", 3, "play.txt:2: Canvas/Buttons/Nope: there is no \"Nope\" under Canvas/Buttons"},
        {"tap Nowhere/Slot0\n", 0, "play.txt:1: no active object \"Nowhere\" for Nowhere/Slot0"},
        {"drag Canvas/DragDrop/CardA to Canvas/DragDrop/Hole\n", 0, "there is no \"Hole\" under Canvas/DragDrop"},
        {"wait-until interactable Canvas/Buttons/Disabled within 4\n", 4,
         "play.txt:1: waited 4 frames for interactable Canvas/Buttons/Disabled; Canvas/Buttons/Disabled is not interactable"},
        {"wait-until interactable Canvas/Buttons/Caption within 1\n", 1, "Canvas/Buttons/Caption is no button or toggle"},
        {"wait-until inactive Canvas/Buttons within 2\n", 2, "Canvas/Buttons is active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets its own player, but the scene and the Input state are shared by all of
        // them, so a pointer left down would leak into the next case.
        InputScriptPlayer p(Script(c.script));
        EXPECT_EQ(Play(p), c.framesBeforeFailing);
        EXPECT_EQ(p.status(), InputScriptPlayer::Status::Failed);
        EXPECT_NE(p.failure().find(c.says), std::string::npos) << p.failure();
        EXPECT_FALSE(Input::pointerHeld()) << "a failed drag leaves no finger down";
    }
}

TEST_F(ScriptPlayerTest, AnInactiveObjectIsNotTappedAndItsPanelIsWaitedFor) {
    GameObject* panel = InputScriptPlayer::FindPath("Canvas/Buttons");
    ASSERT_NE(panel, nullptr);
    // The panel was looked up while still shown, because FindPath returns null for an inactive
    // object. Hiding it also makes the Confirm button below it count as inactive.
    panel->SetActive(false);
    InputScriptPlayer tap(Script("tap Canvas/Buttons/Confirm\n"));
    Play(tap);
    EXPECT_NE(tap.failure().find("Canvas/Buttons/Confirm is not active"), std::string::npos) << tap.failure();

    // Shown 5 frames on: the wait ends that frame and the tap lands.
    InputScriptPlayer wait(Script("wait-until active Canvas/Buttons/Confirm within 10\ntap Canvas/Buttons/Confirm\n"));
    int frames = 0;
    // Written out instead of calling Play so that the panel can be shown in mid-run; "within 10"
    // keeps the loop finite.
    while (wait.Feed() == InputScriptPlayer::Status::Running) {
        if (++frames == 5) panel->SetActive(true);
        Input::BeginFrame();
        Frames(1);
    }
    EXPECT_EQ(wait.status(), InputScriptPlayer::Status::Finished) << wait.failure();
    // The fifth Feed still finds the panel hidden. The sixth sees it shown and starts the tap in
    // the same call, so only the tap's down and up frames are added: 7 in all.
    EXPECT_EQ(frames, 5 + 2);
    EXPECT_EQ(TextAt("Canvas/Buttons/Count"), "点击次数：<color=#ffd34d>1</color>");
}

TEST_F(ScriptPlayerTest, APressOnACoveredObjectLandsOnTheCoverAndSaysSo) {
    GameObject* canvas = InputScriptPlayer::FindPath("Canvas");
    // Anchored from corner to corner with no size of its own, the cover fills the whole canvas.
    RectTransform* cover = MakeRect("Cover", canvas->transform(), {0, 0}, {1, 1}, {0, 0});
    cover->gameObject()->AddComponent<Image>();
    InputScriptPlayer p(Script("wait 1\ntap Canvas/Buttons/Confirm\ntap Canvas/Cover\n"));
    Play(p);
    EXPECT_EQ(p.status(), InputScriptPlayer::Status::Finished) << "a finger could do it, so the script may";
    EXPECT_EQ(TextAt("Canvas/Buttons/Count"), "点击次数：<color=#ffd34d>0</color>");
    EXPECT_EQ(CountLog("play.txt:2: Canvas/Buttons/Confirm is under Canvas/Cover there; the press lands on that"), 1);
    EXPECT_EQ(CountLog("is under"), 1) << "the cover itself is no surprise";
}

TEST_F(ScriptPlayerTest, AnIndexCountsOnlyTheChildrenOnShow) {
    // DragDrop holds Caption, Slot, CardA and CardB, in that order.
    auto nameAt = [](const char* path) {
        std::string why;
        GameObject* go = InputScriptPlayer::FindPath(path, &why);
        // Gives the reason in place of a name, so one comparison serves both found and missing
        // paths.
        return go ? go->name() : why;
    };
    // Indexes start at 0: Caption is [0], Slot [1], CardA [2]. With Caption hidden, Slot moves to
    // [0] and CardB to [2].
    EXPECT_EQ(nameAt("Canvas/DragDrop/[2]"), "CardA");
    EXPECT_EQ(nameAt("Canvas/DragDrop/Slot[0]/Text"), "Text");
    InputScriptPlayer::FindPath("Canvas/DragDrop/Caption")->SetActive(false);
    EXPECT_EQ(nameAt("Canvas/DragDrop/[2]"), "CardB") << "a hidden child is not counted";
    EXPECT_EQ(nameAt("Canvas/DragDrop/[3]"), "Canvas/DragDrop/[3]: Canvas/DragDrop shows 3 children, so there is no [3]");
    // After a name, the index counts only the shown children of that name, so a single CardA has
    // just [0].
    EXPECT_EQ(nameAt("Canvas/DragDrop/CardA[1]"),
              "Canvas/DragDrop/CardA[1]: Canvas/DragDrop shows 1 child named CardA, so there is no [1]");
    EXPECT_EQ(nameAt("Canvas/DragDrop/Caption"), "Canvas/DragDrop/Caption is not active");
}

TEST_F(ScriptPlayerTest, ConditionsAreVettedBeforeTheRun) {
    InputScriptPlayer p(Script("wait 1\nwait-until shown Canvas\nwait-until turn x\n"));
    ScriptError e;
    EXPECT_FALSE(p.Validate(e));
    EXPECT_EQ(e.ToString(), "play.txt:2: wait-until: unknown condition \"shown\" (active, inactive, interactable)");
    p.AddCondition("shown", {nullptr, [](const std::string&, std::string&) { return true; }});
    p.AddCondition("turn", {[](const std::string& a) { return a == "x" ? std::string("no turn x") : std::string(); },
                            [](const std::string&, std::string&) { return true; }});
    EXPECT_FALSE(p.Validate(e));
    EXPECT_EQ(e.ToString(), "play.txt:3: wait-until turn: no turn x");
    // The parser accepts the empty step between the two slashes; it is Validate that rejects it.
    InputScriptPlayer q(Script("wait-until active Canvas//X\n"));
    EXPECT_FALSE(q.Validate(e));
    EXPECT_EQ(e.line, 1);
}

}  // namespace
}  // namespace quill::test
