#pragma once
// A card. The asset read from content is a template and is never played itself: every card
// in a pile is an instance made from it with NewCard and shared by whoever holds it (the deck
// list, a pile or slot, a state that holds it, a board item that carries it).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/foundations/Global.h"

class HalfAreaAction;

using HalfAreaActionList = std::vector<HalfAreaAction*>;

class Card : public quill::Asset {
public:
    Card();
    ~Card() override;

    // The display name is the asset's `name` (also the payload of the slot event).
    std::string id = "1001";
    int copy = 0;
    bool isTemp = false;
    bool isAbandon = false;
    bool twinspell = false;
    Card* twinCard = nullptr;                // template of the twin
    std::shared_ptr<Card> twinCopy;          // the twin made while this card sits in a slot
    bool stateHold = false;
    bool IsGhost = false;
    int grade = 1;
    int rare = 0;
    int price = 0;
    int CostTop = 0;
    std::shared_ptr<HalfAreaActionList> topHalfList;  // shared by every copy of the card
    Card* Upgrade = nullptr;
    Card* Downgrade = nullptr;
    bool IsUpgrade = false;

    /// A new instance of `oriCard`, numbered one above its `copy` counter.
    static std::shared_ptr<Card> NewCard(const Card& oriCard);
    /// The same, with the temporary and dropping flags given instead of copied.
    static std::shared_ptr<Card> NewCard(const Card& oriCard, bool isTemp, bool isAbandon);

    /// True once the deck manager destroyed this instance; it is in none of its lists then,
    /// and lists that may still meet it (a state giving it back) skip it.
    bool IsDestroyed() const { return destroyed_; }

    const char* TypeName() const override { return "Card"; }
    bool Deserialize(const quill::ContentReader& r) override;

private:
    friend class CardManager;
    bool destroyed_ = false;
    // Actions written inside the card file belong to the template; the list points at them.
    std::vector<std::unique_ptr<HalfAreaAction>> ownActions_;
};

using CardPtr = std::shared_ptr<Card>;
