// Presentations: where each family puts its effect, the wait it hands back to the acting
// routine, the line flight and its looped impact, and sound that follows the setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/IAudioSink.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "game/actions/AtkShow.h"
#include "game/actions/DefShow.h"
#include "game/actions/HealShow.h"
#include "game/actions/SklShow.h"
#include "game/actions/StateShow.h"
#include "game/foundations/Global.h"
#include "game/persistence/XmlOperation.h"
#include "tests/game/units/HeroTestSupport.h"

namespace quill::test {
namespace {

// Logs each clip it is asked to play and hands out handles counting up from 1. Stopping does
// nothing, so the log counts starts only.
class CountingSink : public IAudioSink {
public:
    std::vector<std::string> played;
    int PlayClip(const std::string& clip, float, bool, GameObject*) override {
        played.push_back(clip);
        return static_cast<int>(played.size());
    }
    void StopClip(int) override {}
};

// A timeline of `seconds` with one sound at its start.
std::unique_ptr<TimelineAsset> Timeline(double seconds, const std::string& sound) {
    // Only the duration, the track type and name and the clip's audio are set; the clip's start
    // keeps its default. The tests use the duration as the wait that a show should return.
    auto t = std::make_unique<TimelineAsset>();
    t->duration = seconds;
    TimelineAsset::Track audio;
    audio.type = TimelineAsset::TrackType::Audio;
    audio.name = "Sfx";
    TimelineAsset::Clip c;
    c.audio = sound;
    audio.clips.push_back(c);
    t->tracks.push_back(audio);
    return t;
}

// The hero on O faces Up; a line runs five cells up from it to L, and e holds an enemy.
const std::vector<std::string> kBoard = {
    "    L", "  .   .", ".   4   .", "  .   .", ".   3   .", "  .   .", ".   2   .",
    "  .   .", ".   1   e", "  a   b", ".   O   .", "  .   .", "    d",
};

// One hero with an animator, one enemy on e and an effect object, ready for a show to be called
// directly. The fixture owns the timelines, while the show and the directors only hold plain
// pointers to them, so the timelines must outlive every play.
class ActionShowTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        IAudioSink::SetCurrent(&sink);
        // The sound setting is static and would otherwise keep whatever an earlier test left;
        // TearDown resets it.
        XmlOperation::Sound = true;
        board = std::make_unique<TestBoard>(kBoard, -2, -6);
        hero = MakeUnit(board->Cell('O'), "Player");
        hero->bodyTr = hero->transform()->Find("Body");
        // The facing is set on the body, not on the unit: a strike with no cell to land on takes
        // its direction from here.
        hero->bodyTr->SetRotation(Global::DirUp);
        MakeUnit(board->Cell('e'), "Enemy");
        am = hero->gameObject()->AddComponent<Animator>();
        // The three lengths differ from each other and from the one second default, so a returned
        // wait alone tells which timeline was used.
        fx = Timeline(0.6, "Sounds/Fx");
        flight = Timeline(0.25, "Sounds/Whistle");
        impact = Timeline(0.4, "Sounds/Thump");
        show.animatorKey = "Attack";
        // For a line attack this is the flight speed in world units per second: five cells at 10
        // take 0.5 seconds. Reserve1 is the timeline of the flight and Reserve2 that of the
        // impact.
        show.value1 = 10;
        show.Reserve1 = flight.get();
        show.Reserve2 = impact.get();
        showObj = MakeEffect(fx.get());
    }
    void TearDown() override {
        // The sink is a member of this fixture and must be unhooked while it still exists.
        IAudioSink::SetCurrent(nullptr);
        XmlOperation::Reset();
        UnitTest::TearDown();
    }
    // Builds an effect with one hidden child per hex side, named after the direction; the guard
    // test looks the sides up by these names. Passing null leaves out the director, which stands
    // for an effect without a timeline.
    GameObject* MakeEffect(const TimelineAsset* timeline) {
        GameObject* go = GameObject::Create("Fx", hero->transform());
        for (HexDir d : {HexDir::Up, HexDir::LeftUp, HexDir::LeftDown, HexDir::Down, HexDir::RightDown,
                         HexDir::RightUp})
            GameObject::Create(ToString(d), go->transform())->SetActive(false);
        if (timeline) {
            auto* d = go->AddComponent<PlayableDirector>();
            // Off, so the director plays only when a show or a test starts it.
            d->playOnAwake = false;
            d->SetPlayableAsset(timeline);
        }
        return go;
    }
    BaseHex* C(char c) const { return board->Cell(c); }
    // Runs the attack show from O with the direction fixed to up; tests that need another facing
    // turn the body instead.
    float Atk(ZoneType z, const HexList& targets) {
        return show.Show(false, hero->gameObject(), Global::DirUp, showObj, am, C('O'), z, targets);
    }
    Vector3 At() const { return showObj->transform()->position(); }
    PlayableDirector* Director() const { return showObj->GetComponent<PlayableDirector>(); }

    CountingSink sink;
    std::unique_ptr<TestBoard> board;
    FightUnit* hero = nullptr;
    Animator* am = nullptr;
    std::unique_ptr<TimelineAsset> fx, flight, impact;
    AtkShow show;
    GameObject* showObj = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ActionShowTest, AttackShapesPlaceTheEffectAndWaitItsTimeline) {
    struct Case {
        ZoneType zone;
        std::vector<char> targets;  // '-' for a cell off the board
        float wait;
        char at;  // ' ' when nothing is placed
    };
    // The first target decides for Single and Sweep and the second for Flank, while the round
    // shapes, Impale and Trapezoid stay on the attacker's cell. A Flank whose second cell is off
    // the board, an empty list and the zones without a placement all fall back to 1 second.
    const std::vector<Case> cases = {
        {ZoneType::Single, {'a'}, 0.6f, 'a'},    {ZoneType::Sweep, {'a', 'b'}, 0.6f, 'a'},
        {ZoneType::Flank, {'a', 'b'}, 0.6f, 'b'}, {ZoneType::Flank, {'a', '-'}, 1.0f, ' '},
        {ZoneType::Circle, {'a', 'b'}, 0.6f, 'O'}, {ZoneType::Impale, {'1', '2'}, 0.6f, 'O'},
        {ZoneType::Trapezoid, {'a'}, 0.6f, 'O'},  {ZoneType::SolidCircle, {'a'}, 0.6f, 'O'},
        {ZoneType::Self, {'O'}, 1.0f, ' '},       {ZoneType::Forward, {'1'}, 1.0f, ' '},
        {ZoneType::Backward, {'d'}, 1.0f, ' '},   {ZoneType::Single, {}, 1.0f, ' '},
        {ZoneType::None, {'a'}, 1.0f, ' '},       {static_cast<ZoneType>(15), {'a'}, 1.0f, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        HexList targets;
        for (char t : c.targets) targets.push_back(t == '-' ? nullptr : C(t));
        // A spot far off the board, so an effect that was not placed can be told from one that
        // was. The trigger is cleared too, since the previous case may have left it set.
        showObj->transform()->SetPosition({50, 0, 50});
        am->ResetTrigger("Attack");
        EXPECT_FLOAT_EQ(Atk(c.zone, targets), c.wait);
        if (c.at == ' ') {
            ExpectNear(At(), {50, 0, 50});
            // A fallback must leave everything alone: the effect is not moved and the animation is
            // not started.
            EXPECT_FALSE(am->IsTriggerSet("Attack"));
        } else {
            ExpectNear(At(), C(c.at)->GetStandPosition());
            EXPECT_TRUE(am->IsTriggerSet("Attack"));
            EXPECT_TRUE(Director()->IsPlaying());
            // Attack effects play once; only a line's impact loops.
            EXPECT_EQ(Director()->wrapMode, PlayableDirector::WrapMode::None);
        }
    }
}

TEST_F(ActionShowTest, AStrikeOffTheBoardLandsOneStepAheadOfTheAttacker) {
    // The show is still handed the up direction, so landing to the lower left proves that the
    // body's rotation is what counts.
    hero->bodyTr->SetRotation(Global::DirLeftDown);
    EXPECT_FLOAT_EQ(Atk(ZoneType::Single, {nullptr}), 0.6f);
    ExpectNear(At(), C('O')->GetStandPosition() + Global::GetV3FormDir(HexDir::LeftDown, 1));
}

TEST_F(ActionShowTest, EveryFamilyFallsBackToOneSecondWhenAPieceIsMissing) {
    HealShow heal;
    SklShow skl;
    DefShow def;
    GameObject* go = hero->gameObject();
    const HexList t = {C('a')};
    // Each round takes away one piece, in the order acting object, effect, animator, cell, and
    // leaves the other three in place, so each check is tested by itself.
    for (int missing = 0; missing < 4; ++missing) {
        SCOPED_TRACE(missing);
        GameObject* s = missing == 0 ? nullptr : go;
        GameObject* o = missing == 1 ? nullptr : showObj;
        Animator* a = missing == 2 ? nullptr : am;
        BaseHex* cell = missing == 3 ? nullptr : C('O');
        EXPECT_FLOAT_EQ(show.Show(false, s, {}, o, a, cell, ZoneType::Single, t), 1.0f);
        EXPECT_FLOAT_EQ(heal.Show(false, s, {}, o, a, cell, ZoneType::Single, t), 1.0f);
        EXPECT_FLOAT_EQ(skl.Show(false, s, {}, o, a, cell, ActionType::Push, ZoneType::Single, t), 1.0f);
        EXPECT_FLOAT_EQ(def.Show(s, o, HexDir::Up, a, cell), 1.0f);
        // GiantShow takes a position instead of a cell, so in the last round it would have nothing
        // missing.
        if (missing != 3) {
            EXPECT_FLOAT_EQ(def.GiantShow(s, o, HexDir::Up, a, {1, 0, 1}), 1.0f);
        }
    }
    // A centre of exactly zero counts as no centre.
    EXPECT_FLOAT_EQ(def.GiantShow(go, showObj, HexDir::Up, am, {0, 0, 0}), 1.0f) << "no model centre";
    EXPECT_FLOAT_EQ(StateShow{}.Show(nullptr), 1.0f);
    EXPECT_TRUE(sink.played.empty());
}

TEST_F(ActionShowTest, ALineFliesAtItsSpeedAndLoopsItsImpactOnAUnit) {
    // Five cells up from O: a world distance of 5.
    const HexList toL = {C('1'), C('2'), C('3'), C('4'), C('L')};
    EXPECT_FLOAT_EQ(Atk(ZoneType::Line, toL), 0.5f) << "nothing stands on L: no impact";
    // The flight has replaced the effect's own timeline on the same director.
    EXPECT_EQ(Director()->playableAsset(), flight.get());
    EXPECT_TRUE(am->IsTriggerSet("Attack"));
    ExpectNear(At(), C('O')->GetStandPosition());
    Frames(15);  // a quarter second: halfway
    ExpectNear(At(), Vector3::Lerp(C('O')->GetStandPosition(), C('L')->GetStandPosition(), 0.5f));
    // 31 frames in total, one more than the 30 that half a second needs, so rounding cannot leave
    // the effect just short of L.
    Frames(16);
    ExpectNear(At(), C('L')->GetStandPosition());
    EXPECT_EQ(Director()->playableAsset(), flight.get()) << "no unit, no impact";

    // Put a unit on L: the impact follows the flight and loops until the effect is hidden.
    MakeUnit(C('L'), "Enemy");
    // The caller waits for the flight and for one pass of the impact, 0.9 seconds, although the
    // impact itself goes on looping.
    EXPECT_FLOAT_EQ(Atk(ZoneType::Line, toL), 0.5f + 0.4f);
    Frames(31);
    EXPECT_EQ(Director()->playableAsset(), impact.get());
    EXPECT_EQ(Director()->wrapMode, PlayableDirector::WrapMode::Loop);
    // A full second is longer than two passes of the 0.4 second impact, so a timeline played once
    // would have stopped by now.
    Frames(60);
    EXPECT_TRUE(Director()->IsPlaying()) << "the impact keeps looping";
    showObj->SetActive(false);
    const double hiddenAt = Director()->time();
    Frames(10);
    EXPECT_EQ(Director()->time(), hiddenAt) << "a hidden effect stands still";
}

TEST_F(ActionShowTest, ALineWithoutTargetOrSpeedNeverStalls) {
    // The only target is the attacker's own cell, so there is no distance to fly. The log is
    // counted before the empty list is tried, so the count belongs to this call alone.
    EXPECT_FLOAT_EQ(Atk(ZoneType::Line, {C('O')}), 1.0f);
    EXPECT_EQ(CountLog("线性的演出播放没有目标格子"), 1);
    EXPECT_FLOAT_EQ(Atk(ZoneType::Line, {}), 1.0f);

    // Distance divided by speed would be infinite at 0 and negative at -3. Either way the effect
    // must be put on the last target at once: nobody stands on 2, so the wait is 0; the enemy on e
    // adds the impact's 0.4.
    for (float speed : {0.0f, -3.0f}) {
        show.value1 = speed;
        EXPECT_FLOAT_EQ(Atk(ZoneType::Line, {C('1'), C('2')}), 0.0f) << "no flight time";
        ExpectNear(At(), C('2')->GetStandPosition());
        EXPECT_FLOAT_EQ(Atk(ZoneType::Line, {C('a'), C('e')}), 0.4f) << "straight to the impact";
        EXPECT_EQ(Director()->playableAsset(), impact.get());
    }
}

TEST_F(ActionShowTest, HealsAndSkillsChooseTheirCell) {
    HealShow heal;
    SklShow skl;
    GameObject* go = hero->gameObject();
    struct Case {
        ZoneType zone;
        ActionType type;  // Heal for the heal show
        std::vector<char> targets;
        float wait;
        char at;
    };
    // Round heals and Self play on the caster, and a Single heal on its first target. For skills
    // the action type counts as well: Push goes to the target, while CastState and PickUp stay on
    // the caster even though a target is given. Melee is not handled by the skill show and gives
    // the default wait.
    const std::vector<Case> cases = {
        {ZoneType::Circle, ActionType::Heal, {'a'}, 0.6f, 'O'},
        {ZoneType::Annulus, ActionType::Heal, {'a'}, 0.6f, 'O'},
        {ZoneType::SolidCircle, ActionType::Heal, {'a'}, 0.6f, 'O'},
        {ZoneType::Self, ActionType::Heal, {'O'}, 0.6f, 'O'},
        {ZoneType::Single, ActionType::Heal, {'a', 'b'}, 0.6f, 'a'},
        {ZoneType::Single, ActionType::Heal, {'-'}, 1.0f, ' '},
        {ZoneType::Line, ActionType::Heal, {}, 1.0f, ' '},
        {ZoneType::Single, ActionType::Push, {'b'}, 0.6f, 'b'},
        {ZoneType::Single, ActionType::Push, {}, 1.0f, ' '},
        {ZoneType::Line, ActionType::CastState, {'e'}, 0.6f, 'O'},
        {ZoneType::Single, ActionType::PickUp, {'a'}, 0.6f, 'O'},
        {ZoneType::Single, ActionType::Melee, {'a'}, 1.0f, ' '},
    };
    for (const Case& c : cases) {
        // Joins both values in one number, because the same zone appears under several action
        // types.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + static_cast<int>(c.zone));
        HexList targets;
        for (char t : c.targets) targets.push_back(t == '-' ? nullptr : C(t));
        showObj->transform()->SetPosition({50, 0, 50});
        const float wait = c.type == ActionType::Heal
                               ? heal.Show(false, go, {}, showObj, am, C('O'), c.zone, targets)
                               : skl.Show(false, go, {}, showObj, am, C('O'), c.type, c.zone, targets);
        EXPECT_FLOAT_EQ(wait, c.wait);
        ExpectNear(At(), c.at == ' ' ? Vector3{50, 0, 50} : C(c.at)->GetStandPosition());
    }
}

TEST_F(ActionShowTest, AGuardRaisesTheDefendedSidesUnrotated) {
    DefShow def;
    def.animatorKey = "Guard";
    // Turned away first, so the identity rotation checked below must come from the show. The side
    // children are named by board direction and would point the wrong way on a turned effect.
    showObj->transform()->SetRotation(Global::DirDown);
    EXPECT_FLOAT_EQ(def.Show(hero->gameObject(), showObj, HexDir::LeftUp, am, C('O')), 0.6f);
    // A second guard adds its side without lowering the first, so both must be active afterwards.
    EXPECT_FLOAT_EQ(def.Show(hero->gameObject(), showObj, HexDir::Down, am, C('O')), 0.6f);
    auto active = [this](const char* side) { return showObj->transform()->Find(side)->gameObject()->activeSelf(); };
    EXPECT_TRUE(active("LeftUp"));
    EXPECT_TRUE(active("Down"));
    EXPECT_FALSE(active("Up"));
    EXPECT_TRUE(Quaternion::identity() == showObj->transform()->rotation());
    EXPECT_TRUE(am->IsTriggerSet("Guard"));

    EXPECT_FLOAT_EQ(def.GiantShow(hero->gameObject(), showObj, HexDir::Up, am, {2, 0, 3}), 0.6f);
    // The effect goes to the centre passed in, not to a cell's standing position.
    ExpectNear(At(), {2, 0, 3});
    EXPECT_TRUE(active("Up"));
}

TEST_F(ActionShowTest, AnEffectWithoutATimelineIsNamedOnceAndWaitsTheDefault) {
    Template broken;
    broken.path = "Effect/Broken";
    show.showPrefab = &broken;
    show.path = "Show/Slash";
    // Replaces the fixture's effect with one that has no director, so Atk and At now work on this
    // one.
    showObj = MakeEffect(nullptr);
    EXPECT_FLOAT_EQ(Atk(ZoneType::Single, {C('a')}), 1.0f);
    EXPECT_FLOAT_EQ(Atk(ZoneType::Circle, {C('a')}), 1.0f);
    // Two attacks, one log entry: the message names the prefab's path and is not repeated for each
    // play.
    EXPECT_EQ(CountLog("Effect/Broken"), 1);
    EXPECT_TRUE(am->IsTriggerSet("Attack")) << "the unit still swings";
    EXPECT_FLOAT_EQ(StateShow{}.Show(showObj), 1.0f);
}

TEST_F(ActionShowTest, SoundFollowsTheSettingForEveryShowAndComesBack) {
    HealShow heal;
    SklShow skl;
    DefShow def;
    StateShow state;
    GameObject* go = hero->gameObject();
    // A second user of the same timeline, never played muted.
    GameObject* other = MakeEffect(fx.get());
    // Plays every kind of show once or more and returns how many sounds were started. The first
    // three attacks follow each other without a frame between, so a sound at time 0 has to start
    // with the play itself. With sound on, the shared timeline is heard in three attacks, two
    // heals, two skills, two guards and one state.
    auto playAll = [&] {
        sink.played.clear();
        Atk(ZoneType::Single, {C('a')});
        Atk(ZoneType::Flank, {C('a'), C('b')});
        Atk(ZoneType::Circle, {C('a')});
        Atk(ZoneType::Line, {C('a'), C('e')});
        Frames(3);  // the flight's sound
        // The flight from O to e covers two cells, 0.2 seconds or 12 frames; 3 + 10 = 13 frames
        // are enough to reach the impact.
        Frames(10);  // the impact's sound
        heal.Show(false, go, {}, showObj, am, C('O'), ZoneType::Single, {C('a')});
        heal.Show(false, go, {}, showObj, am, C('O'), ZoneType::Circle, {C('a')});
        skl.Show(false, go, {}, showObj, am, C('O'), ActionType::Push, ZoneType::Single, {C('a')});
        skl.Show(false, go, {}, showObj, am, C('O'), ActionType::CastState, ZoneType::Single, {C('a')});
        def.Show(go, showObj, HexDir::Up, am, C('O'));
        def.GiantShow(go, showObj, HexDir::Up, am, {1, 0, 1});
        state.Show(showObj);
        Frames(1);
        return sink.played.size();
    };
    // The muted round comes first, so the count after switching back on also shows that no
    // director stayed muted.
    XmlOperation::Sound = false;
    EXPECT_EQ(playAll(), 0u) << "no show makes a sound with sound off";
    // The setting is still off here, yet this director is heard: the mute is applied when a show
    // plays its effect.
    other->GetComponent<PlayableDirector>()->Play();
    Frames(1);
    EXPECT_EQ(sink.played.size(), 1u) << "the mute stays on the muted effect, not its timeline";

    XmlOperation::Sound = true;
    // Ten plays of the shared effect, the flight and the impact.
    EXPECT_EQ(playAll(), 12u);
    EXPECT_FALSE(fx->tracks[0].muted);
}

}  // namespace
}  // namespace quill::test
