/*
 * Checks which handler answers the back key, then the yes/no dialog and the passing notice.
 * Handlers are asked from newest to oldest: one that returns false passes the press on, and the
 * fallback answers when no handler has. Dispatch needs a pending Press, while Answer asks the
 * handlers directly. Closing and destroying show their results after a frame, so the tests step
 * Frames before looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ConfirmDialog.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace quill::test {
namespace {

class BackKeyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Handlers and the quit request are reached through static calls and outlast a test, while
        // the lambdas capture test locals by reference, so both are cleared before and after each
        // test.
        BackKey::Reset();
        Application::Reset();
    }
    void TearDown() override {
        BackKey::Reset();
        Application::Reset();
        UiTest::TearDown();
    }
    std::vector<std::string> said;

    static GameObject* Part(const std::string& root, const std::string& path) {
        GameObject* r = GameObject::Find(root);
        if (!r) return nullptr;
        Transform* t = r->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Steps no frame, so two taps in a row fall into the same frame; the double tap on the yes
    // button depends on that.
    void Tap(GameObject* go) {
        Vector2 p = ScreenCentre(go->GetComponent<RectTransform>());
        Down(p);
        Up(p);
    }
};

TEST_F(BackKeyTest, NewestFirstDecliningPassesOnAndTheFallbackAnswersLast) {
    bool panelOpen = true;
    BackKey::SetFallback([&] { said.push_back("fallback"); return true; });
    BackKey::Add(nullptr, [&] { said.push_back("pause"); return true; });
    // A panel opened later answers first, but only while it is open.
    BackKey::Add(nullptr, [&] {
        if (!panelOpen) return false;
        said.push_back("close panel");
        panelOpen = false;
        return true;
    });
    BackKey::Press();
    EXPECT_TRUE(BackKey::Dispatch());
    // panelOpen is false by now, so the newest handler declines and the older one logs "pause";
    // its true keeps "fallback" out of the list.
    BackKey::Press();
    EXPECT_TRUE(BackKey::Dispatch());
    EXPECT_FALSE(BackKey::Dispatch()) << "no press, no answer";
    EXPECT_EQ(said, (std::vector<std::string>{"close panel", "pause"}));

    BackKey::Reset();
    BackKey::SetFallback([&] { said.push_back("fallback"); return true; });
    EXPECT_TRUE(BackKey::Answer());
    EXPECT_EQ(said.back(), "fallback");
}

TEST_F(BackKeyTest, AHandlerGoesWithItsOwnerAndMayRemoveOthersWhileAnswering) {
    GameObject* panel = GameObject::Create("Panel");
    int second = 0;
    BackKey::Add(nullptr, [&] { said.push_back("bottom"); return true; });
    second = BackKey::Add(nullptr, [&] { said.push_back("removed"); return true; });
    BackKey::Add(panel, [&] {
        said.push_back("panel");
        // The first Answer logs "panel", drops the handler next in line and, on false, must carry
        // on past the gap to "bottom". After the frame the panel's handler has gone with its
        // owner, so the second Answer logs just "bottom".
        BackKey::Remove(second);  // closing the panel takes another handler with it
        Destroy(panel);
        return false;
    });
    EXPECT_TRUE(BackKey::Answer());
    Frames(1);  // the panel is gone at the frame's end
    EXPECT_TRUE(BackKey::Answer());
    EXPECT_EQ(said, (std::vector<std::string>{"panel", "bottom", "bottom"}));
}

TEST_F(BackKeyTest, TheQuitQuestionAnswersOnceAndTheBackKeySaysNo) {
    MakeCanvas("GameCanvas");
    auto ask = [] {
        ConfirmDialog::Show("退出游戏？", "退出", "取消", [] { Application::Quit(); });
        return true;
    };
    BackKey::SetFallback(ask);
    EXPECT_TRUE(BackKey::Answer());
    Frames(1);
    ASSERT_TRUE(ConfirmDialog::IsOpen());
    ConfirmDialog::Show("again", "y", "n", [] {});  // one question at a time
    GameObject* yes = Part("ConfirmDialog", "Panel/BtnYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(Part("ConfirmDialog", "Panel/Question/Text")->GetComponent<Text>()->text(), "退出游戏？");

    // The back key while it is open means no: the dialog closes, nothing quits.
    EXPECT_TRUE(BackKey::Answer());
    Frames(1);
    EXPECT_FALSE(ConfirmDialog::IsOpen());
    EXPECT_FALSE(Application::quitRequested());

    EXPECT_TRUE(BackKey::Answer());
    Frames(1);
    // Looked up again because the earlier pointer belonged to the dialog that has closed.
    yes = Part("ConfirmDialog", "Panel/BtnYes");
    ASSERT_NE(yes, nullptr);
    Tap(yes);
    Tap(yes);  // a fast second tap while it closes
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(ConfirmDialog::IsOpen());
    EXPECT_EQ(GameObject::Find("ConfirmDialog"), nullptr);
}

TEST_F(BackKeyTest, ANoticeLetsTapsThroughAndFadesAway) {
    GameObject* canvas = MakeCanvas("GameCanvas");
    RectTransform* r = MakeRect("Button", canvas->transform(), {0, 1}, {1, 1}, {0, 300}, {0, -150});
    r->gameObject()->AddComponent<Image>();
    int clicks = 0;
    r->gameObject()->AddComponent<Button>()->onClick += [&] { ++clicks; };

    ScreenNotice::Show("数据目录无法写入", 2.0f);
    Frames(1);
    EXPECT_EQ(ScreenNotice::Current(), "数据目录无法写入");
    Tap(r->gameObject());
    EXPECT_EQ(clicks, 1) << "the notice over the button does not take its tap";
    // These 180 frames must outlast both the 2.0f given to Show and the fade; afterwards the
    // notice object itself is gone, not merely transparent.
    Frames(60 * 3);
    EXPECT_EQ(ScreenNotice::Current(), "");
    EXPECT_EQ(GameObject::Find("ScreenNotice"), nullptr);
}

}  // namespace
}  // namespace quill::test
