// The component lifecycle and destruction: call order for objects made in code and for
// objects built by a scene load, and Destroy taking effect at the end of the frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/World.h"
#include "tests/engine/EngineProbe.h"

namespace quill::test {
namespace {

using Lines = std::vector<std::string>;

// Runs test code at a chosen point of the frame.
class Hooks : public Component {
public:
    // Each hook is optional. Calling an empty std::function throws, so every override tests its
    // hook first.
    std::function<void()> onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

// Hands over the lines written since the last take and empties the journal, so each expectation
// covers only its own stretch of the test.
Lines TakeJournal() {
    Lines out = Journal();
    Journal().clear();
    return out;
}

using LifecycleTest = EngineCase;

TEST_F(LifecycleTest, CallsArriveInLifecycleOrder) {
    GameObject* go = GameObject::Create("A");
    auto* probe = go->AddComponent<EngineProbe>();
    // Update and LateUpdate lines appear only on request; tests that leave this off expect none.
    probe->logUpdates = true;
    EXPECT_EQ(TakeJournal(), (Lines{"A.Awake", "A.OnEnable"}))
        << "an active object wakes its component at once";

    Frames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"A.Update", "A.LateUpdate"}));

    go->SetActive(false);
    // The two inactive frames must add no lines between OnDisable and OnEnable.
    Frames(2);
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}))
        << "reactivation neither wakes nor starts again";

    Destroy(go);
    EXPECT_TRUE(TakeJournal().empty()) << "Destroy waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentOfAnInactiveObjectWakesWhenTheObjectIsActivated) {
    GameObject* go = GameObject::Create("Late");
    // Deactivated before the component is added, so that even Awake is held back.
    go->SetActive(false);
    go->AddComponent<EngineProbe>();
    Frames(2);
    EXPECT_TRUE(TakeJournal().empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Late.Awake", "Late.OnEnable", "Late.Start"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("Victim");
    // A Ref turns false once its target is freed, so it can still be tested after the frame, when
    // the raw pointer must no longer be followed.
    Ref<EngineProbe> probe = victim->AddComponent<EngineProbe>();
    Ref<GameObject> victimRef = victim;
    auto* hooks = GameObject::Create("Hooks")->AddComponent<Hooks>();
    bool aliveInUpdate = false, aliveInLateUpdate = false;
    // Update requests the destruction and LateUpdate of the same frame looks again, which shows
    // that the request alone frees nothing.
    hooks->onUpdate = [&] {
        Destroy(victim);
        aliveInUpdate = static_cast<bool>(probe) && victim->IsDestroyRequested();
    };
    hooks->onLateUpdate = [&] {
        aliveInLateUpdate = static_cast<bool>(probe) && static_cast<bool>(victimRef);
    };
    Frames(1);
    EXPECT_TRUE(aliveInUpdate);
    EXPECT_TRUE(aliveInLateUpdate) << "the object lasts until the frame ends";
    EXPECT_FALSE(probe);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(probe.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(Journal().back(), "Victim.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsScaledSeconds) {
    GameObject* go = GameObject::Create("Slow");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, still short of 0.5; the thirtieth reaches it.
    Frames(29, 1.0f / 60);
    EXPECT_TRUE(ref);
    Frames(1, 1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SceneLoadWakesTheWholeSceneThenReplacesItKeepingSurvivors) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("EngineLifecycleA"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "EngineLifecycleA");
    // Each object gets Awake and OnEnable as a pair before the next object wakes, and a parent
    // comes before its child.
    EXPECT_EQ(TakeJournal(),
              (Lines{"Keeper.Awake", "Keeper.OnEnable", "Left.Awake", "Left.OnEnable", "LeftChild.Awake",
                     "LeftChild.OnEnable", "Right.Awake", "Right.OnEnable"}));
    GameObject* leftChild = GameObject::Find("LeftChild");
    ASSERT_NE(leftChild, nullptr);
    EXPECT_TRUE(leftChild->GetComponent<EngineProbe>()->foundInAwake) << "a later object exists during Awake";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Keeper.Start", "Left.Start", "LeftChild.Start", "Right.Start"}))
        << "every Awake comes before any Start; the inactive object gets neither";

    GameObject* keeper = GameObject::Find("Keeper");
    Ref<GameObject> keeperRef = keeper;
    // A child is picked on purpose: marking it must also save Keeper, the root above it.
    Ref<GameObject> keeperChild = keeper->transform()->Find("Pocket")->gameObject();
    Ref<GameObject> left = GameObject::Find("Left");
    DontDestroyOnLoad(keeperChild);  // marks the whole tree it belongs to
    SceneManager::LoadScene("EngineLifecycleB");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "EngineLifecycleA")
        << "LoadScene waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "EngineLifecycleB");
    // The old scene goes first, children before their parents, and only then does the new scene
    // wake. Keeper has no lines here because it is neither disabled nor woken again. Boss.Start is
    // missing because it comes with the next frame.
    EXPECT_EQ(TakeJournal(),
              (Lines{"LeftChild.OnDisable", "LeftChild.OnDestroy", "Left.OnDisable", "Left.OnDestroy",
                     "Right.OnDisable", "Right.OnDestroy", "Boss.Awake", "Boss.OnEnable"}));
    EXPECT_FALSE(left);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(keeperChild);
    EXPECT_NE(GameObject::Find("Boss"), nullptr);
    Frames(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Boss.Start"}));
}

// Counts its own updates, so a component that the pass skipped or visited twice shows up as a
// wrong total.
class Tally : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, FreeingObjectsDuringTheUpdatePassLeavesTheRestOfThePassIntact) {
    // Objects freed at once in the middle of the pass, between the ones that stay.
    auto* hooks = GameObject::Create("Hooks")->AddComponent<Hooks>();
    std::vector<GameObject*> doomed;
    std::vector<Tally*> kept;
    // Doomed and kept objects alternate, so each removal leaves a gap right beside a component
    // that must still be updated.
    for (int i = 0; i < 20; ++i) {
        doomed.push_back(GameObject::Create("Doomed"));
        doomed.back()->AddComponent<Tally>();
        kept.push_back(GameObject::Create("Kept")->AddComponent<Tally>());
    }
    hooks->onUpdate = [&] {
        for (GameObject* g : doomed) DestroyImmediate(g);
        // The hook runs again in the second frame, when these pointers no longer lead to live
        // objects.
        doomed.clear();
    };
    Frames(2);
    // Two frames must give exactly two updates: 1 would mean a skipped component, 3 one that ran
    // twice.
    for (Tally* t : kept) EXPECT_EQ(t->updates, 2);

    // A scene loaded at once from an Update frees the whole old scene mid-pass.
    World::Instance().Reset();
    ASSERT_TRUE(SceneManager::LoadSceneNow("EngineLifecycleA"));
    GameObject* loader = GameObject::Create("Loader");
    // The loader has to outlive the load that its own Update sets off, or the hook would be
    // destroyed while running.
    DontDestroyOnLoad(loader);
    auto* loadHooks = loader->AddComponent<Hooks>();
    auto* survivor = loader->AddComponent<Tally>();
    loadHooks->onUpdate = [&] {
        // The name check limits the load to the first frame; by the second, the active scene is
        // already the other one.
        if (SceneManager::ActiveSceneName() == "EngineLifecycleA")
            SceneManager::LoadSceneNow("EngineLifecycleB");
    };
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "EngineLifecycleB");
    // The survivor is updated in the frame of the load as well as in the one after it.
    EXPECT_EQ(survivor->updates, 2);
}

TEST_F(LifecycleTest, DestroyingAtOnceFromInsideALifecycleCallbackFreesEachThingOnce) {
    // A callback that frees something else at once, while the engine is itself walking the
    // objects or components that thing belongs to.
    struct Case {
        const char* what;
        std::function<void()> run;  // builds the objects and sets off the outer walk
    };
    // The label replaces the object's name in the journal, so every case can look for the same
    // "B." lines whichever object holds the probe.
    auto probe = [](GameObject* go, const char* label) { go->AddComponent<EngineProbe>()->label = label; };
    const Case cases[] = {
        {"a sibling component, from OnDestroy of an object freed at once",
         [&] {
             GameObject* go = GameObject::Create("Go");
             auto* hooks = go->AddComponent<Hooks>();
             probe(go, "B");
             // The probe was added last, so back() is the probe and not the Hooks component that
             // is running this callback.
             hooks->onDestroy = [go] { DestroyImmediate(go->components().back().get()); };
             DestroyImmediate(go);
         }},
        {"a sibling object, from OnDestroy while the parent is freed at once",
         [&] {
             GameObject* parent = GameObject::Create("Parent");
             GameObject* first = GameObject::Create("First", parent->transform());
             GameObject* second = GameObject::Create("Second", parent->transform());
             probe(second, "B");
             // The outer walk over the parent's children would come to the second child next, but
             // it has already been freed here.
             first->AddComponent<Hooks>()->onDestroy = [second] { DestroyImmediate(second); };
             DestroyImmediate(parent);
         }},
        {"another root, from OnDestroy during a scene's teardown",
         [&] {
             GameObject* first = GameObject::Create("First");
             GameObject* second = GameObject::Create("Second");
             probe(second, "B");
             first->AddComponent<Hooks>()->onDestroy = [second] { DestroyImmediate(second); };
             // Runs only the teardown half of a scene change, so no new scene adds lines of its
             // own.
             World::Instance().DestroyForSceneLoad();
         }},
        {"a component still waiting for Start, from another's Start",
         [&] {
             auto* hooks = GameObject::Create("Starter")->AddComponent<Hooks>();
             GameObject* other = GameObject::Create("Other");
             probe(other, "B");
             // Both components are due to start in the same frame. The starter was made first and
             // frees the probe before its turn, so "B.Start" must not appear.
             hooks->onStart = [other] { DestroyImmediate(other->GetComponent<EngineProbe>()); };
             Frames(1);
         }},
        {"a sibling component, from OnDisable while the object is deactivated",
         [&] {
             GameObject* go = GameObject::Create("Go");
             auto* hooks = go->AddComponent<Hooks>();
             probe(go, "B");
             // Captured by value, because the hook stays on the object after this function and its
             // locals are gone. The lookup guards against a call that comes when the probe has
             // already been freed.
             hooks->onDisable = [go] {
                 if (auto* b = go->GetComponent<EngineProbe>()) DestroyImmediate(b);
             };
             go->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        World::Instance().Reset();
        // Cleared after the reset, so that lines written while the previous case's objects are
        // torn down do not count for this one.
        Journal().clear();
        c.run();
        Lines seen;
        for (const std::string& line : TakeJournal())
            if (line == "B.OnDestroy" || line == "B.Start") seen.push_back(line);
        // A second "B.OnDestroy" would mean the probe was destroyed twice, and a "B.Start" that a
        // freed component was still started.
        EXPECT_EQ(seen, (Lines{"B.OnDestroy"})) << c.what;
        // Two further frames would bring out any destruction or start that was still queued for
        // the freed probe.
        Frames(2);
        EXPECT_TRUE(TakeJournal().empty()) << c.what;
    }
}

TEST_F(LifecycleTest, AddingTheTransformTypeAnObjectAlreadyHasKeepsTheOneItHas) {
    GameObject* go = GameObject::Create("Panel");
    Component* first = go->AddComponentByName("RectTransform");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, go->transform()) << "a rect transform takes the place of the plain one";
    // A position other than the default, set before the second add, would be lost if that add
    // built a new transform.
    go->transform()->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(go->AddComponentByName("RectTransform"), first);
    EXPECT_EQ(go->transform(), first);
    Frames(2);  // the update pass walks every woken component, the first transform among them
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(LifecycleTest, SystemsAddedOrRemovedWhileSystemsRunChangeOnlyLaterFrames) {
    // Services install themselves on first use, often from inside another service's tick.
    World& w = World::Instance();
    std::vector<std::string> ran;
    int early = 0, second = 0;
    // Systems run in ascending order of the first argument: -50, then 0, then 1. The lambda reads
    // the ids by reference, and 0 stands for a system not added yet.
    const int first = w.AddSystem(0, [&](float, float) {
        ran.push_back("first");
        // The guard adds the early system once only. Its place comes before the running one, so
        // its first turn is in the next frame.
        if (!early) early = w.AddSystem(-50, [&](float, float) { ran.push_back("early"); });
        // Removed before its turn in this same frame, so it never runs. The id is not reset, so
        // the next frame asks for the removal again, which changes nothing.
        if (second) w.RemoveSystem(second);
    });
    second = w.AddSystem(1, [&](float, float) { ran.push_back("second"); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"})) << "each system runs at most once a frame";
    ran.clear();
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "first"}));
    // These callbacks hold references to locals of this test and must be removed before it
    // returns.
    w.RemoveSystem(first);
    w.RemoveSystem(early);
}

TEST_F(LifecycleTest, MissingSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("EngineLifecycleB"));
    TakeJournal();
    // The failed load must leave the current scene whole, so Boss is looked up as well as the
    // scene name.
    EXPECT_FALSE(SceneManager::LoadSceneNow("EngineNoSuchScene"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "EngineLifecycleB");
    EXPECT_NE(GameObject::Find("Boss"), nullptr);
    // The missing file is reported once, not once for each attempt to find it.
    EXPECT_EQ(CountLog("Scenes/EngineNoSuchScene.json"), 1);
}

}  // namespace
}  // namespace quill::test
