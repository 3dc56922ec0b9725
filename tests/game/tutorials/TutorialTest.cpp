// The training camp's controllers on their real scenes. The lessons themselves are played by
// pointer scripts (tests/fixtures/tutorials, run as program tests); here, what a broken layout
// does to a lesson: it says so and lets the player go on.
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/tutorials/Guide3.h"
#include "game/ui/CardUIManager.h"
#include "tests/game/ui/BattleUiTestSupport.h"

namespace {

class Tutorial : public battle_ui_test::BattleUiTest {
protected:
    static quill::GameObject* Part(const std::string& path) {
        quill::GameObject* canvas = quill::GameObject::Find("Canvas");
        quill::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) {
        quill::GameObject* go = Part(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(Tutorial, AMissingButtonIsLoggedAndTheLessonGoesOn) {
    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("Guide3Scene"));
    quill::GameObject* guide = Part("Guide3");
    ASSERT_NE(guide, nullptr);
    guide->GetComponent<Guide3>()->dirBtnPath = "BottomArea/Slot0/NoSuchButton";
    ASSERT_TRUE(RunUntil([this] { return Planning(); }, 600));
    Frames(40);  // the panel takes taps after its short wait

    Tap("Guide3/ClickArea");
    EXPECT_TRUE(Shown("Guide3/Panel2"));
    EXPECT_EQ(CountLog("缺少 BottomArea/Slot0/NoSuchButton"), 1);
    EXPECT_FALSE(ChooserOpen()) << "nothing opened the chooser for the player";
    // The player opens it with the slot's own button, chooses, and the lesson moves on.
    Tap("BottomArea/Slot0/ChooseDirBtn");
    ASSERT_TRUE(ChooserOpen());
    Tap("Choose/ChoosePanel/DirU");
    EXPECT_FALSE(Shown("Guide3/Panel2"));
    ASSERT_TRUE(RunUntil([] { return Shown("Guide3/Panel3"); }, 120));
}

}  // namespace
