/*
 * Finds mistakes that show up only when content files are held against each other or against the
 * pictures and sounds they name. CheckBattleSceneLinks works on the scene that is built in the
 * World at that moment, so it has to run before the World is reset; it gathers the scene's
 * managers, maps the board, then tries the placements of the configurations on it. CheckMediaFiles
 * needs no World: it walks a file's raw JSON and decodes what it names. Both send their findings
 * through Problem to ContentDiagnostics and carry on where they can, so one run shows as much as
 * possible.
 */
#include "app/ContentLinks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "game/board/BaseHex.h"
#include "game/board/BoardLayout.h"
#include "game/board/BuildManager.h"
#include "game/board/BuildingConfig.h"
#include "game/board/ChessboardManager.h"
#include "game/board/ISurface.h"
#include "game/cards/Card.h"
#include "game/cards/CardManager.h"
#include "game/cards/DeckCard.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/Intention.h"
#include "game/enemies/IntentionPool.h"
#include "game/enemies/PlayerConfig.h"
#include "game/enemies/RandomEnemyConfig.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/units/GiantUnit.h"

namespace quill::app {

namespace {

using nlohmann::json;

constexpr const char* kHeroTemplate = "Prefabs/Player/PlayerUnit";
constexpr const char* kBattleLayout = "UI/Battle/BattleCanvas";

// `path` is a resource path without its extension, which is added here. `value` is put in as it
// stands, so texts go through Quoted first: the field "deck" with the value (no card) reads: field
// "deck" = (no card): expected at least one card.
void Problem(const std::string& path, const std::string& field, const std::string& value,
             const std::string& expected) {
    ContentDiagnostics::Report(path + ".json: field \"" + field + "\" = " + value + ": expected " + expected);
}

std::string Cell(int x, int y) { return fmt::format("({}, {})", x, y); }
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Parses with exceptions off, so malformed JSON comes back as a discarded value and gives false,
// just as an unreadable file does.
bool ReadJson(const std::string& file, json& out) {
    std::string text;
    if (!Files::ReadAllText(file, text)) return false;
    out = json::parse(text, nullptr, false);
    return !out.is_discarded();
}

/// The component types on a template's root object, read from its file (building it would
/// wake its components inside the scene under check).
std::set<std::string> RootComponents(const Asset* tpl) {
    std::set<std::string> out;
    json doc;
    // The pointer is tested before its path is used. A null template, an unreadable file or one
    // without an "object" ends up as an empty set.
    if (tpl && ReadJson(Resources::FilePath(tpl->path), doc) && doc.contains("object"))
        for (const json& c : doc["object"].value("components", json::array()))
            if (c.is_object() && c.contains("type") && c["type"].is_string()) out.insert(c["type"].get<std::string>());
    return out;
}

// Answers false for a null template too, so callers test the pointer first; otherwise a reference
// that failed to load would be reported as a template of the wrong kind. The file is read again on
// each call.
bool HasComponent(const Asset* tpl, const char* type) { return RootComponents(tpl).count(type) > 0; }

/// A giant's shapes on a one-cell enemy strike nothing, so a pool written for a giant is a
/// pool given to the wrong kind.
bool UsesGiantShapes(const IntentionPool* pool) {
    // A null pool counts as harmless. Callers rely on this: after a true answer they use
    // pool->path without another test.
    if (!pool) return false;
    for (const Intention* i : pool->pool)
        if (i)
            for (const Action& a : i->actions)
                if (a.zoneType == ZoneType::Trapezoid || a.zoneType == ZoneType::Semicircle) return true;
    return false;
}

/// The built scene's board: its cells, and what terrain stands on which.
class SceneBoard {
public:
    // Dereferences the board at once, so it must not be null. The board is initialised before any
    // cell is looked up through At().
    explicit SceneBoard(ChessboardManager* board) : board_(board) {
        board_->Init();
        // Terrain is recognised by its ISurface interface, and its cell is worked out from where
        // the object stands in the world. If two surfaces share a cell, the one visited last gives
        // the name.
        for (GameObject* go : World::Instance().AllObjects())
            for (Component* c : go->GetComponents<Component>())
                if (dynamic_cast<ISurface*>(c)) {
                    int x = 0, y = 0;
                    BoardLayout::PointOf(go->transform()->position(), x, y);
                    terrain_[BoardLayout::Key(x, y)] = c->TypeName();
                }
    }
    // Null when the board has no such cell; callers use that as the test for being on the board.
    BaseHex* At(int x, int y) const { return board_->GetBaseHex(x, y); }
    /// The terrain on the cell, empty for plain ground.
    std::string TerrainAt(int x, int y) const {
        // Looks up with find, since operator[] would add an empty entry for plain ground and
        // cannot be used in a const method.
        auto it = terrain_.find(BoardLayout::Key(x, y));
        return it == terrain_.end() ? std::string() : it->second;
    }
    ChessboardManager* manager() const { return board_; }

private:
    ChessboardManager* board_;
    std::map<int, std::string> terrain_;
};

/// One configuration's placements on one board: every cell taken is remembered with who took
/// it, so a second claim is reported with both.
class Placements {
public:
    // Keeps a reference to the board, so the SceneBoard has to outlive this object.
    Placements(const SceneBoard& board, std::string scene) : board_(board), scene_(std::move(scene)) {}

    /// False (and reported) when (x, y) is no cell of the board, has terrain, or is taken.
    bool Claim(const std::string& path, const std::string& field, int x, int y, const std::string& who) {
        const std::string at = Cell(x, y);
        // The tests go from the board to the terrain to the occupant, and the first failure ends
        // the claim. A refused cell is not recorded, so a second unit on the same terrain is told
        // about the terrain rather than about the first unit.
        if (!board_.At(x, y)) {
            Problem(path, field, at, "a cell of the board of Scenes/" + scene_ + " for " + who);
            return false;
        }
        if (std::string t = board_.TerrainAt(x, y); !t.empty()) {
            Problem(path, field, at, "a cell without terrain for " + who + " (it is " + t + ")");
            return false;
        }
        // try_emplace leaves an existing entry alone, so it->second is still the first claimant.
        // If enemy 0 and enemy 1 both name (3, 2), the problem is reported for enemy 1 and says
        // that enemy 0 stands there.
        auto [it, fresh] = taken_.try_emplace(BoardLayout::Key(x, y), who);
        if (!fresh) {
            Problem(path, field, at, "a free cell for " + who + " (" + it->second + " stands there)");
            return false;
        }
        return true;
    }
    /// Takes the cell without a word: the hero's start, which its own file answers for.
    void Reserve(int x, int y, const std::string& who) { taken_.try_emplace(BoardLayout::Key(x, y), who); }

private:
    const SceneBoard& board_;
    std::string scene_;
    std::map<int, std::string> taken_;
};

// Borrowed pointers into the World, good until it is reset. Null means the scene has no such
// component, and the checks that depend on it are then skipped or the lack is reported.
struct SceneParts {
    GameBridge* bridge = nullptr;
    ChessboardManager* board = nullptr;
    CardManager* cards = nullptr;
    UnitManager* units = nullptr;
    BuildManager* builds = nullptr;
    bool worldCamera = false;
};

// The parts may sit on different objects, so the whole World is searched, and the first component
// found of each kind is kept.
SceneParts FindParts() {
    SceneParts p;
    for (GameObject* go : World::Instance().AllObjects()) {
        if (!p.bridge) p.bridge = go->GetComponent<GameBridge>();
        if (!p.board) p.board = go->GetComponent<ChessboardManager>();
        if (!p.cards) p.cards = go->GetComponent<CardManager>();
        if (!p.units) p.units = go->GetComponent<UnitManager>();
        if (!p.builds) p.builds = go->GetComponent<BuildManager>();
        // An interface camera draws no layer of the world; the board needs one that does.
        if (auto* cam = go->GetComponent<Camera>(); cam && cam->cullingMask != 0 && go->activeInHierarchy())
            p.worldCamera = true;
    }
    return p;
}

// Looks in the scene's file, where the template is still named, and at its top-level objects only.
// An unreadable file counts as not including the layout.
bool IncludesBattleLayout(const std::string& scene) {
    json doc;
    if (!ReadJson(Resources::FilePath("Scenes/" + scene), doc)) return false;
    for (const json& o : doc.value("objects", json::array()))
        if (o.is_object() && o.value("template", "") == kBattleLayout) return true;
    return false;
}

/// Resource paths the scene's configurations use: the World stages have one per difficulty.
std::vector<std::string> ConfigKeys(const std::string& scene) {
    // A scene called "World1-3" gives "World1-3-1" to "World1-3-5", while a name without "World1"
    // gives just itself.
    if (scene.find("World1") == std::string::npos) return {scene};
    std::vector<std::string> keys;
    for (int d = 1; d <= 5; ++d) keys.push_back(scene + "-" + std::to_string(d));
    return keys;
}

// A missing file is reported against the scene that needs it, with `what` standing as the field
// name. Null covers both a missing file and one that fails to load; either way it has been
// reported, so callers simply return.
template <class T>
T* LoadConfig(const std::string& path, const std::string& scene, const char* what) {
    if (!Resources::Exists(path)) {
        Problem("Scenes/" + scene, what, Quoted(path), "the file " + path + ".json");
        return nullptr;
    }
    return Resources::Load<T>(path);  // a file that does not load has said why
}

void CheckDeck(const SceneParts& parts, const std::string& scene) {
    auto* deck = LoadConfig<DeckCard>("Deck/InitCardGroup/" + scene, scene, "deck");
    if (!deck) return;
    // Card ids are text while initCardID holds numbers, so the numbers are turned into text for
    // the comparison: 7 matches the id "7" but not "07".
    std::set<std::string> ids;
    for (const Card* c : deck->deck)
        if (c) ids.insert(c->id);
    // Also true when the deck has entries but they are all null. The loop below still runs, so the
    // starting cards are then reported one by one as well.
    if (ids.empty()) Problem("Deck/InitCardGroup/" + scene, "deck", "(no card)", "at least one card");
    for (size_t i = 0; i < parts.cards->initCardID.size(); ++i) {
        const int id = parts.cards->initCardID[i];
        if (!ids.count(std::to_string(id)))
            Problem("Scenes/" + scene, fmt::format("CardManager.initCardID[{}]", i), std::to_string(id),
                    "a card of Deck/InitCardGroup/" + scene);
    }
}

// A giant takes five numbers in InitGiantPointOverlapList: its cell from 5 * i, the facing at + 2,
// the head type at + 3 and the trigger at + 4. For giant 1 the head type is therefore reported at
// index 8.
void CheckGiants(const EnemyConfig& c, const std::string& scene, const SceneBoard& board, Placements& taken) {
    for (int i = 0; i < c.GetInitGiantCount(); ++i) {
        const std::string field = fmt::format("InitGiantPointOverlapList[{}]", 5 * i);
        Template* prefab = nullptr;
        IntentionPool* pool = nullptr;
        int x = 0, y = 0, trigger = 0;
        HexDir facing = HexDir::None, head = HexDir::None;
        float atk = 0, heal = 0;
        c.GetInitGiant(0, i, prefab, pool, x, y, facing, head, trigger, atk, heal);
        if (prefab && !HasComponent(prefab, "EnemyGiantControl"))
            Problem(c.path, fmt::format("InitGiantPrefabList[{}]", i), Quoted(prefab->path),
                    "a giant template (with an EnemyGiantControl)");
        // The cells under the body follow from the head type, so with a wrong one there is nothing
        // to lay out or claim.
        if (head != HexDir::Left && head != HexDir::Right) {
            Problem(c.path, fmt::format("InitGiantPointOverlapList[{}]", 5 * i + 3), ToString(head),
                    "the head type Left (18) or Right (19)");
            continue;
        }
        const std::string who = fmt::format("giant {} {}", i, prefab ? prefab->path : "?");
        BaseHex* h = board.At(x, y);
        std::vector<BaseHex*> cells = UnitManager::GiantStandCells(h, head);
        // A null entry is a part of the body that falls off the board. This has to come before the
        // code below, which dereferences the cells.
        if (std::count(cells.begin(), cells.end(), nullptr) > 0) {
            Problem(c.path, field, Cell(x, y),
                    "a cell whose giant body (head " + ToString(head) + ") lies wholly on the board of Scenes/" + scene);
            continue;
        }
        // The facing picks which cell is the head; it has to agree with the cells it was given.
        GiantUnit::BodyLayout layout;
        // `layout` is read only if LayoutFor knew the pair. The facing fits when stepping from
        // cells[0] along body[0] reaches cells[1], and along body[1] reaches cells[2].
        const bool known = GiantUnit::LayoutFor(head, facing, layout);
        if (!known || cells[0]->dirDict().TryGet(layout.body[0]) != cells[1] ||
            cells[0]->dirDict().TryGet(layout.body[1]) != cells[2])
            Problem(c.path, fmt::format("InitGiantPointOverlapList[{}]", 5 * i + 2), ToString(facing),
                    head == HexDir::Right ? "a facing a Right head can take here: LeftDown or Down"
                                          : "a facing a Left head can take here: LeftUp or LeftDown");
        // Claims the cells even after a wrong facing, because they depend on the head type alone.
        // Overlaps are reported cell by cell.
        for (BaseHex* cell : cells) taken.Claim(c.path, field, cell->chessPoint[0], cell->chessPoint[1], who);
    }
}

void CheckEnemyConfig(const std::string& path, const std::string& scene, const SceneBoard& board,
                      Placements& taken) {
    auto* c = LoadConfig<EnemyConfig>(path, scene, "enemy configuration");
    if (!c) return;

    // The trigger ids are collected before anything else, because the enemies and giants further
    // down are checked against this set.
    std::set<int> triggers;
    for (int i = 0; i < c->GetTriggerCount(); ++i) {
        int id = 0, x = 0, y = 0, distance = 0;
        c->GetTriggerInfo(i, id, x, y, distance);
        const std::string field = fmt::format("TriggerPointOverlapList[{}]", 4 * i);
        // Shows the number as written in the file, not the id that was read from it. Ids of 0 or
        // less are not added to the set, so they are not also reported as duplicates.
        if (id <= 0) Problem(path, field, std::to_string(c->TriggerPointOverlapList[4 * i]), "a trigger id above 0");
        else if (!triggers.insert(id).second) Problem(path, field, std::to_string(id), "a trigger id not used before");
        if (!board.At(x, y))
            Problem(path, fmt::format("TriggerPointOverlapList[{}]", 4 * i + 1), Cell(x, y),
                    "a cell of the board of Scenes/" + scene + " for trigger " + std::to_string(id));
        if (distance < 0)
            Problem(path, fmt::format("TriggerPointOverlapList[{}]", 4 * i + 3), std::to_string(distance),
                    "a distance of 0 or more");
    }
    // A trigger of 0 or less means that the unit waits for none, so just positive ids are looked
    // up.
    auto checkTrigger = [&](int trigger, const std::string& field) {
        if (trigger > 0 && !triggers.count(trigger))
            Problem(path, field, std::to_string(trigger), "the id of a trigger of TriggerPointOverlapList");
    };

    // An enemy takes four numbers in InitPointOverlapList: the cell from 4 * i, the direction at +
    // 2 and the trigger at + 3. Enemy 2 thus has its direction at index 10 and its trigger at 11.
    for (int i = 0; i < c->GetInitEnemyCount(); ++i) {
        Template* prefab = nullptr;
        IntentionPool* pool = nullptr;
        int x = 0, y = 0, trigger = 0;
        HexDir dir = HexDir::None;
        float atk = 0, heal = 0;
        c->GetInitEnemy(0, i, prefab, pool, x, y, dir, trigger, atk, heal);
        if (prefab && !HasComponent(prefab, "EnemyControl"))
            Problem(path, fmt::format("InitEnemyPrefabList[{}]", i), Quoted(prefab->path),
                    "a one-cell enemy template (with an EnemyControl)");
        if (UsesGiantShapes(pool))
            Problem(path, fmt::format("InitIntentPoolList[{}]", i), Quoted(pool->path),
                    "a pool for a one-cell enemy (Trapezoid and Semicircle are giants' shapes)");
        const int d = static_cast<int>(dir);
        if (d < 1 || d > 6)
            Problem(path, fmt::format("InitPointOverlapList[{}]", 4 * i + 2), std::to_string(d),
                    "a board direction (1 to 6)");
        checkTrigger(trigger, fmt::format("InitPointOverlapList[{}]", 4 * i + 3));
        // The cell is claimed even if the template is missing or of the wrong kind, so a clash
        // over it still comes to light in the same run.
        taken.Claim(path, fmt::format("InitPointOverlapList[{}]", 4 * i), x, y,
                    fmt::format("enemy {} {}", i, prefab ? prefab->path : "?"));
    }
    // Giants claim after the one-cell enemies, so when the two overlap it is the giant's entry
    // that is reported.
    CheckGiants(*c, scene, board, taken);
    // The list may end before the last giant's trigger: giant 1 reads index 9, which needs ten
    // entries. A number that is not there counts as 0, meaning no trigger.
    for (int i = 0; i < c->GetInitGiantCount(); ++i)
        checkTrigger(c->InitGiantPointOverlapList.size() > static_cast<size_t>(5 * i + 4)
                         ? c->InitGiantPointOverlapList[5 * i + 4]
                         : 0,
                     fmt::format("InitGiantPointOverlapList[{}]", 5 * i + 4));

    // Wave members are placed by distance from the hero when they come; what can be checked
    // now is that each is a one-cell enemy with a pool and a band that makes sense.
    auto checkGroups = [&](const std::vector<EnemyGroup*>& groups, const char* key) {
        for (size_t g = 0; g < groups.size(); ++g) {
            const EnemyGroup* group = groups[g];
            // Null groups are passed over, but the index still counts them, so the reported
            // position matches the file.
            if (!group) continue;
            for (size_t m = 0; m < group->prefabList.size(); ++m) {
                const std::string field = fmt::format("{}[{}].prefabList[{}]", key, g, m);
                if (const Template* t = group->prefabList[m]; t && !HasComponent(t, "EnemyControl"))
                    Problem(path, field, Quoted(t->path), "a one-cell enemy template (with an EnemyControl)");
                if (m < group->intentPoolList.size() && UsesGiantShapes(group->intentPoolList[m]))
                    Problem(path, fmt::format("{}[{}].intentPoolList[{}]", key, g, m),
                            Quoted(group->intentPoolList[m]->path),
                            "a pool for a one-cell enemy (Trapezoid and Semicircle are giants' shapes)");
                // Member m has its band at 2 * m and 2 * m + 1, so member 1 reads indices 2 and 3.
                // A member without a full pair is not judged.
                if (2 * m + 1 < group->createRangeOverlapList.size()) {
                    const int lo = group->createRangeOverlapList[2 * m], hi = group->createRangeOverlapList[2 * m + 1];
                    // 2-2 is accepted as a band of one distance; 0-3 starts on the hero's own cell
                    // and 3-2 runs backwards, so both are refused.
                    if (lo < 1 || hi < lo)
                        Problem(path, fmt::format("{}[{}].createRangeOverlapList[{}]", key, g, 2 * m),
                                fmt::format("{}-{}", lo, hi), "a band of steps from the hero, 1 <= min <= max");
                }
            }
        }
    };
    checkGroups(c->groupList, "groupList");
    // LoadConfig hands back the base type, so the cast finds out whether the file holds a random
    // configuration, which has a second list of groups to check.
    if (auto* random = dynamic_cast<RandomEnemyConfig*>(c)) checkGroups(random->EliteGroupList, "EliteGroupList");
}

void CheckBuildConfig(const std::string& path, const std::string& scene, const SceneBoard& board,
                      Placements& taken) {
    auto* c = LoadConfig<BuildingConfig>(path, scene, "building configuration");
    if (!c) return;
    BaseHex* destination = nullptr;
    for (int i = 0; i < c->GetInitBuildingCount(); ++i) {
        std::string kind;
        const Template* prefab = nullptr;
        int x = 0, y = 0;
        HexDir dir = HexDir::None;
        c->GetInitBuilding(i, kind, prefab, x, y, dir);
        const std::string field = fmt::format("InitBuildingTypePointOverlapList[{}]", i);
        // Without a template nothing would stand there, so the cell is left unclaimed. The kind is
        // named from the raw number at 4 * i when the configuration gives no name for it.
        if (!prefab) {
            Problem(path, field, Quoted(kind.empty() ? BuildingConfig::KindName(c->InitBuildingTypePointOverlapList[4 * i])
                                                     : kind),
                    "a building kind with a template in prefabList");
            continue;
        }
        // Claim runs first, whatever the kind, because it also records the cell. A Destination
        // whose cell is refused does not count, so it leads to the report below as well.
        if (taken.Claim(path, field, x, y, kind) && kind == "Destination") destination = board.At(x, y);
    }
    if (!destination) {
        Problem(path, "InitBuildingTypePointOverlapList", "(no Destination)",
                "a Destination on the board, or the scene cannot be won");
        return;
    }
    // The hero's route line points at orderHex; anywhere else would lead the player astray.
    if (BaseHex* order = board.manager()->orderHex.Get(); order && order != destination)
        Problem("Scenes/" + scene, "ChessboardManager.orderHex", Cell(order->chessPoint[0], order->chessPoint[1]),
                "the Destination cell of " + path + " " + Cell(destination->chessPoint[0], destination->chessPoint[1]));
}

}  // namespace

// Expects the scene to be built in the World. Missing parts are reported without stopping, except
// for the board, which the placement checks cannot do without.
void CheckBattleSceneLinks(const std::string& scene) {
    const SceneParts parts = FindParts();
    // A scene without a GameBridge is not a battle, such as a menu, and has none of these links to
    // check.
    if (!parts.bridge) return;
    const std::string file = "Scenes/" + scene;
    if (!parts.worldCamera)
        Problem(file, "objects", "(no camera that draws the board)",
                "a Camera with a culling mask, such as \"Main Camera\" under \"CameraRig\"");
    if (!IncludesBattleLayout(scene))
        Problem(file, "objects", "(no battle layout)", "the entry {\"template\": \"" + std::string(kBattleLayout) + "\"}");
    if (!parts.board) {
        Problem(file, "objects", "(no board)", "an object with a ChessboardManager and its cells");
        return;
    }
    SceneBoard board(parts.board);
    if (!parts.board->orderHex.Get())
        Problem(file, "ChessboardManager.orderHex", "(missing)", "the cell of the scene's destination");

    // Stays null when there is no UnitManager or the configuration does not load; the hero's cell
    // is then not reserved below.
    const PlayerConfig* player = nullptr;
    if (parts.units) {
        if (!Resources::Exists(kHeroTemplate)) {
            Problem(file, "hero", Quoted(kHeroTemplate), "the hero template " + std::string(kHeroTemplate) + ".json");
        } else if (Asset* hero = Resources::LoadAsset(kHeroTemplate); hero && !HasComponent(hero, "PlayerControl")) {
            Problem(kHeroTemplate, "object.components", "(no PlayerControl)", "the hero's PlayerControl");
        }
        player = LoadConfig<PlayerConfig>("PlayerConfig/" + scene, scene, "player configuration");
        if (player) {
            // Tries the hero's start on an otherwise empty board, so that an off-board or terrain
            // cell is reported once and not again at each difficulty.
            Placements start(board, scene);
            start.Claim("PlayerConfig/" + scene, "x", player->x, player->y, "the hero");
        }
    }
    // At each difficulty the buildings go down first, then the enemies, as the battle start
    // places them; nothing may stand where something else already does.
    for (const std::string& key : ConfigKeys(scene)) {
        // Starts afresh for each difficulty, since their units are not on the board together. The
        // hero is reserved first, so a building or enemy on that cell is the one reported.
        Placements taken(board, scene);
        if (player) taken.Reserve(player->x, player->y, "the hero");
        if (parts.builds) CheckBuildConfig("BuildConfig/" + key, scene, board, taken);
        if (parts.units) CheckEnemyConfig("EnemyConfig/" + key, scene, board, taken);
    }
    // The deck is named after the scene and not after a difficulty, so it is checked once, outside
    // the loop.
    if (parts.cards) CheckDeck(parts, scene);
}

// ---------------------------------------------------------------------------------------------
// Pictures and sounds

namespace {

void CheckPicture(const std::string& file, const std::string& field, const std::string& name) {
    const std::string full = Paths::Join(Paths::ContentPath(), name);
    if (!Files::Exists(full)) {
        Problem(file, field, Quoted(name), "a picture under the content folder");
        return;
    }
    // Decodes the whole picture, because a damaged or mislabelled file also exists. The surface is
    // needed just for this test and is freed at once.
    SDL_Surface* s = IMG_Load(full.c_str());
    if (!s) {
        Problem(file, field, Quoted(name), std::string("a picture that decodes (") + IMG_GetError() + ")");
        return;
    }
    SDL_FreeSurface(s);
}

// SDL_mixer decodes only while a device is open; the silent driver serves for checking, and
// is closed again so that nothing of it is left for the game's own sound.
class SilentMixer {
public:
    SilentMixer() {
        // If audio is already running it is used as it is, and ownsAudio_ stays false so that the
        // destructor leaves it running.
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            const char* was = SDL_GetHint(SDL_HINT_AUDIODRIVER);
            // Copied because setting the hint may free the string that SDL_GetHint returned. The
            // old value is put back right after the start, whether or not that worked, so the
            // dummy driver is not picked up by a later one.
            const std::string before = was ? was : "";
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            ownsAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            SDL_SetHint(SDL_HINT_AUDIODRIVER, was ? before.c_str() : nullptr);
            if (!ownsAudio_) return;
        }
        open_ = Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
    }
    // Undoes the steps in reverse, and just those that succeeded here: the mixer's device first,
    // then the audio subsystem it runs on.
    ~SilentMixer() {
        if (open_) Mix_CloseAudio();
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool open() const { return open_; }

private:
    bool ownsAudio_ = false;
    bool open_ = false;
};

void CheckSound(const std::string& file, const std::string& field, const std::string& name) {
    const std::string full = Paths::Join(Paths::ContentPath(), name);
    if (!Files::Exists(full)) return;  // the clip's own loader has said so
    // The length test keeps the pointer inside the name. "a.WAV" has five characters, and its last
    // four match whatever their case.
    const bool wav = name.size() > 4 && SDL_strcasecmp(name.c_str() + name.size() - 4, ".wav") == 0;
    if (wav) {
        SDL_AudioSpec format;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // SDL reads WAV files without an audio device, so this branch does not need a SilentMixer.
        if (!SDL_LoadWAV(full.c_str(), &format, &buffer, &length)) {
            Problem(file, field, Quoted(name), std::string("a WAV file that decodes (") + SDL_GetError() + ")");
            return;
        }
        SDL_FreeWAV(buffer);
        return;
    }
    SilentMixer mixer;
    if (!mixer.open()) return;  // nothing here can decode it, so nothing can be said about it
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        Problem(file, field, Quoted(name), std::string("a sound file that decodes (") + Mix_GetError() + ")");
        return;
    }
    // Freed while `mixer` is still alive; its destructor closes the device when the function
    // returns.
    Mix_FreeChunk(chunk);
}

// Goes down the JSON and builds the field's path in `where`, such as object.components[0].file.
// `inClip` tells that an AudioClip encloses the node, since "file" names a sound only there.
void Walk(const json& node, const std::string& file, const std::string& where, bool inClip) {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) Walk(node[i], file, fmt::format("{}[{}]", where, i), inClip);
        return;
    }
    if (!node.is_object()) return;
    const bool clip = node.value("type", "") == "AudioClip";
    for (const auto& [key, value] : node.items()) {
        const std::string field = where.empty() ? key : where + "." + key;
        if (value.is_string()) {
            const std::string s = value.get<std::string>();
            if ((key == "sprite" || key == "texture") && !s.empty()) CheckPicture(file, field, s);
            else if (key == "file" && (clip || inClip) && !s.empty()) CheckSound(file, field, s);
        } else {
            // What lies below an AudioClip inherits the mark, so a "file" nested deeper is still
            // checked as a sound. Under a nested object's "components" or "children" other things
            // begin, and the mark is dropped unless the node is itself an AudioClip.
            Walk(value, file, field, clip || (inClip && key != "components" && key != "children"));
        }
    }
}

}  // namespace

// Works on the text of this one file and does not follow the templates it names; those are checked
// when their own files come up.
void CheckMediaFiles(const std::string& path) {
    json doc;
    if (!ReadJson(Resources::FilePath(path), doc)) return;  // the loader reports unreadable files
    Walk(doc, path, "", false);
}

}  // namespace quill::app
