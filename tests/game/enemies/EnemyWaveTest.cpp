// When waves come, where their members appear, what the configurations read, and loot.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "game/board/ItemObj.h"
#include "game/cards/Card.h"
#include "game/cards/DeckCard.h"
#include "game/enemies/AwardCreator.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/ListEnemyConfig.h"
#include "game/enemies/PlayerConfig.h"
#include "game/enemies/RandomEnemyConfig.h"
#include "game/foundations/Global.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace quill::test {
namespace {

class EnemyWaves : public EnemyTest {
protected:
    /// The turns from 1 to `last` on which `config` sends a wave.
    static std::vector<int> WaveTurns(EnemyConfig& config, int last) {
        std::vector<int> out;
        config.ResetInsideData(0);
        for (int t = 1; t <= last; ++t) {
            if (!config.HasGroup(t)) continue;
            EnemyGroup* g = nullptr;
            int fix = 0;
            float atk = 0, heal = 0;
            config.GetGroup(t, g, fix, atk, heal);
            if (g) out.push_back(t);
        }
        return out;
    }
    EnemyGroup normal, elite;
};

TEST_F(EnemyWaves, WaveTurnsOfBothRhythms) {
    ListEnemyConfig list;
    list.groupList = {&normal, &normal, &normal};
    list.fixValueList = {0, 0, 0};
    list.timingList = {2, 2, 5};
    EXPECT_EQ(WaveTurns(list, 10), (std::vector<int>{2, 3, 5}));  // one a turn; a late one comes next turn

    auto withElite = [this](RandomEnemyConfig& c) {
        c.groupList = {&normal};
        c.fixValueList = {0};
        c.EliteGroupList = {&elite};
        c.EliteFixValueList = {1};
    };
    RandomEnemyConfig defaults;
    withElite(defaults);
    // Normal waves at 1 and 4; the elite at 7 takes that turn; 8, 11, 14; the next elite at 16.
    EXPECT_EQ(WaveTurns(defaults, 17), (std::vector<int>{1, 4, 7, 8, 11, 14, 16, 17}));
    EXPECT_FLOAT_EQ(defaults.CurrEliteInterval(), 8.9f);

    RandomEnemyConfig capped;
    withElite(capped);
    capped.MaxCount = 2;
    EXPECT_EQ(WaveTurns(capped, 30), (std::vector<int>{1, 4, 7}));

    // Without elite groups the elite timing must not claim the turns from FirstEliteTiming on.
    RandomEnemyConfig noElite;
    noElite.groupList = {&normal};
    noElite.fixValueList = {0};
    EXPECT_EQ(WaveTurns(noElite, 14), (std::vector<int>{1, 4, 7, 10, 13}));

    // No groups at all: nothing, and a list configuration says so.
    ListEnemyConfig empty;
    empty.name = "Empty";
    EXPECT_TRUE(WaveTurns(empty, 3).empty());
    EXPECT_EQ(CountLog("group列表中没有敌人 : Empty"), 3);
}

TEST_F(EnemyWaves, GrowthAndTheReadersOfTheConfiguration) {
    ListEnemyConfig c;
    float atk = 0, heal = 0;
    for (auto [turn, a, h] : {std::tuple{2, 0.0f, 0.0f}, {3, 0.2f, 0.4f}, {5, 0.2f, 0.4f}, {7, 0.4f, 0.8f}}) {
        c.GetCurrGrowUpValue(turn, atk, heal);
        EXPECT_FLOAT_EQ(atk, a) << turn;
        EXPECT_FLOAT_EQ(heal, h) << turn;
    }
    c.TurnGrowUpInterval = 0;
    c.GetCurrGrowUpValue(30, atk, heal);
    EXPECT_EQ(atk + heal, 0);

    int id = -1, x = -1, y = -1, distance = -1;
    c.TriggerPointOverlapList = {3, 4, 5, 2, 0, 1, 1, 1};
    c.GetTriggerInfo(0, id, x, y, distance);
    EXPECT_EQ((std::vector<int>{id, x, y, distance}), (std::vector<int>{3, 4, 5, 2}));
    c.GetTriggerInfo(1, id, x, y, distance);  // id 0 reads as no trigger
    EXPECT_EQ((std::vector<int>{id, x, y, distance}), (std::vector<int>{0, 0, 1, 2}));

    // The campaign appends the difficulty to the enemy configuration's name, not the hero's.
    auto* loaded = Resources::Load<EnemyConfig>("EnemyConfig/TestEnemyWorld");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInitEnemyCount(), 3);
    Template* prefab = nullptr;
    IntentionPool* pool = nullptr;
    HexDir dir = HexDir::None;
    int trig = -1;
    loaded->GetInitEnemy(0, 1, prefab, pool, x, y, dir, trig, atk, heal);
    EXPECT_EQ(prefab->name, "NomadSlinger");
    EXPECT_EQ(pool->name, "NomadSlinger_Lv1");
    EXPECT_EQ((std::vector<int>{x, y, static_cast<int>(dir), trig}), (std::vector<int>{1, 7, 4, 0}));
    loaded->GetInitEnemy(0, 9, prefab, pool, x, y, dir, trig, atk, heal);
    EXPECT_EQ(prefab, nullptr);
    EXPECT_EQ(dir, HexDir::LeftDown);
}

// Numbers far out of range would overflow the board's cell keys, the spawn bands or the growth
// in the middle of a battle: the reader names them and the configuration is not used.
TEST_F(EnemyWaves, ANumberOutOfRangeIsNamedWithItsPlaceAndTheConfigurationIsLeftOut) {
    const std::string crab = R"("InitEnemyPrefabList": ["Prefabs/Enemy/ShoreCrab"], "InitIntentPoolList": ["Intention/Pool/ShoreCrab_Lv1"])";
    const std::string group = R"({"prefabList": ["Prefabs/Enemy/ShoreCrab"], "intentPoolList": ["Intention/Pool/ShoreCrab_Lv1"], )";
    struct Case {
        std::string fields;
        const char* field;
    } cases[] = {
        {crab + R"(, "InitPointOverlapList": [2000000000, 6, 4, 0])", "\"InitPointOverlapList[0]\""},
        {crab + R"(, "InitPointOverlapList": [2, -1000, 4, 0])", "\"InitPointOverlapList[1]\""},
        {crab + R"(, "InitPointOverlapList": [2, 6, 9, 0])", "\"InitPointOverlapList[2]\""},
        {crab + R"(, "InitPointOverlapList": [2, 6, 4, -1])", "\"InitPointOverlapList[3]\""},
        {R"("InitGiantPrefabList": ["Prefabs/Enemy/ShoreCrab"], "InitGiantIntentPoolList": ["Intention/Pool/ShoreCrab_Lv1"],
            "InitGiantPointOverlapList": [4, 6, 3, 7, 0])", "\"InitGiantPointOverlapList[3]\""},
        {R"("TriggerPointOverlapList": [1, 2, 6, 2000000000])", "\"TriggerPointOverlapList[3]\""},
        {R"("groupList": [)" + group + R"("createRangeOverlapList": [2000000000, 5]}], "fixValueList": [0])",
         "\"groupList[0].createRangeOverlapList[0]\""},
        {R"("groupList": [)" + group + R"("createRangeOverlapList": [4, 5]}], "fixValueList": [2000000000])",
         "\"fixValueList[0]\""},
        {R"("AtkTurnGrowUpValue": 1e38)", "\"AtkTurnGrowUpValue\""},
        {R"("HealTurnGrowUpValue": -0.5)", "\"HealTurnGrowUpValue\""},
    };
    for (const char* type : {"ListEnemyConfig", "RandomEnemyConfig"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + ": " + c.fields);
            Files::WriteAllText(dir + "/EnemyConfig/Bad.json", std::string(R"({"type": ")") + type + "\", " + c.fields + "}");
            Resources::UnloadAll();
            logLines.clear();
            EXPECT_EQ(Resources::Load<EnemyConfig>("EnemyConfig/Bad"), nullptr);
            bool named = false;
            for (const std::string& line : logLines)
                named = named || (line.find("EnemyConfig/Bad.json") != std::string::npos && line.find(c.field) != std::string::npos);
            EXPECT_TRUE(named) << (logLines.empty() ? "(no message)" : logLines.front());
        }
    }
    Files::WriteAllText(dir + "/EnemyConfig/Bad.json", R"({"type": "RandomEnemyConfig", "AccelerateEachCreate": 1e38})");
    Resources::UnloadAll();
    EXPECT_EQ(Resources::Load<EnemyConfig>("EnemyConfig/Bad"), nullptr);
}

TEST_F(EnemyWaves, AHexWaveFormsAroundACentreOrScattersWhenNoCellHasRoom) {
    // A wide board: a cell four steps from the hero has three free neighbours.
    std::vector<std::string> wide;
    for (int i = 0; i < 8; ++i) wide.insert(wide.end(), {"  .   .   .   .", ".   .   .   .   ."});
    wide.back() = ".   .   P   .   .";
    TestBoard b(wide);
    MakeHero(b.Cell('P'));
    EnemyGroup group;
    group.formation = GroupFormation::Hex;
    auto* crab = Resources::Load<Template>("Prefabs/Enemy/ShoreCrab");
    auto* pool = Resources::Load<IntentionPool>("Intention/Pool/ShoreCrab_Lv1");
    group.prefabList = {crab, crab, crab, crab};
    group.intentPoolList = {pool, pool, pool, pool};
    group.createRangeOverlapList = {4, 4, 1, 1, 1, 1, 1, 1};
    ListEnemyConfig config;
    config.groupList = {&group};
    config.fixValueList = {0};
    config.timingList = {1};
    config.TurnGrowUpInterval = 0;
    manager->currEnemyConfig = &config;
    manager->CreateTurnEnemy(1);
    ASSERT_EQ(manager->ecList.size(), 4u);
    BaseHex* centre = manager->ecList[0].unit->GetStand();
    std::set<BaseHex*> cells;
    for (const auto& e : manager->ecList) {
        BaseHex* at = e.unit->GetStand();
        cells.insert(at);
        if (at != centre) {
            EXPECT_NE(centre->GetHexCorrelate(at), HexDir::None) << Coords({at});
        }
    }
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_EQ(dynamic_cast<EnemyControl*>(manager->ecList[3].unit)->name(), "ShoreCrab_4");

    // A single file of cells: no cell has three free neighbours, so each member takes a free
    // cell of its own band (member 0 four steps away, the others one step away).
    for (auto& e : manager->ecList) DestroyImmediate(dynamic_cast<EnemyControl*>(e.unit)->gameObject());
    manager->ecList.clear();
    TestBoard line({"P", "", ".", "", ".", "", ".", "", "."});
    PlayerControl* hero2 = manager->GetPlayer();
    hero2->UnitEnterBase(line.Cell('P'), FunctionParams{});
    config.ResetInsideData(0);
    manager->CreateTurnEnemy(1);
    ASSERT_EQ(manager->ecList.size(), 2u);  // the band one step away has a single free cell
    EXPECT_EQ(manager->ecList[0].unit->GetStand(), line.At(0, 0));  // the hero stands on (0, 4)
    EXPECT_EQ(manager->ecList[1].unit->GetStand(), line.At(0, 3));
}

TEST_F(EnemyWaves, LootIsSharedByEveryEnemyOfOneAwardAndDroppedWhereTheyDie) {
    AwardCreator award;
    award.goldPersent = 1;
    award.goldAwardMin = 2;
    award.goldAwardMax = 3;
    award.goldMaxCount = 12;
    award.cardPersent = 0;
    int total = 0;
    std::vector<int> amounts;
    for (int i = 0; i < 10; ++i) {
        const int g = award.CreateGold(1, 0);
        amounts.push_back(g);
        total += g;
    }
    EXPECT_EQ(total, 12);  // the enemy that reaches the cap gets only the rest
    EXPECT_EQ(award.CreatedGold(), 12);
    award.ResetInsideData();
    award.goldPersent = 0;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(award.CreateGold(1, 0), 0);

    DeckCard drops;
    Card strike;
    strike.id = "4242";
    drops.deck = {&strike};
    award.cardAwardGroup = &drops;
    award.cardPersent = 1;
    award.cardMaxCount = 2;
    EXPECT_EQ(award.CreateCard(1)->id, "4242");
    EXPECT_NE(award.CreateCard(1), nullptr);
    EXPECT_EQ(award.CreateCard(1), nullptr);  // the scene's two are handed out

    // An enemy carries what it picks up; gold adds to one item; it all lies on its cell after death.
    TestBoard b({"E"});
    EnemyControl* e = MakeEnemy("TideShaman", "Intention/Pool/TideShaman_Lv1", b.Cell('E'));
    e->keepItemList.clear();
    e->RefreshItemIcon();
    EXPECT_EQ(e->itemIcon, "");
    e->PickUpGold(ItemObj::Gold(1));
    e->PickUpGold(ItemObj::Gold(2));
    ASSERT_EQ(e->keepItemList.size(), 1u);
    EXPECT_FLOAT_EQ(e->keepItemList[0]->value, 3);
    EXPECT_EQ(e->itemIcon, "Gold");
    e->PickUpCard(ItemObj::CardItem(std::make_shared<Card>()));
    EXPECT_EQ(e->itemIcon, "GoldAndCard");
    std::vector<std::string> deaths;
    manager->eventEnemyDead.Add([&](const ParamList& p) {
        deaths.push_back(std::any_cast<GameObject*>(p[0])->name());
    });
    e->TakeDamage(nullptr, nullptr, 99, HexDir::None, ZoneType::None);
    EXPECT_EQ(b.Cell('E')->ItemsIn.size(), 2u);
    EXPECT_EQ(deaths, std::vector<std::string>{"TideShaman_1"});
}

}  // namespace
}  // namespace quill::test
