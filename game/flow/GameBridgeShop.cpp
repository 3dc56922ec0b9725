// The round loop's relays for the treasure chest, the card fair and the smithy, and the deck
// views the interface reads. Every operation that costs gold checks it first and changes
// nothing (no gold taken, no price step) when it cannot go through.
#include "game/board/BaseHex.h"
#include "game/board/BaseHexBuild.h"
#include "game/board/BuildManager.h"
#include "game/board/ItemObj.h"
#include "game/cards/CardManager.h"
#include "game/cards/IShopBuild.h"
#include "game/flow/Decisions.h"
#include "game/flow/GameBridge.h"
#include "game/ui/GameUI.h"
#include "game/units/PlayerControl.h"

namespace {
CardManager* Deck() { return CardManager::instance; }
GameUI* UI() { return GameUI::instance; }

// Where the gold display sits while a panel is open (GameUI::UpdateGoldCount).
constexpr int kGoldInFair = 1;
constexpr int kGoldInSmithy = 2;

// The fair or the smithy the building manager registered under its kind name.
IShopBuild* ShopBuild(const char* kind) {
    // One null result covers a missing manager and a building that is no IShopBuild, so callers
    // need a single check.
    BuildManager* builds = BuildManager::instance;
    return builds ? dynamic_cast<IShopBuild*>(builds->GetBuildScr(kind)) : nullptr;
}
}  // namespace

// A chest that cannot show its cards ends in FinishInBuild, so the building is not left waiting
// for a choice.
void GameBridge::OpenTreasure() {
    CardList* offer = GetTreasureCardList();
    GameUI* ui = UI();
    if (!offer || !ui) {
        FinishInBuild();
        return;
    }
    const CardList cards = *offer;  // the scratch list changes with the next deck operation
    if (!ui->ShowTreasureCard(cards)) FinishInBuild();
}

CardList* GameBridge::GetTreasureCardList() {
    CardManager* deck = Deck();
    // Points at the card manager's own list, not a copy; a caller that needs the cards to last
    // copies them, as OpenTreasure does.
    return deck ? &deck->GetRandomCard(Global::treasureCardCount, 0) : nullptr;
}

bool GameBridge::AddCardFormTreasure(const CardPtr& theCard) {
    // Noted before the checks, so a pick that is refused below is noted as well; buying, removing
    // and upgrading keep the same order.
    if (theCard) Decisions::Note("take", {theCard->id});
    CardManager* deck = Deck();
    if (!theCard || !deck) return false;
    deck->AddCardFormTreasure(theCard.get());
    UpdateAllCardArea();
    return true;
}

void GameBridge::OpenFair(int RemoveCost) {
    GameUI* ui = UI();
    if (!ui || !ui->OpenFair()) {
        FinishInBuild();
        return;
    }
    PlayerControl* hero = GetCurrentPlayer();
    // Comes after the panel has opened; without a hero, -1 is passed instead of a count.
    UpdateGoldCount(hero ? hero->goldCount : -1, kGoldInFair);
    ui->UpdateCurrFairGoldCost(RemoveCost);
}

CardList* GameBridge::GetFairCardList() {
    CardManager* deck = Deck();
    return deck ? &deck->GetRandomCard(Global::fairSaleCardCount, 1) : nullptr;
}

void GameBridge::SelectSalePanel() {
    IShopBuild* fair = ShopBuild("Fair");
    // Shows the list the fair building holds, where GetFairCardList asks the deck for random
    // cards.
    const CardList* sale = fair ? fair->GetSaleCards() : nullptr;
    if (GameUI* ui = UI(); ui && sale) ui->ShowFairSaleCard(*sale);
}

void GameBridge::SelectRemovePanel() {
    CardManager* deck = Deck();
    if (GameUI* ui = UI(); ui && deck) ui->FairOwnCardList(*deck->oriDrawDeckPile);
}

bool GameBridge::AddCardFormFair(const CardPtr& theCard) {
    if (theCard) Decisions::Note("buy", {theCard->id});
    CardManager* deck = Deck();
    PlayerControl* hero = GetCurrentPlayer();
    if (!theCard || !deck || !hero) return false;
    // Checks, deck change and payment go in this order. With 40 gold and a price of 50 the deck is
    // not asked, and when the deck refuses the card no gold is taken.
    const int price = theCard->price;
    if (!hero->HasEnoughGold(price)) return false;
    if (!deck->AddCardFormFair(theCard.get())) return false;
    hero->ConsumeGold(price);
    UpdateGoldCount(hero->goldCount, kGoldInFair);
    UpdateAllCardArea();
    return true;
}

bool GameBridge::RemoveCardFormFair(const CardPtr& theCard) {
    if (theCard) Decisions::Note("remove", {theCard->id});
    CardManager* deck = Deck();
    PlayerControl* hero = GetCurrentPlayer();
    IShopBuild* fair = ShopBuild("Fair");
    if (!theCard || !deck || !hero || !fair) return false;
    // Read before OnPaidUse, which may step the price: read after it, the hero would pay for the
    // next use.
    const int cost = fair->GetCurrCost();
    // The || asks the deck only once the gold is known to suffice, so a hero short of gold keeps
    // the card.
    if (!hero->HasEnoughGold(cost) || !deck->RemoveCardFormFair(theCard)) return false;
    hero->ConsumeGold(cost);
    UpdateGoldCount(hero->goldCount, kGoldInFair);
    fair->OnPaidUse();
    // Asked anew after OnPaidUse, so the panel shows the price of the next removal.
    if (GameUI* ui = UI()) ui->UpdateCurrFairGoldCost(fair->GetCurrCost());
    UpdateAllCardArea();
    return true;
}

void GameBridge::OpenSmithy(int UpgradeCost) {
    GameUI* ui = UI();
    if (!ui || !ui->OpenSmithy()) {
        FinishInBuild();
        return;
    }
    PlayerControl* hero = GetCurrentPlayer();
    UpdateGoldCount(hero ? hero->goldCount : -1, kGoldInSmithy);
    ui->UpdateCurrSmithyGoldCost(UpgradeCost);
}

bool GameBridge::UpgradeCardFormSmithy(const CardPtr& theCard) {
    if (theCard) Decisions::Note("upgrade", {theCard->id});
    CardManager* deck = Deck();
    PlayerControl* hero = GetCurrentPlayer();
    IShopBuild* smithy = ShopBuild("Smithy");
    if (!theCard || !deck || !hero || !smithy) return false;
    // Same order as a removal: price read, gold checked, card upgraded, gold taken and only then
    // the use counted, so a refused upgrade costs nothing and leaves the price alone.
    const int cost = smithy->GetCurrCost();
    if (!hero->HasEnoughGold(cost) || !deck->UpgradeCard(theCard)) return false;
    hero->ConsumeGold(cost);
    UpdateGoldCount(hero->goldCount, kGoldInSmithy);
    smithy->OnPaidUse();
    if (GameUI* ui = UI()) ui->UpdateCurrSmithyGoldCost(smithy->GetCurrCost());
    UpdateAllCardArea();
    return true;
}

void GameBridge::AbandonCardToBase(const CardPtr& theCard, BaseHex* cell) {
    if (!theCard) return;
    // The card leaves the deck list as it is laid; the board item carries it on.
    if (CardManager* deck = Deck()) deck->AbandonCard(theCard);
    if (cell) cell->AddItemObj(ItemObj::CardItem(theCard));
}

void GameBridge::StateHoldCardToDeck(const CardPtr& theCard) {
    CardManager* deck = Deck();
    if (!theCard || !deck) return;
    // The card goes to the discard pile, so only that pile's display is refreshed.
    deck->AddCardToDiscardPileWhenStateHoldComeBack(theCard);
    UpdataDiscardPile();
}

CardList* GameBridge::GetCanUpgrade() {
    CardManager* deck = Deck();
    return deck ? &deck->GetCanUpgrade() : nullptr;
}

// These getters hand out the card manager's own lists, so a reader sees later changes and must not
// free them; they give null without a manager.
CardList* GameBridge::GetDrawCardPile() { return Deck() ? &Deck()->DrawDeckPile : nullptr; }

CardList* GameBridge::GetDiscardPile() { return Deck() ? &Deck()->DiscardPile : nullptr; }

CardList* GameBridge::GetDeck() { return Deck() ? Deck()->oriDrawDeckPile.get() : nullptr; }
