#include "game/flow/StateDump.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Decimal.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "game/board/BaseHex.h"
#include "game/cards/CardManager.h"
#include "game/enemies/IEnemy.h"
#include "game/enemies/UnitManager.h"
#include "game/flow/GameBridge.h"
#include "game/flow/PlanningPhase.h"
#include "game/foundations/Global.h"
#include "game/units/BoardUnit.h"
#include "game/units/Combat.h"
#include "game/units/GiantUnit.h"
#include "game/units/PlayerControl.h"
#include "game/units/StandardState.h"

namespace {

// Insertion order is the key order: what is written first reads first.
using Json = nlohmann::ordered_json;

Json Cell(const BaseHex* cell) {
    if (!cell) return nullptr;  // between cells, or off the board
    return Json::array({cell->chessPoint[0], cell->chessPoint[1]});
}

Json CardIds(const CardList& cards) {
    Json out = Json::array();
    for (const CardPtr& c : cards) out.push_back(c ? Json(c->id) : Json(nullptr));
    return out;
}

// One key a line, as nlohmann writes it, but a list of plain values (a cell, a pile) stays on
// one line: a dump reads at a glance and a diff still points at the value that changed.
bool IsFlat(const Json& v) {
    for (const Json& e : v)
        if (e.is_structured()) return false;
    return true;
}

void Write(const Json& v, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner + Json(it.key()).dump() + ": ";
            Write(it.value(), indent + 1, out);
        }
        out += "\n" + pad + "}";
    } else if (v.is_array() && (v.empty() || IsFlat(v))) {
        out += "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
        out += "]";
    } else if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            out += inner;
            Write(v[i], indent + 1, out);
        }
        out += "\n" + pad + "]";
    } else {
        out += v.dump();
    }
}

// Game values are 32-bit floats: written as the shortest decimal that reads back as the same
// float (3.6, not 3.5999999046325684).
double Number(float v) {
    char buf[32];
    auto [end, ec] = quill::Decimal::Write(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return v;
    double d = v;
    quill::Decimal::Read(buf, end, d);
    return d;
}

Json Unit(BoardUnit* unit, const int* mana = nullptr) {
    Json u;
    u["name"] = unit->gameObject()->name();
    if (auto* giant = dynamic_cast<GiantUnit*>(unit)) {
        Json cells = Json::array();
        for (BaseHex* c : giant->GetStandHexArray()) cells.push_back(Cell(c));
        u["cells"] = std::move(cells);
    } else {
        u["cell"] = Cell(unit->GetStandHex());
    }
    if (Combat* c = unit->GetCombat()) {
        u["health"] = Number(c->Health());
        u["maxHealth"] = Number(c->MaxHealth());
        u["shield"] = Number(c->defenseValue);
    }
    if (mana) u["mana"] = *mana;  // the hero's allowance this turn
    Json states = Json::array();
    for (const auto& s : unit->stateList)
        if (s) states.push_back(Json{{"id", s->ID}, {"count", s->count}});
    u["states"] = std::move(states);
    return u;
}

bool IsPanel(const quill::GameObject* go) {
    const std::string& n = go->name();
    return n.size() >= 5 && n.compare(n.size() - 5, 5, "Panel") == 0;
}

bool Shown(const quill::GameObject* go) { return go->activeInHierarchy() && !go->IsDestroyRequested(); }

// Panels already showing when the scene was built are part of its layout (a slot's card row, a
// tutorial's guide box), not something the player opened.
std::vector<quill::Ref<quill::GameObject>>& LayoutPanels() {
    static std::vector<quill::Ref<quill::GameObject>> panels;
    return panels;
}

bool IsLayoutPanel(const quill::GameObject* go) {
    for (const auto& r : LayoutPanels())
        if (r.Get() == go) return true;
    return false;
}

void CollectLayoutPanels(quill::Transform* t) {
    for (quill::Transform* child : t->children()) {
        quill::GameObject* go = child->gameObject();
        if (!Shown(go)) continue;
        if (IsPanel(go)) LayoutPanels().emplace_back(go);
        CollectLayoutPanels(child);
    }
}

// The open panels: shown objects named "...Panel" under the interface's root canvases, but for
// the layout's own; outermost only, as a panel's sub-panels are part of it.
void OpenPanels(quill::Transform* t, const std::string& path, Json& out) {
    for (quill::Transform* child : t->children()) {
        quill::GameObject* go = child->gameObject();
        if (!Shown(go)) continue;
        std::string childPath = path + "/" + go->name();
        if (IsPanel(go) && !IsLayoutPanel(go)) out.push_back(childPath);
        else OpenPanels(child, childPath, out);
    }
}

Json Panels() {
    Json out = Json::array();
    for (quill::Canvas* canvas : quill::Canvas::RootCanvases())
        OpenPanels(canvas->transform(), canvas->gameObject()->name(), out);
    return out;
}

}  // namespace

std::string BattleStateJson(const std::string& reason) {
    Json j;
    j["reason"] = reason;
    j["scene"] = quill::SceneManager::ActiveSceneName();
    j["seed"] = quill::Random::seed();
    GameBridge* bridge = GameBridge::instance;
    j["battle"] = bridge != nullptr;
    if (bridge) {
        j["turn"] = Global::TurnValue;
        j["round"] = ToString(Global::RoundType);
        j["planning"] = PlanningPhase::Active();
        PlayerControl* hero = bridge->GetCurrentPlayer();
        CardManager* deck = CardManager::instance;
        j["mana"] = deck ? deck->currMana : 0;  // what the plan leaves of the hero's allowance
        j["gold"] = hero ? hero->goldCount : 0;
        if (hero) {
            j["hero"] = Unit(hero, &hero->Mana);
        } else {
            j["hero"] = nullptr;
        }
        Json enemies = Json::array();
        if (UnitManager* units = UnitManager::instance)
            for (const auto& e : units->ecList) {
                if (e.Gone()) continue;
                if (auto* unit = dynamic_cast<BoardUnit*>(e.unit->GetUnit())) enemies.push_back(Unit(unit));
            }
        j["enemies"] = std::move(enemies);
        Json piles;
        Json slots = Json::array();
        if (deck) {
            piles["draw"] = CardIds(deck->DrawDeckPile);
            piles["hand"] = CardIds(deck->HandPile);
            piles["discard"] = CardIds(deck->DiscardPile);
            for (size_t i = 0; i < deck->opeartionSlots.size(); ++i) {
                HexDir dir = i < deck->expHexDir.size() ? deck->expHexDir[i] : HexDir::None;
                slots.push_back(Json{{"cards", CardIds(deck->opeartionSlots[i])}, {"dir", ToString(dir)}});
            }
        } else {
            piles = Json{{"draw", Json::array()}, {"hand", Json::array()}, {"discard", Json::array()}};
        }
        j["piles"] = std::move(piles);
        j["slots"] = std::move(slots);
    }
    j["panels"] = Panels();
    std::string out;
    Write(j, 0, out);
    return out + "\n";
}

namespace {
// The start of planning counts as a change too: a bot or a test reads the dealt hand then.
std::string RoundKey() {
    return fmt::format("{} {} {} {}", quill::SceneManager::ActiveSceneName(), Global::TurnValue,
                       static_cast<int>(Global::RoundType), PlanningPhase::Active());
}
}  // namespace

void WatchBattleState() {
    PlanningPhase::Watch();
    static bool watching = false;
    if (watching) return;
    watching = true;
    quill::SceneManager::sceneLoaded().Add([](const std::string&) {
        LayoutPanels().clear();
        for (quill::Canvas* canvas : quill::Canvas::RootCanvases()) CollectLayoutPanels(canvas->transform());
    });
}

StateDumpFile::StateDumpFile(std::string path) : path_(std::move(path)) { WatchBattleState(); }

void StateDumpFile::AfterFrame() {
    // Outside a battle there are no rounds; the dump at exit tells where the run ended.
    if (!GameBridge::instance || RoundKey() == lastKey_) return;
    Write("round");
}

bool StateDumpFile::Write(const std::string& reason) {
    lastKey_ = RoundKey();
    if (quill::Files::WriteAllTextAtomic(path_, BattleStateJson(reason))) {
        ++writes_;
        failed_ = false;
        return true;
    }
    if (!failed_) quill::Log::Error("--dump-state " + path_ + ": the file cannot be written");
    failed_ = true;
    return false;
}
