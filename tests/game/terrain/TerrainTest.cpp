// Terrain on the board: what each surface lets every move type do, how it answers the units
// that meet it, how a tree falls, and how surfaces find their cells when a battle starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/PlayableDirector.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "game/board/BaseHexSurface.h"
#include "game/board/HexFinder.h"
#include "game/board/Rock.h"
#include "game/board/Sea.h"
#include "game/board/Spike.h"
#include "game/board/Tree.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/QMsgDispatcher.h"
#include "tests/game/units/HeroTestSupport.h"

namespace {

namespace fs = std::filesystem;
using quill::GameObject;
using quill::test::TestBoard;

class TerrainTest : public quill::test::UnitTest {
protected:
    void TearDown() override {
        QMsgDispatcher::UnRegisterAllGlobalMsg(nullptr);
        UnitTest::TearDown();
    }
    template <class T>
    static T* Place(BaseHex* hex) {
        GameObject* go = GameObject::Create("Surface");
        go->transform()->SetPosition(hex->GetStandPosition());
        T* s = go->AddComponent<T>();
        s->Init(hex);
        return s;
    }
    static FunctionParams Counter(int& calls) {
        return FunctionParams([&calls](const ParamList&) { ++calls; });
    }
};

const MoveType kMoves[] = {MoveType::Walk, MoveType::Fly, MoveType::Jump, MoveType::Through};

// The move types a rule holds for, as letters: W walk, F fly, J jump, T through.
std::string Letters(const std::function<bool(MoveType)>& rule) {
    std::string out;
    for (MoveType m : kMoves)
        if (rule(m)) out += "WFJT"[static_cast<int>(m)];
    return out;
}

TEST_F(TerrainTest, EachSurfaceAnswersEveryMoveTypeByItsRules) {
    TestBoard b({".   .   .   .   ."});
    struct Row {
        const char* kind;
        std::function<BaseHexSurface*(BaseHex*)> place;
        const char* pass;
        const char* stay;
        std::vector<int> response;  // W, F, J, T
        bool fightTarget;
    } rows[] = {
        {"plain", Place<BaseHexSurface>, "WFJT", "WFJT", {0, 0, 0, 0}, false},
        {"rock", Place<Rock>, "FJT", "T", {-3, 0, 0, 0}, true},
        {"sea", Place<Sea>, "WFJT", "FT", {-3, 0, 0, 0}, false},
        {"spike", Place<Spike>, "WFJT", "WFJT", {-2, 0, 0, 0}, false},
        {"tree", Place<Tree>, "FJT", "T", {-3, 0, 0, 0}, true},
    };
    int x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        BaseHex* hex = b.At(x, x / 2);
        x += 2;
        BaseHexSurface* s = row.place(hex);
        ASSERT_EQ(hex->SurfaceIn, s);
        EXPECT_EQ(Letters([&](MoveType m) { return s->CanPass(m); }), row.pass);
        EXPECT_EQ(Letters([&](MoveType m) { return s->CanStayIn(m); }), row.stay);
        std::vector<int> response;
        for (MoveType m : kMoves) response.push_back(s->ResponseType(m));
        EXPECT_EQ(response, row.response);
        EXPECT_EQ(s->IsFightTarget(), row.fightTarget);
        EXPECT_FALSE(s->Protecting());
        // What the cell makes of it.
        EXPECT_EQ(Letters([&](MoveType m) { return hex->IsCanPass(m); }), row.pass);
        EXPECT_EQ(Letters([&](MoveType m) { return hex->CanStayin(m); }), row.stay);
        EXPECT_EQ(Letters([&](MoveType m) { return hex->IsEasyBase(m); }), row.response[0] < 0 ? "FJT" : "WFJT");
        EXPECT_EQ(hex->HasFightTarget(), row.fightTarget);
    }
}

// Every notification of every surface, through the cell, with a real unit: what the unit
// suffers and when the step is over ("now" or after the 0.5 s splash).
TEST_F(TerrainTest, SurfacesAnswerTheUnitsThatMeetThem) {
    TestBoard b({".   .   .   .   ."});
    struct Row {
        const char* kind;
        std::function<BaseHexSurface*(BaseHex*)> place;
        const char* expected;  // per notification: round, enter, pass, hold, leave
    } rows[] = {
        {"plain", Place<BaseHexSurface>, "round now | enter now | pass now | hold now | leave now"},
        {"rock", Place<Rock>, "round now | enter now | pass now | hold now | leave now"},
        {"tree", Place<Tree>, "round now | enter now | pass now | hold now | leave now"},
        {"sea", Place<Sea>, "round now | enter dead later | pass dead later | hold now | leave now"},
        {"spike", Place<Spike>, "round -3 now | enter -3 now | pass -3 now | hold now | leave now"},
    };
    using Notify = std::function<void(BaseHex*, IUnit*, FunctionParams)>;
    const std::pair<const char*, Notify> notes[] = {
        {"round", [](BaseHex* h, IUnit* u, FunctionParams f) { h->OnRoundBegin(u, f); }},
        {"enter", [](BaseHex* h, IUnit* u, FunctionParams f) { h->OnEnterBase(u, f); }},
        {"pass", [](BaseHex* h, IUnit* u, FunctionParams f) { h->OnPassBase(u, f); }},
        {"hold", [](BaseHex* h, IUnit* u, FunctionParams f) { h->OnHold(u, f); }},
        {"leave", [](BaseHex* h, IUnit* u, FunctionParams f) { h->OnLeaveBase(u, f); }},
    };
    int x = 0;
    for (const Row& row : rows) {
        BaseHex* hex = b.At(x, x / 2);
        x += 2;
        row.place(hex);
        std::string seen;
        for (const auto& [name, notify] : notes) {
            FightUnit* unit = MakeUnit(nullptr, "Enemy", 10);
            int calls = 0;
            notify(hex, unit, Counter(calls));
            const int atOnce = calls;
            Frames(27);  // 0.45 s
            const int early = calls;
            Frames(6);   // past 0.5 s
            if (!seen.empty()) seen += " | ";
            seen += name;
            if (unit->isDead) seen += " dead";
            else if (unit->combat->health < 10) seen += " -" + std::to_string(static_cast<int>(10 - unit->combat->health));
            seen += atOnce == 1 ? " now" : early == 0 && calls == 1 ? " later" : " calls:" + std::to_string(calls);
            hex->UnitIn = nullptr;
        }
        EXPECT_EQ(seen, row.expected) << row.kind;
    }
}

// A walker moving two cells across and onto spikes is hurt twice and goes on; one pushed into the
// sea drowns there, and the push still ends once.
TEST_F(TerrainTest, WalkersAreHurtBySpikesOnTheWayAndDrownWhenPushedIntoTheSea) {
    TestBoard b({"^   ~", "      ", "^   .", "      ", "A   B"});
    Place<Spike>(b.Cells('^')[0]);
    Place<Spike>(b.Cells('^')[1]);
    Place<Sea>(b.Cell('~'));

    FightUnit* walker = MakeUnit(b.Cell('A'), "Enemy", 10);
    walker->CalcutaleMoveTrack(2, HexDir::Up, b.Cell('A'), MoveType::Walk);
    quill::RoutineHandle move = walker->StartCoroutine(walker->ImplementMove());
    ASSERT_TRUE(RunUntil([&] { return move.IsDone(); }, 300));
    EXPECT_EQ(walker->GetStandHex(), b.At(0, 2));
    EXPECT_EQ(walker->combat->health, 4);

    FightUnit* pushed = MakeUnit(b.Cell('B'), "Enemy", 10);
    int pushes = 0;
    b.Cell('B')->TakePushPower(nullptr, nullptr, 2, HexDir::Up, Counter(pushes));
    ASSERT_TRUE(RunUntil([&] { return pushes > 0; }, 300));
    Frames(60);
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(pushed->isDead);
}

TEST_F(TerrainTest, PushesAtTerrainEndAtOnceUnlessAUnitIsThereToBePushed) {
    TestBoard b({".   .   .   .   .", "                  ", ".   .   .   .   ."});
    struct Row {
        const char* kind;
        std::function<BaseHexSurface*(BaseHex*)> place;
    } rows[] = {{"rock", Place<Rock>}, {"tree", Place<Tree>}, {"sea", Place<Sea>}, {"spike", Place<Spike>}};
    int x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        BaseHex* hex = b.At(x, x / 2);
        x += 2;
        row.place(hex);
        int pushes = 0;
        hex->TakePushPower(nullptr, nullptr, 2, HexDir::Up, Counter(pushes));
        EXPECT_EQ(pushes, 1);
    }
    // A unit standing on spikes: its push ends the step, not the spikes.
    BaseHex* spike = b.At(6, 3);
    FightUnit* unit = MakeUnit(spike, "Enemy", 10);
    int pushes = 0;
    spike->TakePushPower(nullptr, nullptr, 1, HexDir::Up, Counter(pushes));
    EXPECT_EQ(pushes, 0);
    ASSERT_TRUE(RunUntil([&] { return pushes > 0; }, 300));
    EXPECT_EQ(unit->GetStandHex(), b.At(6, 4));
    Frames(30);
    EXPECT_EQ(pushes, 1);
}

// Routes of walkers keep off rock, tree and sea unless told to accept -3, and off spikes
// unless told to accept -2. 'r' rock, 't' tree, '~' sea, '^' spikes.
TEST_F(TerrainTest, WalkerRoutesKeepOffTheTerrainTheirMinimumResponseForbids) {
    TestBoard b({
        ".   .   .",
        "  B   .  ",
        "^   ~   .",
        "  t   .  ",
        "^   r   .",
        "  r   .  ",
        "^   ~   .",
        "  A   .  ",
        ".   .   .",
    });
    for (BaseHex* h : b.Cells('^')) Place<Spike>(h);
    for (BaseHex* h : b.Cells('~')) Place<Sea>(h);
    for (BaseHex* h : b.Cells('r')) Place<Rock>(h);
    Place<Tree>(b.Cell('t'));
    // Through the spikes on the left is the short way; the long one goes round on the right.
    EXPECT_EQ(b.Names(HexFinder::SearchRoute(b.Cell('A'), b.Cell('B'), MoveType::Walk, -2)), "A ^ ^ ^ B");
    const std::vector<BaseHex*> safe = HexFinder::SearchRoute(b.Cell('A'), b.Cell('B'), MoveType::Walk, 0);
    ASSERT_FALSE(safe.empty());
    EXPECT_EQ(safe.back(), b.Cell('B'));
    for (BaseHex* h : safe) EXPECT_EQ(h->GetRespone(MoveType::Walk), 0) << quill::test::Coords({h});
    // A flyer goes straight over it all.
    EXPECT_EQ(HexFinder::SearchRoute(b.Cell('A'), b.Cell('B'), MoveType::Fly, 0).size(), 4u);
}

TEST_F(TerrainTest, OneHitFellsATreeAndTheTreeGoesWhenItsFallHasPlayed) {
    quill::Paths::SetContentPath(QUILL_CONTENT_DIR);
    quill::Resources::UnloadAll();
    TestBoard b({".   ."});
    BaseHex* hex = b.At(0, 0);
    auto* tpl = quill::Resources::Load<quill::Template>("Terrain/Tree");
    ASSERT_NE(tpl, nullptr);
    GameObject* go = quill::Instantiate(tpl);
    go->transform()->SetPosition(hex->GetStandPosition());
    auto* tree = go->GetComponent<Tree>();
    ASSERT_NE(tree, nullptr);
    tree->Init(hex);
    ASSERT_NE(tree->fallDirector.Get(), nullptr);
    quill::Ref<GameObject> alive(go);

    FightUnit* heal = MakeUnit(nullptr, "Enemy", 10);
    hex->TakeHeal(nullptr, heal, 5, HexDir::Up, ZoneType::Single);
    EXPECT_EQ(hex->SurfaceIn, tree) << "heals do nothing to a tree";
    hex->TakeDamage(nullptr, nullptr, 0.5f, HexDir::Up, ZoneType::Single);
    EXPECT_EQ(hex->SurfaceIn, nullptr);
    EXPECT_TRUE(hex->IsCanPass(MoveType::Walk));
    EXPECT_FALSE(hex->HasFightTarget());
    Frames(42);  // 0.7 s of the 0.8 s fall
    EXPECT_TRUE(alive);
    EXPECT_TRUE(tree->fallDirector->IsPlaying());
    Frames(8);
    EXPECT_FALSE(alive);
}

// A battle scene built from content: the terrain drawn over the board takes its cells when the
// battle starts; a surface that is not active then stays off the board.
TEST_F(TerrainTest, SurfacesTakeTheirCellsWhenTheBattleStarts) {
    const std::string dir = quill::test::MakeTempDir("terrain");
    fs::copy(fs::path(QUILL_CONTENT_DIR) / "Terrain", fs::path(dir) / "Terrain", fs::copy_options::recursive);
    fs::copy(fs::path(QUILL_TEST_FIXTURES) / "terrain", dir, fs::copy_options::recursive);
    quill::Paths::SetContentPath(dir);
    quill::Resources::UnloadAll();

    ASSERT_TRUE(quill::SceneManager::LoadSceneNow("TerrainScene"));
    ChessboardManager* board = ChessboardManager::instanes;
    ASSERT_NE(board, nullptr);
    quill::Transform* rockCell = board->transform()->Find("Hex_0_1");
    ASSERT_NE(rockCell, nullptr);
    EXPECT_EQ(rockCell->gameObject()->GetComponent<BaseHex>()->SurfaceIn, nullptr);
    Frames(1);  // the battle starts
    auto nameOn = [&](int x, int y) {
        ISurface* s = board->GetBaseHex(x, y)->SurfaceIn;
        return s ? s->GetSceneObject()->name() : std::string("-");
    };
    EXPECT_EQ(nameOn(0, 1), "Rock_0_1");
    EXPECT_EQ(nameOn(1, 1), "Spike_1_1");
    EXPECT_EQ(nameOn(2, 2), "Sea_2_2");
    EXPECT_EQ(nameOn(4, 3), "Tree_4_3");
    EXPECT_EQ(nameOn(0, 0), "-");
    EXPECT_EQ(nameOn(3, 2), "-") << "the sleeping rock was not active at the start";
    EXPECT_EQ(dynamic_cast<Rock*>(board->GetBaseHex(0, 1)->SurfaceIn)->GetStandPosition(),
              board->GetBaseHex(0, 1)->transform()->position());
    // The wrong character was reported with its line; the rest of the map was placed.
    EXPECT_EQ(CountLog("'X' on line 3"), 1);
    quill::World::Instance().Reset();
    fs::remove_all(dir);
}

}  // namespace
