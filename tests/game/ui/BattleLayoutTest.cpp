// The shared battle layout as a phone shows it: every button a finger can hit and every text
// readable, panels included, and a layout that lacks a part still plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Global.h"
#include "game/foundations/QMsgDispatcher.h"
#include "game/persistence/XmlOperation.h"
#include "game/ui/GameUI.h"
#include "tests/support/EngineTest.h"
#include "tests/game/ShippedContentTest.h"

namespace {

namespace fs = std::filesystem;
using quill::Transform;

// On the 1080 x 1920 reference: 48 dp targets and 12 sp text on a 1080-pixel-wide phone.
constexpr float kMinTarget = 144;
// Both limits are in the canvas's reference units, three to a dp or sp: 48 * 3 = 144 and 12 * 3 =
// 36. A size has to be multiplied by ScaleOf before it is compared with either.
constexpr float kMinText = 36;

// Each test runs on its own temporary copy of the content, so a test may rewrite a layout file
// there and leave the source folder as it was.
class BattleLayout : public quill::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        dir = quill::test::MakeTempDir("battlelayout");
        fs::copy(QUILL_CONTENT_DIR, dir, fs::copy_options::recursive);
        quill::Paths::SetContentPath(dir);
        quill::Paths::SetPersistentDataPath(dir + "/data");
        // Has to follow the new content path: what was loaded earlier is dropped, so the next load
        // reads from the copy.
        Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Reset();
        quill::Paths::SetPersistentDataPath({});
        // The folder goes last, after the scene and the resources loaded from it have been
        // dropped.
        fs::remove_all(dir);
    }
    static void Reset() {
        quill::Resources::UnloadAll();
        ResetGameStatics();
    }
    /// How much bigger than its own units `t` is drawn, against the canvas's reference units.
    static float ScaleOf(const Transform* t, const Transform* canvas) {
        // Dividing by the canvas's own scale takes the screen size out of the result. With the
        // canvas at 0.5 and `t` at 0.4 this gives 0.8, so a button 180 units high counts as 144.
        // Only y is read, which assumes uniform scaling.
        return t->lossyScale().y / canvas->lossyScale().y;
    }
    static std::string PathOf(const Transform* t) {
        std::string p = t->gameObject()->name();
        for (const Transform* u = t->parent(); u; u = u->parent()) p = u->gameObject()->name() + "/" + p;
        return p;
    }
    std::string dir;
};

TEST_F(BattleLayout, EveryButtonIsAFingerWideAndEveryTextReadsOnAPhone) {
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("TestStage1"));
    int planned = 0;
    GameBridge::instance->evenPlayerBeginEnter.Add([&planned](const ParamList&) { ++planned; });
    ASSERT_TRUE(RunUntil([&] { return planned > 0; }, 120)) << "with a dealt hand on show";
    Transform* canvas = quill::GameObject::Find("Canvas")->transform();
    quill::Canvas::ForceUpdateCanvases();

    int buttons = 0, texts = 0;
    const std::regex sizeTag("<size=(\\d+)>");
    for (auto* button : canvas->gameObject()->GetComponentsInChildren<quill::Button>(true)) {
        auto* rect = dynamic_cast<quill::RectTransform*>(button->transform());
        ASSERT_NE(rect, nullptr);
        const float s = ScaleOf(rect, canvas);
        // The shorter side decides, so a button that is wide but flat fails too.
        EXPECT_GE(std::min(rect->rect().width, rect->rect().height) * s, kMinTarget) << PathOf(rect);
        ++buttons;
    }
    for (auto* text : canvas->gameObject()->GetComponentsInChildren<quill::Text>(true)) {
        // Starts from the base font size and drops to the smallest size tag in the string: a font
        // of 40 with a tag of 30 inside is judged as 30.
        float smallest = static_cast<float>(text->fontSize());
        const std::string& s = text->text();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), sizeTag); it != std::sregex_iterator(); ++it)
            smallest = std::min(smallest, std::stof((*it)[1].str()));
        EXPECT_GE(smallest * ScaleOf(text->transform(), canvas), kMinText) << PathOf(text->transform()) << ": " << s;
        ++texts;
    }
    // Both loops would pass without a single check if the search found nothing; these floors rule
    // that out.
    EXPECT_GT(buttons, 30) << "the HUD, its panels and the chooser";
    EXPECT_GT(texts, 40);
}

TEST_F(BattleLayout, ALayoutMissingAPartNamesItAndTheBattleStillPlays) {
    // The smithy panel and the mana display are taken out of the shared layout.
    const std::string file = dir + "/UI/Battle/BattleCanvas.json";
    std::string text;
    ASSERT_TRUE(quill::Files::ReadAllText(file, text));
    for (const char* from : {"\"name\": \"SmithyPanel\"", "\"name\": \"Mana\""}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        // Cuts the closing quote and appends Gone with a new one, so "Mana" becomes "ManaGone".
        // The JSON stays valid and the object stays in the layout, but a lookup by the old name no
        // longer finds it.
        text.replace(at, std::string(from).size(), std::string(from).substr(0, std::string(from).size() - 1) + "Gone\"");
    }
    ASSERT_TRUE(quill::Files::WriteAllText(file, text));

    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("TestStage1"));
    int planned = 0;
    GameBridge::instance->evenPlayerBeginEnter.Add([&planned](const ParamList&) { ++planned; });
    ASSERT_TRUE(RunUntil([&] { return planned == 1; }, 120));
    // Exactly one line per part: the loss must be logged, and not repeated. Mana is reported
    // through its Text child, because the path already breaks at the renamed parent.
    EXPECT_EQ(CountLog("界面缺少: Canvas/SmithyPanel"), 1);
    EXPECT_EQ(CountLog("界面缺少: Canvas/BottomArea/Mana/Text"), 1);
    EXPECT_FALSE(GameUI::instance->OpenSmithy()) << "a smithy here ends its use at once";
    GameUI::instance->UpdateManaText(-1);  // nothing to show it on, and nothing breaks
    // The count stood at 1 before this press, so reaching 2 proves that another player turn began.
    GameUI::instance->BtnBeginAction->Press();
    EXPECT_TRUE(RunUntil([&] { return planned == 2; }, 1200)) << "the turns go on";
}

}  // namespace
