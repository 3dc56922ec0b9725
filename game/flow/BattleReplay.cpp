/*
 * Records a battle's decisions as they are made and plays a record back into a running one. The
 * recorder listens to Decisions and keeps each scene and decision in memory and, if given a path,
 * in a file that grows line by line. The replayer is driven by repeated calls to Feed, which
 * compares the battle's current point with the next decision's, waits until Due agrees, and has
 * Apply make the move through GameBridge or the UI. A mismatch ends in Fail, and the status then
 * stays failed.
 */
#include "game/flow/BattleReplay.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/board/BaseHexBuild.h"
#include "game/board/BuildManager.h"
#include "game/cards/CardManager.h"
#include "game/cards/IShopBuild.h"
#include "game/flow/Decisions.h"
#include "game/flow/GameBridge.h"
#include "game/flow/PlanningPhase.h"
#include "game/ui/GameUI.h"

// ---------------------------------------------------------------------------------------------
// Recorder


BattleRecorder::BattleRecorder(uint32_t seed, int difficulty, std::string appendTo) : appendTo_(std::move(appendTo)) {
    record_.content = BattleRecord::ContentVersion();
    record_.seed = seed;
    record_.difficulty = difficulty;
    if (!appendTo_.empty()) {
        // No scenes or decisions exist yet, so this is just the header lines; the listener below
        // appends the rest in the order it happens.
        std::string head = BattleRecord::Format(record_);
        if (!quill::Files::WriteAllText(appendTo_, head)) {
            ok_ = false;
            quill::Log::Error("the record cannot be written to " + appendTo_);
        }
    }
    // The callbacks hold this, so the recorder must stay at its address until the destructor
    // clears the listener.
    Decisions::Listener l;
    l.decided = [this](const BattleRecord::Decision& d) {
        record_.decisions.push_back(d);
        Append(BattleRecord::FormatDecision(d));
    };
    l.sceneLoaded = [this](int index, const std::string& name) {
        // Takes only the next load number, the rule Parse holds scenes to. With one scene
        // recorded, a second report of scene 0 is dropped, as 0 is not 1.
        if (index != static_cast<int>(record_.scenes.size())) return;
        record_.scenes.push_back(name);
        Append(fmt::format("scene {} {}\n", index, name));
    };
    l.roundChanged = [this] {
        if (onRoundChanged) onRoundChanged();
    };
    Decisions::SetListener(std::move(l));
}

BattleRecorder::~BattleRecorder() { Decisions::SetListener({}); }

// After one failed write nothing more is appended, so the file does not go on past a gap and the
// error is logged once. The record in memory keeps growing.
void BattleRecorder::Append(const std::string& text) {
    if (appendTo_.empty() || !ok_) return;
    if (!quill::Files::AppendAllText(appendTo_, text)) {
        ok_ = false;
        quill::Log::Error("the record cannot be written to " + appendTo_);
    }
}

// ---------------------------------------------------------------------------------------------
// Replayer

namespace {
GameUI* UI() { return GameUI::instance; }

HexDir DirNamed(const std::string& name) {
    for (int d = 0; d <= 6; ++d)
        if (ToString(static_cast<HexDir>(d)) == name) return static_cast<HexDir>(d);
    return HexDir::None;
}

// Records name cards by id, so the replay has to find the card object again. Among cards with the
// same id the first wins; a missing list or no match gives a null card, which Apply reports as a
// failure.
CardPtr CardWithId(const CardList* cards, const std::string& id) {
    if (!cards) return {};
    auto it = std::find_if(cards->begin(), cards->end(), [&](const CardPtr& c) { return c && c->id == id; });
    return it == cards->end() ? CardPtr{} : *it;
}

// The panel a building decision is made on.
const char* PanelOf(const std::string& verb) {
    if (verb == "take") return "chest";
    if (verb == "buy" || verb == "remove") return "fair";
    if (verb == "upgrade") return "smithy";
    // For close this means that any open panel will do; see Due.
    return nullptr;
}

std::string Where(const BattleRecord::Point& p) {
    return fmt::format("scene {} planning {} panel {}", p.scene, p.planning, p.panel);
}
}  // namespace

BattleReplayer::BattleReplayer(BattleRecord::Record record, std::string source)
    : record_(std::move(record)), source_(std::move(source)) {}

// True when the battle has come to rest: it is gone, decided, stopped at a building panel or
// planning. Feed finishes only then, so the effects of the last decision are played out first.
bool BattleReplayer::GameWaits() {
    GameUI* ui = UI();
    if (!GameBridge::instance) return true;
    if (ui && (ui->outcome != 0 || !ui->OpenBuildPanel().empty())) return true;
    return PlanningPhase::Active();
}

// Returns the status so that Feed can fail and return in one statement.
BattleReplayer::Status BattleReplayer::Fail(const std::string& why) {
    status_ = Status::Failed;
    failure_ = why;
    return status_;
}

bool BattleReplayer::Due(const BattleRecord::Decision& d) const {
    if (Decisions::Now() != d.at) return false;
    // The slack covers times rounded to four decimals: one recorded at 0.23456 reads back as
    // 0.2346 and is due from 0.2345 on.
    if (Decisions::SecondsIntoPoint() < d.seconds - 1e-4) return false;
    if (d.at.panel > 0) {
        GameUI* ui = UI();
        if (!ui) return false;
        const std::string open = ui->OpenBuildPanel();
        const char* wanted = PanelOf(d.verb);
        // The point alone is not enough: a take waits until the open panel is the chest, while
        // close accepts whichever is open.
        return wanted ? open == wanted : !open.empty();
    }
    return PlanningPhase::Active();
}

BattleReplayer::Status BattleReplayer::Feed() {
    if (status_ != Status::Running) return status_;
    const BattleRecord::Point now = Decisions::Now();
    // Each scene load is compared once, by name, before any decision is made in it. Loads beyond
    // the record's list are not compared.
    if (now.scene > checkedScene_ && now.scene >= 0) {
        checkedScene_ = now.scene;
        const std::string& loaded = quill::SceneManager::ActiveSceneName();
        if (now.scene < static_cast<int>(record_.scenes.size()) && record_.scenes[static_cast<size_t>(now.scene)] != loaded)
            return Fail(fmt::format("{}: the replay loaded {} where the record has {} (scene {})", source_, loaded,
                                    record_.scenes[static_cast<size_t>(now.scene)], now.scene));
    }
    // Makes all the decisions that are due in one call. The point is read again each time round,
    // since applying one may move the battle on.
    while (next_ < record_.decisions.size()) {
        const BattleRecord::Decision& d = record_.decisions[next_];
        // A point that has gone by does not come back, so waiting on would never end.
        if (Decisions::Now() > d.at)
            return Fail(fmt::format("{}:{}: the battle went past the point of this {} ({}) without waiting for it; "
                                    "it is at {} now: the record does not fit this content or build",
                                    source_, d.line, d.verb, Where(d.at), Where(Decisions::Now())));
        if (!Due(d)) return status_;
        // Has to be alive while Apply runs, so it is declared before the call and ends with this
        // pass of the loop.
        Decisions::AsRecorded as(d.seconds);
        // Apply has already set the failed status through Fail, and next_ stays on the decision
        // that failed.
        if (!Apply(d)) return status_;
        ++next_;
    }
    if (GameWaits()) {
        status_ = Status::Finished;
        quill::Log::Info(fmt::format("replay of {} done: {} decisions", source_, record_.decisions.size()));
    }
    return status_;
}

bool BattleReplayer::Apply(const BattleRecord::Decision& d) {
    GameBridge* bridge = GameBridge::instance;
    CardManager* deck = CardManager::instance;
    auto fail = [&](const std::string& why) {
        Fail(fmt::format("{}:{}: {} {}: {}", source_, d.line, d.verb, fmt::join(d.args, " "), why));
        return false;
    };
    if (!bridge || !deck) return fail("there is no battle to make it in");
    // stoi throws on text that is no number, so this is used only for values CheckArgs has tested,
    // never for card ids.
    auto number = [&](size_t i) { return std::stoi(d.args[i]); };  // checked when read
    if (d.verb == "slot") {
        const int slot = number(0), hand = number(1);
        // Parse only limits the position to 0 to 99; the real hand is known here. With five cards,
        // position 5 is refused, as the last one is 4.
        if (hand >= static_cast<int>(deck->HandPile.size()))
            return fail(fmt::format("the hand holds {} cards", deck->HandPile.size()));
        if (slot >= static_cast<int>(deck->opeartionSlots.size())) return fail("there is no such slot");
        bridge->DragHandCardIntoOperationSlot(slot, hand, number(2) != 0);
    } else if (d.verb == "unslot") {
        const int slot = number(0), card = number(1);
        // The slot is tested first, so the card count is read only from a slot that exists.
        if (slot >= static_cast<int>(deck->opeartionSlots.size()) ||
            card >= static_cast<int>(deck->opeartionSlots[static_cast<size_t>(slot)].size()))
            return fail("the slot holds no such card");
        bridge->RemoveCardFormOperationSlot(slot, card);
    } else if (d.verb == "dir") {
        if (number(0) >= static_cast<int>(deck->opeartionSlots.size())) return fail("there is no such slot");
        bridge->SetSlotDir(number(0), DirNamed(d.args[1]));
    } else if (d.verb == "act") {
        bridge->BeginAction();
    } else if (d.verb == "take") {
        CardPtr card = CardWithId(UI() ? &UI()->chestOffer : nullptr, d.args[0]);
        if (!card) return fail("the chest does not offer that card");
        bridge->AddCardFormTreasure(card);
    } else if (d.verb == "buy") {
        auto* fair = BuildManager::instance ? dynamic_cast<IShopBuild*>(BuildManager::instance->GetBuildScr("Fair")) : nullptr;
        // A missing build manager, or a building that is not an IShopBuild, leaves fair null; the
        // lookup then gets no list and the decision fails like an unknown card.
        CardPtr card = CardWithId(fair ? fair->GetSaleCards() : nullptr, d.args[0]);
        if (!card) return fail("the fair does not sell that card");
        bridge->AddCardFormFair(card);
    } else if (d.verb == "remove") {
        // Searches the deck's own pile rather than the fair's sale cards, since the card to remove
        // is one the player has.
        CardPtr card = CardWithId(deck->oriDrawDeckPile.get(), d.args[0]);
        if (!card) return fail("the deck holds no such card");
        bridge->RemoveCardFormFair(card);
    } else if (d.verb == "upgrade") {
        CardPtr card = CardWithId(bridge->GetCanUpgrade(), d.args[0]);
        if (!card) return fail("the smithy cannot upgrade such a card");
        bridge->UpgradeCardFormSmithy(card);
    } else if (d.verb == "close") {
        if (!UI() || !UI()->CloseBuildPanels()) return fail("no building panel is open");
    }
    return true;
}
