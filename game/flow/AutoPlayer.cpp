#include "game/flow/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/actions/AreaShape.h"
#include "game/board/BaseHex.h"
#include "game/board/BuildManager.h"
#include "game/board/ChessboardManager.h"
#include "game/board/FinderTraces.h"
#include "game/board/Fair.h"
#include "game/board/Smithy.h"
#include "game/board/Treasure.h"
#include "game/cards/IShopBuild.h"
#include "game/ui/GameUI.h"
#include "game/board/ItemObj.h"
#include "game/cards/Card.h"
#include "game/cards/CardManager.h"
#include "game/cards/HalfAreaAction.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/EnemyGiantControl.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/foundations/Global.h"
#include "game/foundations/ScriptHelper.h"
#include "game/units/Combat.h"
#include "game/units/GiantUnit.h"
#include "game/units/PlayerControl.h"
#include "game/units/StandardState.h"

namespace {

const std::unordered_map<const BaseHex*, int>& VisitedShops();
int& TurnsHeldForHealing();

constexpr std::array<HexDir, 6> kDirs{HexDir::LeftUp, HexDir::Up,      HexDir::LeftDown,
                                      HexDir::RightDown, HexDir::RightUp, HexDir::Down};
constexpr int kSea = -3;  // a walker that enters or passes it drowns
constexpr int kSpikeDamage = 3;
constexpr int kUnreachable = 1000;

int DirIndex(HexDir d) {
    for (int i = 0; i < 6; ++i)
        if (kDirs[i] == d) return i;
    return -1;
}
uint8_t DirBit(HexDir d) {
    const int i = DirIndex(d);
    return i < 0 ? 0 : static_cast<uint8_t>(1u << i);
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool IsSea(const BaseHex* c) { return c->IsCanPass(MoveType::Walk) && c->GetRespone(MoveType::Walk) <= kSea; }
bool IsSpike(const BaseHex* c) {
    const int r = c->GetRespone(MoveType::Walk);
    return c->IsCanPass(MoveType::Walk) && r < 0 && r > kSea;
}
bool HasGold(const BaseHex* c) {
    for (const auto& item : c->ItemsIn)
        if (item && item->objType == "Gold") return true;
    return false;
}

struct Foe {
    IUnit* unit = nullptr;
    float health = 0;
    bool giant = false;
    bool wanted = false;  // counts for the mission (a rat in a gold stage, the boss)
};

// The hero's side of the board as one plan plays out.
struct Sim {
    BaseHex* at = nullptr;
    float health = 0, shield = 0, dealt = 0;
    uint8_t guarded = 0;  // the sides the shield faces, one bit a direction
    int kills = 0, wantedKills = 0, spikes = 0, played = 0;
    bool drowned = false, gold = false;
    std::vector<Foe> foes;

    Foe* FoeOn(const BaseHex* c) {
        IUnit* u = c ? c->UnitIn.Get() : nullptr;
        if (!u) return nullptr;
        for (Foe& f : foes)
            if (f.unit == u) return &f;
        return nullptr;
    }
    void Hit(Foe& f, float damage) {
        if (f.health <= 0 || damage <= 0) return;
        const float dealtNow = std::min(damage, f.health);
        dealt += dealtNow;
        f.health -= dealtNow;
        if (f.health <= 0) {
            ++kills;
            if (f.wanted) ++wantedKills;
        }
    }
};

// What one card does, read once from its actions.
struct Kind {
    std::string id;
    int cost = 0;  // mana taken as the first card of a slot
    const Card* card = nullptr;
    int count = 0;
};

class Planner {
public:
    Planner(PlayerControl& hero, CardManager& deck, const std::string& scene) : hero_(hero), deck_(deck) {
        start_ = hero.GetStandHex();
        const bool guide = Contains(scene, "Guide");
        const bool hasMission = (guide && (Contains(scene, "Guide6") || Contains(scene, "Guide7"))) ||
                                (Contains(scene, "World1") && !Contains(scene, "World1-6"));
        missionOpen_ = hasMission && hero.goalCount < hero.goalTarget;
        restStage_ = Contains(scene, "World1-6");
        campaign_ = Contains(scene, "World1");
        goldStage_ = !Contains(scene, "World1-10") &&
                     (Contains(scene, "World1-2") || Contains(scene, "World1-4") || Contains(scene, "World1-7") ||
                      Contains(scene, "World1-9"));
        boss_ = Contains(scene, "World1-10") ? "Tarantula" : Contains(scene, "World1-5") ? "Warlock_02" : "";
        if (ChessboardManager* board = ChessboardManager::instanes.Get()) {
            destination_ = board->orderHex.Get();
            for (const auto& entry : board->ChessboardData())
                if (BaseHex* c = entry.hex.Get()) cells_.push_back(c);
        }
        for (const CardPtr& c : deck.HandPile) {
            if (!c) continue;
            auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.id == c->id; });
            if (it == kinds_.end()) kinds_.push_back({c->id, -c->CostTop, c.get(), 1});
            else ++it->count;
        }
    }

    static bool DeckHeals(const CardManager& deck) {
        for (const CardList* pile : {&deck.HandPile, &deck.DrawDeckPile, &deck.DiscardPile})
            for (const CardPtr& c : *pile)
                if (c && c->topHalfList)
                    for (const HalfAreaAction* a : *c->topHalfList)
                        if (a && a->acType == ActionType::Heal && a->zoneType == ZoneType::Self) return true;
        return false;
    }

    bool Ready() const { return start_ && !cells_.empty(); }

    void Plan(GameBridge& bridge, FinderTraceKeeper& lookAhead) {
        Sim base = StartSim();
        HoldForHealing(base);
        Distances(base);
        Dangers();
        std::vector<Slot> options = SlotOptions();

        // Slot 0 alone first, then slot 1 after the best few: a move in one slot and a strike in
        // the other is found without trying every pair.
        struct Scored {
            int option;
            float score;
            Sim sim;
        };
        std::vector<Scored> firsts;
        for (size_t i = 0; i < options.size(); ++i) {
            Sim s = base;
            if (!Play(options[i], s)) continue;
            const float score = Score(s, base);
            firsts.push_back({static_cast<int>(i), score, std::move(s)});
        }
        std::stable_sort(firsts.begin(), firsts.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
        if (firsts.size() > 24) firsts.resize(24);

        float best = Score(base, base);
        int bestFirst = -1, bestSecond = -1;
        Sim s;  // one for every pair: assigning keeps its foes' storage
        for (const Scored& f : firsts) {
            for (size_t j = 0; j < options.size(); ++j) {
                const Slot& second = options[j];
                if (!Affordable(options[f.option], second)) continue;
                s = f.sim;
                if (!Play(second, s)) continue;
                const float score = Score(s, base);
                if (score > best) {
                    best = score;
                    bestFirst = f.option;
                    bestSecond = static_cast<int>(j);
                }
            }
        }
        lookAhead.Restore();
        if (bestFirst < 0) return;
        Apply(bridge, 0, options[bestFirst]);
        Apply(bridge, 1, options[bestSecond]);
        Debuger::Log("自动计划 : " + Describe(options[bestFirst]) + " | " + Describe(options[bestSecond]));
    }

private:
    struct Slot {
        HexDir dir = HexDir::Up;
        std::vector<int> kinds;  // indices into kinds_, in play order
        int cost = 0;            // its mana, set once the slot is made
    };

    PlayerControl& hero_;
    CardManager& deck_;
    BaseHex* start_ = nullptr;
    BaseHex* destination_ = nullptr;
    std::vector<BaseHex*> cells_;
    std::vector<Kind> kinds_;
    std::unordered_map<const BaseHex*, int> dist_;
    // A blow the enemies' shown plans put on a cell, and the shield facings that would stop it.
    struct Blow {
        float hit;
        uint8_t guards;
    };
    std::unordered_map<const BaseHex*, std::vector<Blow>> danger_;
    std::vector<const IUnit*> plannedGiants_;  // giants whose blows are read off their plans
    bool missionOpen_ = false, goldStage_ = false, holdForHealing_ = false, hunting_ = false, restStage_ = false, campaign_ = false;
    std::string boss_;

    Sim StartSim() const {
        Sim s;
        s.at = start_;
        Combat* combat = hero_.GetCombat();
        s.health = combat ? combat->Health() : 0;
        for (BaseHex* c : cells_) {
            IUnit* u = c->UnitIn.Get();
            if (!u || !c->HasAICharacter() || s.FoeOn(c)) continue;
            Foe f;
            f.unit = u;
            f.health = u->GetCombat() ? u->GetCombat()->Health() : 0;
            f.giant = dynamic_cast<GiantUnit*>(u) != nullptr;
            if (auto* obj = dynamic_cast<quill::Component*>(u)) {
                const std::string& name = obj->gameObject()->name();
                f.wanted = (!boss_.empty() && Contains(name, boss_.c_str())) || (goldStage_ && Contains(name, "Scavenger"));
            }
            s.foes.push_back(f);
        }
        return s;
    }

    // Health carries over to the next stage, so once the mission is done and no enemy is awake
    // the hero heals up before leaving (the rest stage has all the time in the world; elsewhere
    // a wave may still come, so it waits only so long).
    void HoldForHealing(const Sim& base) {
        Combat* combat = hero_.GetCombat();
        if (!campaign_ || missionOpen_ || !combat || !DeckHeals(deck_)) return;
        const float maxHealth = combat->MaxHealth();
        const bool awake = std::any_of(cells_.begin(), cells_.end(), [](const BaseHex* c) {
            auto* enemy = dynamic_cast<IEnemy*>(c->UnitIn.Get());
            return enemy && !enemy->IsDead() && !IsAsleep(c->UnitIn.Get());
        });
        const int patience = restStage_ ? 60 : 25;
        if (base.health >= maxHealth - 4 || TurnsHeldForHealing() >= patience) return;
        // Enemies still awake would harry the healing: those are dealt with first.
        holdForHealing_ = true;
        hunting_ = awake;
        ++TurnsHeldForHealing();
    }

    static bool IsAsleep(IUnit* u) {
        if (auto* e = dynamic_cast<EnemyControl*>(u)) return e->isStandby;
        if (auto* g = dynamic_cast<EnemyGiantControl*>(u)) return g->isStandby;
        return false;
    }

    static bool Walkable(const BaseHex* c) { return c->IsCanPass(MoveType::Walk) && !IsSea(c); }

    // Steps from every cell to the goal: the destination once the mission is done, dropped gold
    // in a gold stage, else a cell next to an enemy (a wanted one when there is any).
    void Distances(const Sim& s) {
        std::vector<const BaseHex*> goals;
        if (missionOpen_ && goldStage_)
            for (BaseHex* c : cells_)
                if (HasGold(c)) goals.push_back(c);
        if ((missionOpen_ || hunting_) && goals.empty()) {
            const bool anyWanted = missionOpen_ && std::any_of(s.foes.begin(), s.foes.end(), [](const Foe& f) { return f.wanted; });
            for (BaseHex* c : cells_) {
                IUnit* u = c->UnitIn.Get();
                auto f = std::find_if(s.foes.begin(), s.foes.end(), [&](const Foe& x) { return x.unit == u; });
                if (f == s.foes.end() || (anyWanted && !f->wanted) || (hunting_ && IsAsleep(u))) continue;
                for (const auto& n : c->dirDict())
                    if (Walkable(n.hex) && (!n.hex->UnitIn.HasUnit() || n.hex == start_)) goals.push_back(n.hex);
            }
        }
        if (goals.empty() && destination_) goals.push_back(destination_);

        // Cells by their place in cells_, so the counts below live in plain arrays.
        std::unordered_map<const BaseHex*, int> index;
        index.reserve(cells_.size());
        for (size_t i = 0; i < cells_.size(); ++i) index.emplace(cells_[i], static_cast<int>(i));
        const auto at = [&](const BaseHex* c) {
            auto it = c ? index.find(c) : index.end();
            return it == index.end() ? -1 : it->second;
        };
        constexpr int kNone = std::numeric_limits<int>::max();
        const auto usable = [&](const BaseHex* c) { return Walkable(c) && (!c->UnitIn.HasUnit() || c == start_); };

        // Steps to the goal, walking one cell at a time: the fallback measure.
        std::vector<int> steps(cells_.size(), kNone);
        std::deque<int> open;
        for (const BaseHex* g : goals)
            if (const int i = at(g); i >= 0 && steps[i] == kNone) {
                steps[i] = 0;
                open.push_back(i);
            }
        while (!open.empty()) {
            const int c = open.front();
            open.pop_front();
            for (const auto& n : cells_[c]->dirDict()) {
                const int i = at(n.hex);
                if (i < 0 || steps[i] != kNone || !usable(n.hex)) continue;
                steps[i] = steps[c] + 1;
                open.push_back(i);
            }
        }

        // Move cards go straight for their full length and stop only at what blocks them, so
        // the real measure is how many moves of the deck's lengths end on the goal.
        std::vector<int> lengths;
        for (const CardList* pile : {&deck_.HandPile, &deck_.DrawDeckPile, &deck_.DiscardPile})
            for (const CardPtr& c : *pile)
                if (c && c->topHalfList)
                    for (const HalfAreaAction* a : *c->topHalfList)
                        if (a && a->acType == ActionType::Move && a->value1 >= 1) lengths.push_back(static_cast<int>(a->value1));
        std::sort(lengths.begin(), lengths.end());
        lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
        std::vector<int> moves(cells_.size(), kNone);
        for (const BaseHex* g : goals)
            if (const int i = at(g); i >= 0) moves[i] = 0;
        // Where every move from every cell ends, found once: the board stands still while the
        // counts settle.
        std::vector<std::pair<int, std::vector<int>>> jumps;
        for (size_t i = 0; i < cells_.size(); ++i) {
            if (!usable(cells_[i])) continue;
            std::vector<int> ends;
            for (HexDir d : kDirs)
                for (int len : lengths)
                    if (const int e = at(StraightEnd(cells_[i], d, len)); e >= 0) ends.push_back(e);
            jumps.emplace_back(static_cast<int>(i), std::move(ends));
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& [c, ends] : jumps)
                for (int e : ends)
                    if (moves[e] != kNone && moves[c] > moves[e] + 1) {
                        moves[c] = moves[e] + 1;
                        changed = true;
                    }
        }
        for (size_t i = 0; i < cells_.size(); ++i) {
            if (moves[i] != kNone) dist_[cells_[i]] = 2 * moves[i];
            else if (steps[i] != kNone) dist_[cells_[i]] = 20 + steps[i];
        }
    }

    // Where a straight move of `len` from `c` stops; null when it would drown.
    const BaseHex* StraightEnd(const BaseHex* c, HexDir d, int len) const {
        for (int i = 0; i < len; ++i) {
            const BaseHex* next = c->dirDict().TryGet(d);
            if (!next || (next->UnitIn.HasUnit() && next != start_) || !next->IsCanPass(MoveType::Walk)) break;
            if (IsSea(next)) return nullptr;
            c = next;
        }
        return c;
    }

    int DistanceOf(const BaseHex* c) const {
        auto it = dist_.find(c);
        return it == dist_.end() ? kUnreachable : it->second;
    }

    static HexDir Turn(HexDir d, int steps) {
        // the six directions clockwise
        static constexpr std::array<HexDir, 6> ring{HexDir::Up,   HexDir::RightUp,  HexDir::RightDown,
                                                    HexDir::Down, HexDir::LeftDown, HexDir::LeftUp};
        for (int i = 0; i < 6; ++i)
            if (ring[i] == d) return ring[(i + steps + 6) % 6];
        return d;
    }

    // A shield stops a blow when its facing is one of the one or two directions the attacker
    // stands in, seen from the shielded cell.
    static uint8_t GuardsAgainst(const BaseHex* cell, quill::Vector3 attacker) {
        HexDir d1 = HexDir::None, d2 = HexDir::None;
        ScriptHelper::GetTwoApproximate(ScriptHelper::Bearing(cell->transform()->position(), attacker), d1, d2);
        return static_cast<uint8_t>(DirBit(d1) | DirBit(d2));
    }

    // A shield does nothing against a state.
    void Mark(const BaseHex* cell, float hit, quill::Vector3 attacker, bool shieldable = true) {
        if (cell) danger_[cell].push_back({hit, shieldable ? GuardsAgainst(cell, attacker) : uint8_t{0}});
    }

    // What a cast state costs the hero over its turns, in health.
    static float StateHarm(const Action& a) {
        if (a.actoinType != ActionType::CastState || !a.state) return 0;
        static const std::unordered_map<std::string, float> harm{
            {"ST_SoulChain", 6}, {"ST_Poison", 3}, {"ST_Burn", 4}, {"ST_Wither", 3}, {"ST_Slow", 2},
            {"ST_Weak", 1},      {"ST_SandBomb", 5}, {"ST_SandBomb2", 7}, {"ST_Oil", 2}};
        auto it = harm.find(a.state->ID);
        return it == harm.end() ? 0 : it->second;
    }

    // Enemies carry out their plans from where they planned them, so the cells those plans
    // strike are known before the hero moves: read them off each enemy's planned steps.
    void Dangers() {
        for (BaseHex* c : cells_) {
            if (auto* giant = dynamic_cast<EnemyGiantControl*>(c->UnitIn.Get())) {
                if (giant->HeadHex() == c && !giant->isStandby) GiantDangers(*giant);
                continue;
            }
            auto* enemy = dynamic_cast<EnemyControl*>(c->UnitIn.Get());
            if (!enemy || enemy->GetStand() != c || enemy->isStandby) continue;
            const float attack = enemy->GetCombat() ? enemy->GetCombat()->attack : 1;
            const BaseHex* at = c;
            for (const auto& step : enemy->currActions) {
                if (!step) continue;
                const Action& a = *step;
                if (a.actoinType == ActionType::Move) {
                    for (int i = 0; i < static_cast<int>(a.value1); ++i) {
                        const BaseHex* next = at->dirDict().TryGet(a.dir);
                        if (!next || !next->IsCanPass(MoveType::Walk) || (next->UnitIn.HasUnit() && next != start_)) break;
                        at = next;
                    }
                    continue;
                }
                const bool blow = a.actoinType == ActionType::Melee || a.actoinType == ActionType::Shoot;
                const float hit = blow ? a.value1 + attack : StateHarm(a);
                if (hit <= 0) continue;
                const quill::Vector3 from3 = at->transform()->position();
                auto mark = [&](const BaseHex* cell) { Mark(cell, hit, from3, blow); };
                // The cells the attack's own shape reaches from where it will be made.
                BaseHex* from = const_cast<BaseHex*>(at);
                const int reach = std::max(a.Distance, 1);
                AreaShape::Result shape;
                switch (a.zoneType) {
                    case ZoneType::Single: shape = AreaShape::Single(from, a.dir, reach); break;
                    case ZoneType::Sweep: shape = AreaShape::Sweep(from, a.dir, reach); break;
                    case ZoneType::Impale: shape = AreaShape::Impale(from, a.dir, reach); break;
                    case ZoneType::Flank: shape = AreaShape::Flank(from, a.dir, reach); break;
                    case ZoneType::Circle: shape = AreaShape::Circle(from, reach, enemy); break;
                    case ZoneType::Annulus: shape = AreaShape::Annulus(from, reach, enemy); break;
                    case ZoneType::SolidCircle: shape = AreaShape::SolidCircle(from, reach, enemy); break;
                    case ZoneType::Line: {
                        // It stops at the first target, which may be the hero who moves away:
                        // every cell up to its reach is counted.
                        const BaseHex* cell = at;
                        for (int i = 0; i < reach; ++i) {
                            cell = cell->dirDict().TryGet(a.dir);
                            if (!cell) break;
                            mark(cell);
                            if (cell->SurfaceIn && cell->SurfaceIn->IsFightTarget()) break;
                        }
                        break;
                    }
                    default:
                        for (const auto& n : at->dirDict()) mark(n.hex);
                        break;
                }
                for (const AreaShape::Hit& h : shape.hits) mark(h.cell);
            }
        }
    }

    // A giant walks its head cell and strikes with the side of its triangle that faces the way
    // it was told, over its own wide shapes.
    void GiantDangers(EnemyGiantControl& giant) {
        const float attack = giant.GetCombat() ? giant.GetCombat()->attack : 1;
        BaseHex* head = giant.HeadHex();
        plannedGiants_.push_back(&giant);
        for (const auto& step : giant.currActions) {
            if (!step) continue;
            const Action& a = *step;
            if (a.actoinType == ActionType::Move) {
                for (int i = 0; i < static_cast<int>(a.value1); ++i) {
                    BaseHex* next = giant.GetOneStep(a.dir, head, MoveType::Walk);
                    if (!next) break;
                    head = next;
                }
                continue;
            }
            const bool blow = a.actoinType == ActionType::Melee || a.actoinType == ActionType::Shoot;
            const float hit = blow ? a.value1 + attack : StateHarm(a);
            if (hit <= 0) continue;
            const auto body = giant.GetTempStandeBase(head);
            HexList cells;
            for (BaseHex* b : body)
                if (b) cells.push_back(b);
            if (cells.empty() || a.dir == HexDir::None) continue;
            const quill::Vector3 from3 = giant.GetStandePosition(head);
            const HexDir side = giant.GetAttackDir(a.dir);
            const int reach = std::max(a.Distance, 1);
            AreaShape::Result shape;
            switch (a.zoneType) {
                case ZoneType::Trapezoid: shape = AreaShape::Trapezoid(cells, side, giant.HeadType, reach); break;
                case ZoneType::Semicircle: shape = AreaShape::Semicircle(cells, side, reach, &giant); break;
                case ZoneType::Single: shape = AreaShape::Single(head, a.dir, reach); break;
                case ZoneType::Impale: shape = AreaShape::Impale(head, a.dir, reach); break;
                case ZoneType::Sweep: shape = AreaShape::Sweep(head, a.dir, reach); break;
                default:
                    for (BaseHex* b : cells)
                        for (const auto& n : b->dirDict()) Mark(n.hex, hit, from3, blow);
                    break;
            }
            for (const AreaShape::Hit& h : shape.hits) Mark(h.cell, hit, from3, blow);
        }
    }

    std::vector<Slot> SlotOptions() const {
        std::vector<Slot> out;
        out.push_back({});  // an empty slot
        for (HexDir d : kDirs) {
            for (size_t a = 0; a < kinds_.size(); ++a) {
                out.push_back({d, {static_cast<int>(a)}});
                for (size_t b = 0; b < kinds_.size(); ++b) {
                    if (a == b && kinds_[a].count < 2) continue;
                    out.push_back({d, {static_cast<int>(a), static_cast<int>(b)}});
                }
            }
        }
        // Each pair of slots weighed asks for both costs: work them out once.
        for (Slot& slot : out)
            for (size_t i = 0; i < slot.kinds.size(); ++i) slot.cost += kinds_[slot.kinds[i]].cost + (i > 0 ? 1 : 0);
        return out;
    }

    static int Cost(const Slot& s) { return s.cost; }

    bool Affordable(const Slot& a, const Slot& b) const {
        if (Cost(a) + Cost(b) > deck_.currMana) return false;
        // A slot holds a few cards: counting in place beats building a map for every pair.
        const auto used = [&](int k) {
            return std::count(a.kinds.begin(), a.kinds.end(), k) + std::count(b.kinds.begin(), b.kinds.end(), k);
        };
        for (const Slot* s : {&a, &b})
            for (int k : s->kinds)
                if (used(k) > kinds_[k].count) return false;
        return true;
    }

    // False when the plan makes no sense to weigh (it does nothing at all).
    bool Play(const Slot& slot, Sim& s) const {
        if (slot.kinds.empty()) return true;
        if (Cost(slot) > deck_.currMana) return false;
        for (int k : slot.kinds) {
            ++s.played;
            const Card* card = kinds_[k].card;
            if (!card->topHalfList) continue;
            for (const HalfAreaAction* a : *card->topHalfList)
                if (a) Act(*a, slot.dir, s);
            if (s.drowned) return true;
        }
        return true;
    }

    void Act(const HalfAreaAction& a, HexDir dir, Sim& s) const {
        switch (a.acType) {
            case ActionType::Move: {
                for (int step = 0; step < static_cast<int>(a.value1); ++step) {
                    BaseHex* next = s.at->dirDict().TryGet(dir);
                    // A unit killed earlier in the plan has left its cell already.
                    const Foe* f = s.FoeOn(next);
                    // The hero's own start cell is free once it has left it.
                    const bool blocked = next && next != start_ && next->UnitIn.HasUnit() && (!f || f->health > 0);
                    if (!next || blocked || !next->IsCanPass(MoveType::Walk)) break;
                    s.at = next;
                    if (IsSea(next)) {
                        s.drowned = true;
                        return;
                    }
                    if (IsSpike(next)) {
                        s.health -= kSpikeDamage;
                        ++s.spikes;
                    }
                    if (HasGold(next)) s.gold = true;
                }
                break;
            }
            case ActionType::Melee: {
                if (Foe* f = s.FoeOn(s.at->dirDict().TryGet(dir))) s.Hit(*f, a.value1);
                break;
            }
            case ActionType::Shoot: {
                const BaseHex* c = s.at;
                for (int step = 0; step < std::max(a.Distance, 1); ++step) {
                    c = c->dirDict().TryGet(dir);
                    if (!c) break;
                    if (Foe* f = s.FoeOn(c)) {
                        s.Hit(*f, a.value1);
                        break;
                    }
                    if (c->UnitIn.HasUnit() || (c->SurfaceIn && c->SurfaceIn->IsFightTarget())) break;
                }
                break;
            }
            case ActionType::Push: {
                BaseHex* target = s.at->dirDict().TryGet(dir);
                Foe* f = s.FoeOn(target);
                if (!f || f->giant || f->health <= 0 || a.value2 != 10) break;
                BaseHex* behind = target->dirDict().TryGet(dir);
                if (!behind || IsSea(behind)) s.Hit(*f, f->health);  // off the board or into the sea
                else if (behind->UnitIn.HasUnit() || !behind->IsCanPass(MoveType::Walk)) s.Hit(*f, a.value1);
                break;
            }
            case ActionType::Defense:
                s.shield += a.value1;
                s.guarded |= DirBit(dir);
                break;
            case ActionType::Heal:
                if (a.zoneType == ZoneType::Self) s.health += a.value1;
                break;
            default: break;
        }
    }

    float Threat(const Sim& s) const {
        float threat = 0, stoppable = 0;
        for (const Foe& f : s.foes) {
            if (f.health <= 0) continue;
            // The others' plans are read off their steps.
            if (!f.giant || std::find(plannedGiants_.begin(), plannedGiants_.end(), f.unit) != plannedGiants_.end()) continue;
            for (const auto& n : s.at->dirDict())
                if (n.hex->UnitIn.Get() == f.unit) {
                    threat += 3.f;
                    break;
                }
        }
        if (auto d = danger_.find(s.at); d != danger_.end())
            for (const Blow& b : d->second) {
                threat += b.hit;
                if (b.guards & s.guarded) stoppable += b.hit;
            }
        return threat - std::min(s.shield, stoppable);
    }

    float Score(const Sim& s, const Sim& base) const {
        if (s.drowned || s.health <= 0) return -100000;
        float score = 10 * s.dealt + 40 * s.kills + 60 * s.wantedKills;
        const int before = DistanceOf(base.at), after = DistanceOf(s.at);
        if (before < kUnreachable || after < kUnreachable) score += 12.f * static_cast<float>(std::min(before, kUnreachable) - std::min(after, kUnreachable));
        // A hurt hero plays safer: blows taken and health healed weigh more the lower it is.
        const float maxHealth = hero_.GetCombat() ? hero_.GetCombat()->maxHealth : 40;
        const float hurt = 1 + 2 * std::clamp(1 - base.health / std::max(maxHealth, 1.f), 0.f, 1.f);
        score -= 9 * hurt * Threat(s);
        score -= 8 * static_cast<float>(s.spikes);
        score += 2 * hurt * (std::min(s.health, maxHealth) - std::min(base.health, maxHealth));
        if (s.gold && goldStage_ && missionOpen_) score += 80;
        if (!missionOpen_ && s.at == destination_) score += holdForHealing_ ? -50 : 500;
        if (s.at != base.at) score += BuildingWorth(s.at);
        // Cards left in hand stay there, and a full hand tears every new draw: keep it cycling.
        const int hand = static_cast<int>(deck_.HandPile.size());
        score += static_cast<float>(s.played) * (hand >= deck_.handLimit - 3 || holdForHealing_ ? 6.f : 1.f);
        return score;
    }

    // What stopping on a building is worth: a chest always, a fair or a smithy when the gold
    // pays for a use (and not on every turn: one visit each).
    float BuildingWorth(const BaseHex* c) const {
        IBuild* build = c ? c->BuildIn : nullptr;
        if (!build) return 0;
        if (dynamic_cast<Treasure*>(build)) return 45;
        auto* shop = dynamic_cast<IShopBuild*>(build);
        if (!shop || (dynamic_cast<Fair*>(build) == nullptr && dynamic_cast<Smithy*>(build) == nullptr)) return 0;
        if (VisitedShops().count(c)) return 0;
        return hero_.goldCount >= std::max(shop->GetCurrCost(), 3) ? 35 : 0;
    }

    std::string Describe(const Slot& slot) const {
        if (slot.kinds.empty()) return "-";
        std::string text = std::to_string(static_cast<int>(slot.dir)) + ":";
        for (int k : slot.kinds) text += " " + kinds_[k].id;
        return text;
    }

    void Apply(GameBridge& bridge, int slotIndex, const Slot& slot) const {
        if (slot.kinds.empty()) return;
        bridge.SetSlotDir(slotIndex, slot.dir);
        for (int k : slot.kinds) {
            const std::string& id = kinds_[k].id;
            auto& hand = deck_.HandPile;
            auto it = std::find_if(hand.begin(), hand.end(), [&](const CardPtr& c) { return c && c->id == id; });
            if (it == hand.end()) return;
            bridge.DragHandCardIntoOperationSlot(slotIndex, static_cast<int>(it - hand.begin()), false);
        }
        // A slot's facing is set again once its cards are in: adding a card may reset it.
        bridge.SetSlotDir(slotIndex, slot.dir);
    }
};

// The shops the hero has used in this scene.
std::unordered_map<const BaseHex*, int>& Visited() {
    static std::unordered_map<const BaseHex*, int> visited;
    static bool watching = false;
    if (!watching) {
        watching = true;
        quill::SceneManager::sceneLoaded().Add([](const std::string&) { visited.clear(); });
    }
    return visited;
}

const std::unordered_map<const BaseHex*, int>& VisitedShops() { return Visited(); }

// The planning phases spent healing up in this scene.
int& TurnsHeldForHealing() {
    static int turns = 0;
    static bool watching = false;
    if (!watching) {
        watching = true;
        quill::SceneManager::sceneLoaded().Add([](const std::string&) { turns = 0; });
    }
    return turns;
}

// What a card is worth to this planner's way of playing: the blows, heals, shields and steps it
// can aim, less the mana it takes. States and pick-ups it does not aim count for nothing.
float PlayValue(const CardPtr& c) {
    if (!c || !c->topHalfList) return 0;
    float v = 1.5f * static_cast<float>(c->CostTop);
    for (const HalfAreaAction* a : *c->topHalfList) {
        if (!a) continue;
        switch (a->acType) {
            case ActionType::Melee:
            case ActionType::Shoot: {
                float spread = 1;
                if (a->zoneType == ZoneType::Sweep || a->zoneType == ZoneType::Flank || a->zoneType == ZoneType::Impale)
                    spread = 1.3f;
                else if (a->zoneType == ZoneType::Circle || a->zoneType == ZoneType::Annulus)
                    spread = 1.6f;
                v += spread * a->value1;
                break;
            }
            case ActionType::Heal: v += (a->zoneType == ZoneType::Self ? 1.5f : 0.8f) * a->value1; break;
            case ActionType::Defense: v += 0.6f * a->value1; break;
            case ActionType::Move: v += a->value1; break;
            case ActionType::Push:
                if (a->value2 == 10) v += 0.5f * a->value1;
                break;
            default: break;
        }
    }
    return v;
}

// A new card dilutes the deck (the heals come round less often), so only one worth more than
// a plain punch goes in.
constexpr float kWorthAdding = 4.5f;

CardPtr MostUseful(const CardList& cards, int gold = 1 << 30) {
    CardPtr best;
    for (const CardPtr& c : cards)
        if (c && c->price <= gold && PlayValue(c) >= kWorthAdding && (!best || PlayValue(c) > PlayValue(best))) best = c;
    return best;
}

bool HealsSelf(const CardPtr& c) {
    if (!c || !c->topHalfList) return false;
    for (const HalfAreaAction* a : *c->topHalfList)
        if (a && a->acType == ActionType::Heal && a->zoneType == ZoneType::Self) return true;
    return false;
}

// How much a card is worth having: its grade first, then its price.
int Worth(const CardPtr& c) { return c ? c->grade * 100 + c->price : -1; }

}  // namespace

CardPtr AutoPlayer::CardToAdd(const CardList& offer, int gold) { return MostUseful(offer, gold); }

void AutoPlayer::UseBuildPanel(GameBridge& bridge, GameUI& ui) {
    const std::string panel = ui.OpenBuildPanel();
    PlayerControl* hero = bridge.GetCurrentPlayer();
    CardManager* deck = CardManager::instance;
    if (hero && deck && panel == "chest") {
        if (CardPtr card = MostUseful(ui.chestOffer)) bridge.AddCardFormTreasure(card);
    } else if (hero && deck && (panel == "fair" || panel == "smithy")) {
        if (BaseHex* at = hero->GetStandHex()) ++Visited()[at];
        BuildManager* builds = BuildManager::instance;
        auto* shop = builds ? dynamic_cast<IShopBuild*>(builds->GetBuildScr(panel == "fair" ? "Fair" : "Smithy")) : nullptr;
        if (panel == "fair" && shop) {
            // The best card it can pay for, if it is better than what the deck starts with.
            if (const CardList* sale = shop->GetSaleCards())
                if (CardPtr card = MostUseful(*sale, hero->goldCount)) bridge.AddCardFormFair(card);
            // Then the weakest card goes, while the deck stays big enough to cycle.
            const CardList& own = *deck->oriDrawDeckPile;
            if (own.size() > 8 && hero->HasEnoughGold(shop->GetCurrCost())) {
                CardPtr weakest;
                for (const CardPtr& c : own)
                    if (c && !HealsSelf(c) && (!weakest || PlayValue(c) < PlayValue(weakest))) weakest = c;
                if (weakest && PlayValue(weakest) < 3) bridge.RemoveCardFormFair(weakest);
            }
        } else if (shop && hero->HasEnoughGold(shop->GetCurrCost())) {
            if (CardList* upgradable = bridge.GetCanUpgrade()) {
                const CardList cards = *upgradable;
                // Health carries from stage to stage: a stronger heal first, then the best card.
                CardPtr card;
                for (const CardPtr& c : cards)
                    if (HealsSelf(c) && (!card || Worth(c) > Worth(card))) card = c;
                if (!card)
                    for (const CardPtr& c : cards)
                        if (c && (!card || PlayValue(c) > PlayValue(card))) card = c;
                if (card) bridge.UpgradeCardFormSmithy(card);
            }
        }
    }
    ui.CloseBuildPanels();
}

void AutoPlayer::PlanTurn(GameBridge& bridge) {
    PlayerControl* hero = bridge.GetCurrentPlayer();
    CardManager* deck = CardManager::instance;
    if (!hero || !deck || hero->isDead) return;
    FinderTraceKeeper lookAhead;
    Planner planner(*hero, *deck, Global::LoadCurrSceneName());
    if (planner.Ready()) planner.Plan(bridge, lookAhead);
}
