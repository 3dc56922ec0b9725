// The animator state machine read from content: parameters choose states, clips pose the
// tree, events fire once per pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAudioSink.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/IColorTarget.h"
#include "tests/engine/EngineProbe.h"

namespace quill::test {
namespace {

// Gives the clips' colour curve something to write to. The colour sits in a plain public field, so
// a test reads exactly what the animator last set.
class Swatch : public Component, public IColorTarget {
public:
    Color color = Color::white();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Builds a fresh Hero for each test and keeps pointers to the parts the assertions read. The
// ASSERT lines in SetUp end it at the first null pointer, before the next line would use it.
class AnimatorTest : public EngineCase {
protected:
    void SetUp() override {
        EngineCase::SetUp();
        auto* tpl = Resources::Load<Template>("engine/Templates/Hero");
        ASSERT_NE(tpl, nullptr);
        hero = Instantiate(tpl);
        ASSERT_NE(hero, nullptr);
        animator = hero->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller(), nullptr);
        body = hero->transform()->Find("Body");
        ASSERT_NE(body, nullptr);
        // The swatch joins after the template has been built, so the animator has to find its
        // colour target on an object that gained it after Instantiate.
        swatch = body->gameObject()->AddComponent<Swatch>();
        // Each event is flattened to "name" or "name:param", which lets the tests compare whole
        // event lists as strings.
        animator->onEvent.Add([this](const AnimationEvent& e) {
            events.push_back(e.name + (e.param.empty() ? "" : ":" + e.param));
        });
    }
    // One step is 0.05 s, so the 0.3 s Hurt clip lasts six steps and a 0.4 s loop eight.
    void Step(int n = 1) { Frames(n, 0.05f); }

    GameObject* hero = nullptr;
    Animator* animator = nullptr;
    Transform* body = nullptr;
    Swatch* swatch = nullptr;
    std::vector<std::string> events;
};

// Steps through the states in one continuous run, so each block starts from the state and
// parameters the block before it left behind.
TEST_F(AnimatorTest, BoolsTriggersAndNumbersChooseTheState) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetBool("Run", true);
    EXPECT_TRUE(animator->GetBool("Run"));
    Step();
    EXPECT_TRUE(animator->IsInState("Run"));

    animator->SetTrigger("Hurt");
    animator->SetTrigger("Hurt");  // a trigger is a flag, not a count
    Step();
    EXPECT_TRUE(animator->IsInState("Hurt")) << "Any State transitions come first";
    EXPECT_FALSE(animator->IsTriggerSet("Hurt")) << "the transition used the trigger";
    // The event arrives in the same step that enters Hurt, so an event at the very start of a clip
    // is not lost.
    EXPECT_EQ(events, std::vector<std::string>{"HurtBegins:ouch"});

    // Hurt leaves by exit time after its 0.3 s clip, to Idle, and Run (still set) follows.
    Step(5);
    // Five steps after entry Hurt stands at 0.25 s, short of its 0.3 s; the next step reaches the
    // exit time.
    EXPECT_TRUE(animator->IsInState("Hurt"));
    Step(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // A frame takes one transition at most here: the step that returned to Idle did not go on to
    // Run, although Run was set all along.
    Step(1);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_EQ(events, std::vector<std::string>{"HurtBegins:ouch"}) << "entered Hurt once";

    animator->SetTrigger("Hurt");
    // Set and reset happen between two frames, so no transition ever sees the trigger.
    animator->ResetTrigger("Hurt");
    Step(2);
    EXPECT_TRUE(animator->IsInState("Run"));

    animator->SetBool("Run", false);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetFloat("Speed", 5);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle")) << "Greater than 5 is not 5";
    animator->SetFloat("Speed", 5.5f);
    Step();
    EXPECT_TRUE(animator->IsInState("Dash"));
}

// A trigger that no transition can use stays set across frames instead of being dropped at the end
// of the frame.
TEST_F(AnimatorTest, TriggerSetWhileUnusableWaitsForItsTransition) {
    animator->SetBool("Run", true);  // Idle -> Run holds too, but Any State transitions are tried first
    animator->SetTrigger("Hurt");
    Step();
    ASSERT_TRUE(animator->IsInState("Hurt"));
    animator->SetTrigger("Hurt");  // Hurt does not re-enter itself from Any State
    Step(2);
    EXPECT_TRUE(animator->IsTriggerSet("Hurt"));
    EXPECT_EQ(events.size(), 1u);
    // Two steps have passed since Hurt was entered. The fourth of these five reaches 0.3 s and
    // returns to Idle, and the fifth takes the waiting trigger, ahead of Run.
    Step(5);  // back in Idle, where the waiting trigger is taken at once
    EXPECT_TRUE(animator->IsInState("Hurt"));
    EXPECT_FALSE(animator->IsTriggerSet("Hurt"));
    EXPECT_EQ(events.size(), 2u);
}

// Samples the clips at times where the pose is easy to work out. The step that enters a state
// poses it at time 0, so n further steps give n * 0.05 s.
TEST_F(AnimatorTest, ClipsPoseTheTreeAndLoopingClipsWrap) {
    Step();   // Idle at 0
    Step(5);  // 0.25 s into the breathing scale
    EXPECT_NEAR(body->localScale().y, 1.1f, 1e-4);

    animator->SetBool("Run", true);
    Step();  // enters Run at 0
    EXPECT_EQ(body->localPosition(), (Vector3{0, 0, 0}));
    Step(2);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4);
    Step(2);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4);
    // Ten steps after entry make 0.5 s. With a 0.4 s loop that is 0.1 s into the second pass, so
    // the height equals the one seen at 0.1 s.
    Step(6);  // 0.5 s: a tenth of a second into the second loop
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4);
    EXPECT_EQ(events, (std::vector<std::string>{"Step", "Step"})) << "one Step per loop, at 0.1 s";
    // Step has now fired at 0.1, 0.5 and 0.9 s, once in each of three passes.
    Step(8);  // 0.9 s
    EXPECT_EQ(events.size(), 3u);

    events.clear();
    animator->SetTrigger("Hurt");
    Step();
    EXPECT_EQ(swatch->color, (Color{1, 0, 0, 1}));
    Step(3);  // half way through the fade back to white
    EXPECT_NEAR(swatch->color.g, 0.5f, 1e-4);
    EXPECT_NEAR(swatch->color.r, 1.0f, 1e-4);
    // The sixth step is also the one that leaves Hurt, so the fade must end on white and not stay
    // at the tint of the fifth step.
    Step(3);
    EXPECT_EQ(swatch->color, Color::white());
}

TEST_F(AnimatorTest, DeactivatedAnimatorHoldsStillAndResumes) {
    animator->SetBool("Run", true);
    Step(3);
    // The first step enters Run and two more bring it to 0.1 s, where Body is half a unit up.
    // Holding still can therefore be told apart from falling back to the rest pose.
    const Vector3 held = body->localPosition();
    hero->SetActive(false);
    Step(4);
    EXPECT_EQ(body->localPosition(), held);
    hero->SetActive(true);
    Step(1);
    EXPECT_NE(body->localPosition(), held);
    EXPECT_TRUE(animator->IsInState("Run"));
}

// The warning goes by parameter name: two SetBool calls and one SetTrigger on "Fly" give a single
// line, and the value is not stored.
TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndAnimatorWithoutControllerKeepsValues) {
    animator->SetBool("Fly", true);
    animator->SetBool("Fly", true);
    animator->SetTrigger("Fly");
    EXPECT_EQ(CountLog("\"Fly\""), 1);
    EXPECT_FALSE(animator->GetBool("Fly"));

    // Without a controller there is no parameter list to check names against, so values are kept.
    // The trigger also survives the frames, since no transition is there to use it up.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetBool("Run", true);
    bare->SetTrigger("Hurt");
    bare->SetFloat("Speed", 2.5f);
    Frames(2);
    EXPECT_TRUE(bare->GetBool("Run"));
    EXPECT_TRUE(bare->IsTriggerSet("Hurt"));
    EXPECT_EQ(bare->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(bare->CurrentStateName(), "");
    EXPECT_FALSE(bare->Play("Idle"));
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

// Records clip names in the order they are asked for. The returned ids count up from 1, and stops
// are ignored because only the starts are compared.
class ClipSink : public IAudioSink {
public:
    std::vector<std::string> played;
    int PlayClip(const std::string& clip, float, bool, GameObject*) override {
        played.push_back(clip);
        return static_cast<int>(played.size());
    }
    void StopClip(int) override {}
};

// Uses a clip built in code, 0.5 s long and looping. In 1.2 s the sound at 0.1 s comes round at
// 0.1, 0.6 and 1.1 s, while Mark at 0.3 s comes round at 0.3 and 0.8 s only. The Sound event with
// an empty parameter plays nothing.
TEST_F(AnimatorTest, SoundEventsPlayTheirClipOncePerPass) {
    ClipSink sink;
    IAudioSink::SetCurrent(&sink);
    AnimationClip clip;
    clip.length = 0.5f;
    clip.loop = true;
    clip.events = {{"Sound", "Sounds/Step", 0.1f}, {"Sound", "", 0.2f}, {"Mark", "Sounds/Not", 0.3f}};
    AnimatorController walk;
    walk.states.push_back({"Walk", &clip, 1});
    animator->SetController(&walk);
    Step(24);  // 1.2 s: into the third loop
    // The sink is a local of this test, so the global pointer to it must be cleared before the
    // function returns.
    IAudioSink::SetCurrent(nullptr);
    EXPECT_EQ(sink.played, (std::vector<std::string>{"Sounds/Step", "Sounds/Step", "Sounds/Step"}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "Mark:Sounds/Not"), 2) << "other events stay the game's";
}

}  // namespace
}  // namespace quill::test
