/*
 * Reads card templates from content and makes the playable instances from them. Deserialize fills
 * a template field by field, keeping the present value as default for most absent fields, and
 * gathers its actions into one list. NewCard copies the fields into a fresh instance but shares
 * that list by pointer. Inline actions are owned by the template alone, so it has to outlive the
 * instances that use them.
 */
#include "game/cards/Card.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "game/cards/CardContent.h"
#include "game/cards/HalfAreaAction.h"

Card::Card() : topHalfList(std::make_shared<HalfAreaActionList>()) { name = "砍1"; }

Card::~Card() = default;

// Copies field by field because some members must not carry over: the twin made in a slot, the
// destroyed flag and the ownership of actions start fresh in the new instance.
std::shared_ptr<Card> Card::NewCard(const Card& oriCard) {
    auto c = std::make_shared<Card>();
    c->id = oriCard.id;
    c->name = oriCard.name;
    c->grade = oriCard.grade;
    c->rare = oriCard.rare;
    c->price = oriCard.price;
    c->CostTop = oriCard.CostTop;
    // Shares the list itself, so a change made to it through one copy shows in all of them.
    c->topHalfList = oriCard.topHalfList;
    c->Upgrade = oriCard.Upgrade;
    c->Downgrade = oriCard.Downgrade;
    c->isTemp = oriCard.isTemp;
    c->isAbandon = oriCard.isAbandon;
    c->twinspell = oriCard.twinspell;
    c->twinCard = oriCard.twinCard;
    c->IsUpgrade = oriCard.IsUpgrade;
    c->stateHold = oriCard.stateHold;
    c->IsGhost = oriCard.IsGhost;
    // Counts generations, not instances: a template with copy 0 gives 1, a copy of that gives 2,
    // and two copies of the same card get equal numbers.
    c->copy = oriCard.copy + 1;
    return c;
}

std::shared_ptr<Card> Card::NewCard(const Card& oriCard, bool isTemp, bool isAbandon) {
    auto c = NewCard(oriCard);
    c->isTemp = isTemp;
    c->isAbandon = isAbandon;
    return c;
}

namespace {
constexpr int kMaxCostChange = 99;

Card* CardRef(const quill::ContentReader& r, const char* key) {
    // An absent key means no linked card and is not reported as a problem.
    if (!r.Has(key)) return nullptr;
    return r.GetAsset<Card>(key);
}
}  // namespace

bool Card::Deserialize(const quill::ContentReader& r) {
    // Remembered so that the result depends only on problems added during this call, not on
    // earlier ones in the same context.
    const int before = r.context()->problems;
    static const std::set<std::string> known = {
        "type",  "name", "id",    "copy",    "isTemp",      "isAbandon", "twinspell", "twinCard", "stateHold",
        "IsGhost", "grade", "rare", "price", "CostTop", "topHalfList", "Upgrade", "Downgrade", "IsUpgrade"};
    CardContent::ReportUnknownFields(r, known, "a field of a card");

    // Only an unquoted number without a minus sign comes here, so 1001 becomes "1001"; anything
    // else is read as text below.
    if (r.Has("id") && r.node()->at("id").is_number_unsigned()) {
        // A bare number is the same id written without quotes.
        id = std::to_string(r.GetInt("id"));
        if (!CardContent::IsDecimalId(id)) r.Problem("id", id, "a whole number of at most nine digits");
    } else {
        id = r.GetString("id", id);
        if (!CardContent::IsDecimalId(id)) r.Problem("id", "\"" + id + "\"", "a whole number written as decimal text");
    }
    copy = r.GetInt("copy", copy);
    isTemp = r.GetBool("isTemp", isTemp);
    isAbandon = r.GetBool("isAbandon", isAbandon);
    twinspell = r.GetBool("twinspell", twinspell);
    twinCard = CardRef(r, "twinCard");
    stateHold = r.GetBool("stateHold", stateHold);
    IsGhost = r.GetBool("IsGhost", IsGhost);
    grade = r.GetInt("grade", grade);
    // A value out of range is reported but kept, and reading goes on, so one pass can show several
    // problems.
    if (grade < 1 || grade > 4) r.Problem("grade", std::to_string(grade), "a pool grade from 1 to 4");
    rare = r.GetInt("rare", rare);
    if (rare < 0) r.Problem("rare", std::to_string(rare), "a weight of 0 or more");
    price = r.GetInt("price", price);
    CostTop = r.GetInt("CostTop", CostTop);
    // Mana is summed over the hand and the slots: a change past any real hand would overflow.
    if (CostTop < -kMaxCostChange || CostTop > kMaxCostChange)
        r.Problem("CostTop", std::to_string(CostTop),
                  "a mana change from -" + std::to_string(kMaxCostChange) + " to " + std::to_string(kMaxCostChange));
    Upgrade = CardRef(r, "Upgrade");
    Downgrade = CardRef(r, "Downgrade");
    IsUpgrade = r.GetBool("IsUpgrade", IsUpgrade);

    // Actions are written inline, or as the resource path of an action asset.
    topHalfList = std::make_shared<HalfAreaActionList>();
    ownActions_.clear();
    for (const quill::ContentReader& a : r.Children("topHalfList")) {
        if (a.IsObject()) {
            auto action = std::make_unique<HalfAreaAction>();
            action->name = name;
            if (action->Deserialize(a)) {
                // The list takes the raw pointer before ownership moves; moving the unique_ptr
                // leaves the action at the same address. An action that fails to read is dropped
                // here.
                topHalfList->push_back(action.get());
                ownActions_.push_back(std::move(action));
            }
        } else {
            std::string path = a.AsString();
            // An action loaded by path is not added to ownActions_, as the card doesn't own it. An
            // empty path, a failed load or an asset of another type ends in the report below.
            auto* action = path.empty() ? nullptr : dynamic_cast<HalfAreaAction*>(quill::Resources::LoadAsset(path));
            if (action) topHalfList->push_back(action);
            else
                r.Problem(a.where().c_str(), a.Shown(),
                          "an action written as an object, or the resource path of a HalfAreaAction");
        }
    }
    return r.context()->problems == before;
}
