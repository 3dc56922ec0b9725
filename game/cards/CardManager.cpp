/*
 * Moves the cards of a battle as shared instances from the draw pile to the hand, into operation
 * slots and on to the discard pile, which is shuffled back once the draw pile runs out. The deck
 * list oriDrawDeckPile is kept apart from the piles, so a card can change piles without leaving
 * it. Init has to run before the opening hand and any slot work, because it builds the deck and
 * sizes the slots. Slot edits adjust currMana step by step, while OnTurnEnter recomputes it from
 * the hero's mana and the slots.
 */
#include "game/cards/CardManager.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Random.h"
#include "game/cards/DeckCard.h"
#include "game/foundations/Debuger.h"

namespace {
// Compares instances, not id text as ScriptHelper does: two copies of one card are different
// entries here, so moving one leaves the other alone.
bool Contains(const CardList& list, const Card* card) {
    return std::any_of(list.begin(), list.end(), [card](const CardPtr& c) { return c.get() == card; });
}

// Removes the first entry that is this very instance; true when there was one.
bool RemoveOne(CardList& list, const Card* card) {
    auto it = std::find_if(list.begin(), list.end(), [card](const CardPtr& c) { return c.get() == card; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void RemoveAll(CardList& list, const Card* card) {
    std::erase_if(list, [card](const CardPtr& c) { return c.get() == card; });
}

bool NameContains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
}  // namespace

void CardManager::Awake() { instance = this; }

void CardManager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a manager that has claimed it since
    // stays reachable.
    if (instance == this) instance = nullptr;
}

void CardManager::Deserialize(const quill::ContentReader& r) {
    operationSlotCount = r.GetInt("operationSlotCount", operationSlotCount);
    // InitOperationSlot casts the count to size_t, where a negative number would become a huge
    // size.
    if (operationSlotCount < 0) {
        r.Problem("operationSlotCount", std::to_string(operationSlotCount), "0 or more slots");
        operationSlotCount = 2;
    }
    drawCount = r.GetInt("drawCount", drawCount);
    initCardCount = r.GetInt("initCardCount", initCardCount);
    handLimit = r.GetInt("handLimit", handLimit);
    if (r.Has("initCardID")) initCardID = r.GetIntList("initCardID");
}

int CardManager::HeroMana() const { return relays.GetHeroMana ? relays.GetHeroMana() : 0; }

// ---------------------------------------------------------------------------------------------
// Piles

void CardManager::Init(int TurnValue) {
    currBeginTurn = TurnValue;
    // The grade shares are stored as running totals, which GradeOfRoll compares a roll against.
    // Shares of 50, 30, 15 and 5 would become 50, 80, 95 and 100, so a roll of 81 gives grade 3.
    treasureGrade1Percent = Global::treasureGrade1Percent;
    treasureGrade2Percent = treasureGrade1Percent + Global::treasureGrade2Percent;
    treasureGrade3Percent = treasureGrade2Percent + Global::treasureGrade3Percent;
    treasureGrade4Percent = treasureGrade3Percent + Global::treasureGrade4Percent;
    fairGrade1Percent = Global::fairGrade1Percent;
    fairGrade2Percent = fairGrade1Percent + Global::fairGrade2Percent;
    fairGrade3Percent = fairGrade2Percent + Global::fairGrade3Percent;
    fairGrade4Percent = fairGrade3Percent + Global::fairGrade4Percent;
    GetInitDeck();
    InitOperationSlot();
}

void CardManager::GetInitDeck() {
    const std::string sceneName = Global::LoadCurrSceneName();
    CardList cards;
    bool carried = false;
    if (NameContains(sceneName, "NormalScene") || NameContains(sceneName, "World")) {
        // The very instances of the previous scene, not copies.
        if (Global::SaveCardList) {
            cards = *Global::SaveCardList;
            carried = true;
        }
        // The carried deck is handed over once; a later scene gets one only if
        // WhenArriveDestination saves it again.
        Global::SaveCardList.reset();
    }
    if (!carried) {
        if (auto* preset = quill::Resources::Load<DeckCard>("Deck/InitCardGroup/" + sceneName))
            cards = GetNewCard(preset->deck, true);
    }
    DrawDeckPile = cards;
    HandPile.clear();
    DiscardPile.clear();
    TempList.clear();
    // A new list over the same instances, taken before the shuffle so that the deck list keeps the
    // deck's own order.
    oriDrawDeckPile = std::make_shared<CardList>(DrawDeckPile);
    Reshuffle();
}

// Moves randomly picked cards one by one out of TempList until it is empty. TempList also backs
// the offers returned by GetRandomCard and GetCanUpgrade, so a shuffle wipes any offer still held
// by reference.
void CardManager::Reshuffle() {
    TempList = DrawDeckPile;
    DrawDeckPile.clear();
    while (!TempList.empty()) {
        int i = quill::Random::Range(0, static_cast<int>(TempList.size()));
        DrawDeckPile.push_back(TempList[i]);
        TempList.erase(TempList.begin() + i);
    }
    TempList.clear();
}

void CardManager::ReshuffleDiscardPile() {
    DrawDeckPile.insert(DrawDeckPile.end(), DiscardPile.begin(), DiscardPile.end());
    DiscardPile.clear();
    Reshuffle();
}

// Only finds the card; the caller has to take it out of the draw pile. Card ids are text, hence
// the conversion.
CardPtr CardManager::SearchCardFormDraw(int id) {
    const std::string text = std::to_string(id);
    for (const CardPtr& c : DrawDeckPile)
        if (c && c->id == text) return c;
    return nullptr;
}

// Takes the top card, shuffling the discard pile back in first if the draw pile is empty. With a
// full hand the card still leaves the draw pile, but lands on the discard pile.
void CardManager::DrawCard() {
    if (DrawDeckPile.empty()) {
        if (DiscardPile.empty()) {
            Debuger::Log("无牌可抽");
            return;
        }
        ReshuffleDiscardPile();
    }
    CardPtr card = DrawDeckPile.front();
    DrawDeckPile.erase(DrawDeckPile.begin());
    if (!card) return;
    if (HandPileIsFull()) DiscardPile.push_back(card);  // torn
    else HandPile.push_back(card);
}

void CardManager::DrawCard(const CardPtr& theCard) { HandPile.push_back(theCard); }

bool CardManager::HandPileIsFull() const {
    // Cards in slots still count against the hand: with a limit of 10, 7 in hand and 3 in slots is
    // full.
    return static_cast<int>(HandPile.size()) + AllSlotCardCount() >= handLimit;
}

void CardManager::Discard(const CardPtr& theCard) { DiscardPile.push_back(theCard); }

void CardManager::GetInitHandCard() {
    if (NameContains(quill::SceneManager::ActiveSceneName(), "Guide")) {
        for (int id : initCardID) {
            CardPtr card = SearchCardFormDraw(id);
            if (!card) continue;
            // The card must leave the draw pile before it joins the hand, or the same instance
            // could be drawn again.
            RemoveOne(DrawDeckPile, card.get());
            DrawCard(card);
        }
    }
    // A full hand ends the deal too: with an opening hand above the hand limit, every further
    // draw would be torn onto the discard pile and shuffled back, for ever.
    while (static_cast<int>(HandPile.size()) < initCardCount && !(DrawDeckPile.empty() && DiscardPile.empty()) &&
           !HandPileIsFull())
        DrawCard();
}

void CardManager::OnTurnEnter(int turnIndex, int& currDrawCardCount, int& currTearCardCount) {
    currDrawCardCount = 0;
    currTearCardCount = 0;
    // With currBeginTurn 1, turns 1 and 2 draw nothing and turn 3 is the first to draw.
    if (turnIndex - currBeginTurn >= 2) DrawWhenTurn(currDrawCardCount, currTearCardCount);
    currMana = HeroMana() + currTotalUseMana();
}

void CardManager::DrawWhenTurn(int& currDrawCount, int& currTearCount) {
    // Room is measured before drawing, since each draw changes the hand. With a limit of 10, 8
    // cards held and drawCount 3, room is 2: two cards are reported drawn and one torn.
    const int room = handLimit - static_cast<int>(HandPile.size()) - AllSlotCardCount();
    for (int i = 0; i < drawCount; ++i) DrawCard();
    if (room < drawCount) {
        currDrawCount = room;
        currTearCount = drawCount - room;
    } else {
        currDrawCount = drawCount;
        currTearCount = 0;
    }
}

void CardManager::HandCardOperationWhenRoundEnd() {
    // Collected first because DestroyCard erases from HandPile, which would invalidate a loop
    // running over it.
    CardList ghosts;
    for (const CardPtr& c : HandPile)
        if (c && c->IsGhost) ghosts.push_back(c);
    for (const CardPtr& c : ghosts) DestroyCard(c);
}

void CardManager::WhenArriveDestination() {
    // The saved deck shares this list rather than copying it, so the ghost and temporary cards
    // destroyed below vanish from it too.
    Global::SaveCardList = oriDrawDeckPile;
    CardList leaving;
    for (const CardPtr& c : HandPile)
        if (c && (c->IsGhost || c->isTemp)) leaving.push_back(c);
    for (const CardPtr& c : leaving) DestroyCard(c);
}

void CardManager::AddCardCopyToDiscardPileWhenItem(Card* theCard) {
    if (!theCard) return;
    CardPtr card = GetNewCard(theCard, true);
    // The same instance goes into both lists; removal by instance relies on that.
    oriDrawDeckPile->push_back(card);
    DiscardPile.push_back(card);
}

void CardManager::AddCardToHandWhenTwinSpell(const CardPtr& theCard) { HandPile.push_back(theCard); }

void CardManager::AddCardToDiscardPileWhenStateHoldComeBack(const CardPtr& theCard) {
    if (!theCard || theCard->IsDestroyed()) return;
    // Several states may hold the same card (one cast-state action over several targets); it
    // comes back once.
    if (Contains(DrawDeckPile, theCard.get()) || Contains(HandPile, theCard.get()) ||
        Contains(DiscardPile, theCard.get()))
        return;
    for (const CardList& slot : opeartionSlots)
        if (Contains(slot, theCard.get())) return;
    DiscardPile.push_back(theCard);
}

void CardManager::DestroyTempCard(const CardPtr& theCard) { DestroyCard(theCard); }

// Takes the card off the deck list only; piles and slots keep it. DiscardOperationSlot later reads
// that absence as a sign that the card was laid.
void CardManager::AbandonCard(const CardPtr& theCard) {
    if (theCard) RemoveAll(*oriDrawDeckPile, theCard.get());
}

void CardManager::DestroyCard(const CardPtr& theCard) {
    if (!theCard) return;
    CardPtr keep = theCard;  // the caller's reference may sit in one of the lists below
    RemoveAll(*oriDrawDeckPile, keep.get());
    RemoveAll(DrawDeckPile, keep.get());
    RemoveAll(HandPile, keep.get());
    RemoveAll(DiscardPile, keep.get());
    for (CardList& slot : opeartionSlots) RemoveAll(slot, keep.get());
    keep->twinCopy.reset();
    // Others may still hold the pointer, for example a state. The mark lets
    // AddCardToDiscardPileWhenStateHoldComeBack turn such a card away.
    keep->destroyed_ = true;
}

CardPtr CardManager::GetNewCard(Card* oriCard, bool autoReset) {
    if (!oriCard) return nullptr;
    CardPtr card = Card::NewCard(*oriCard);
    if (autoReset) oriCard->copy = 0;
    return card;
}

CardList CardManager::GetNewCard(const std::vector<Card*>& oriCards, bool autoReset) {
    CardList out;
    for (Card* tpl : oriCards) {
        if (!tpl) continue;
        out.push_back(Card::NewCard(*tpl));
        // The counter on the template rises after each copy: starting from 0, a template listed
        // three times is copied while it reads 0, 1 and 2. Null entries are skipped.
        ++tpl->copy;
    }
    if (autoReset)
        for (Card* tpl : oriCards)
            if (tpl) tpl->copy = 0;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Operation slots and mana

void CardManager::InitOperationSlot() {
    // Both vectors get the same length, so an index checked against one is valid for the other;
    // RefreshSlotView indexes both without a check.
    opeartionSlots.assign(static_cast<size_t>(operationSlotCount), CardList{});
    expHexDir.assign(static_cast<size_t>(operationSlotCount), HexDir::None);
}

int CardManager::AllSlotCardCount() const {
    int n = 0;
    for (const CardList& slot : opeartionSlots) n += static_cast<int>(slot.size());
    return n;
}

void CardManager::RefreshSlotView(int index) {
    if (relays.UpdateOperationSlotUI)
        relays.UpdateOperationSlotUI(index, opeartionSlots[index], currMana, expHexDir[index]);
}

void CardManager::AddCardToSlot(int index, int cardIndex, bool resetDir) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(HandPile.size())) return;
    AddCardToSlot(index, CardPtr(HandPile[cardIndex]), resetDir);
}

void CardManager::AddCardToSlot(int index, const CardPtr& theCard, bool /*resetDir*/) {
    if (!theCard || index < 0 || index >= static_cast<int>(opeartionSlots.size())) return;
    // The reference may point at an entry of HandPile, which is erased below; the local copy keeps
    // the card valid.
    CardPtr card = theCard;
    CardList& slot = opeartionSlots[index];
    slot.push_back(card);
    RemoveOne(HandPile, card.get());
    // CostTop is a signed change, so a negative one spends mana. Every card after the first in a
    // slot takes 1 more: adding a card of -2 to an occupied slot lowers currMana by 3.
    currMana += card->CostTop;
    if (slot.size() > 1) currMana -= 1;
    RefreshSlotView(index);
    // The twin goes to the hand without a limit check and stays off the deck list. The link in
    // twinCopy is what lets RemoveCardFormSlot take it back.
    if (card->twinspell && card->twinCard) {
        CardPtr twin = GetNewCard(card->twinCard, true);
        AddCardToHandWhenTwinSpell(twin);
        card->twinCopy = twin;
        if (relays.UpdateHandPile) relays.UpdateHandPile();
    }
    if (onAddCardToSlot) onAddCardToSlot(ParamList{card->name});
}

void CardManager::RemoveCardFormSlot(int index, int cardIndex) {
    if (index < 0 || index >= static_cast<int>(opeartionSlots.size())) return;
    const CardList& slot = opeartionSlots[index];
    if (cardIndex < 0 || cardIndex >= static_cast<int>(slot.size())) return;
    RemoveCardFormSlot(index, CardPtr(slot[cardIndex]));
}

void CardManager::RemoveCardFormSlot(int index, const CardPtr& theCard) {
    if (!theCard || index < 0 || index >= static_cast<int>(opeartionSlots.size())) return;
    CardPtr card = theCard;
    CardList& slot = opeartionSlots[index];
    // A card that is not in the slot would otherwise be refunded and handed out a second time.
    if (!Contains(slot, card.get())) return;
    // Undoes the charge of AddCardToSlot, so the size must be read before the card is erased.
    // Taking a card of -2 out of a slot of two gives back 1 + 2 = 3.
    if (slot.size() > 1) currMana += 1;
    currMana -= card->CostTop;
    RemoveOne(slot, card.get());
    HandPile.push_back(card);
    RefreshSlotView(index);
    // Taking the original back also withdraws its twin, whether that is in the hand or already in
    // a slot. A slotted twin is refunded here first, because DestroyCard removes cards without
    // touching mana.
    if (card->twinspell && card->twinCopy) {
        CardPtr twin = card->twinCopy;
        if (RemoveOne(HandPile, twin.get()) && relays.UpdateHandPile) relays.UpdateHandPile();
        for (int i = 0; i < static_cast<int>(opeartionSlots.size()); ++i) {
            CardList& other = opeartionSlots[i];
            if (!Contains(other, twin.get())) continue;
            if (other.size() > 1) currMana += 1;
            currMana -= twin->CostTop;
            RemoveOne(other, twin.get());
            RefreshSlotView(i);
        }
        DestroyCard(twin);
        card->twinCopy.reset();
    }
}

void CardManager::RemoveAllCard() {
    for (size_t i = 0; i < opeartionSlots.size(); ++i) {
        opeartionSlots[i].clear();
        expHexDir[i] = HexDir::None;
    }
    // With the slots empty nothing is spent, so the hero's mana is the whole sum. It is set before
    // the refresh so that each view shows the final value.
    currMana = HeroMana();
    for (int i = static_cast<int>(opeartionSlots.size()) - 1; i >= 0; --i) RefreshSlotView(i);
}

void CardManager::SetSlotDir(int slotIndex, HexDir theDir) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(expHexDir.size())) return;
    expHexDir[slotIndex] = theDir;
    if (relays.UpdateSlotDir) relays.UpdateSlotDir(slotIndex, theDir);
}

// The signed total to add to the hero's mana: a slot with cards of -1 and -2 gives -3 - 1 = -4.
// Entries are used without a null check, as AddCardToSlot refuses null cards.
int CardManager::currTotalUseMana() const {
    int total = 0;
    for (const CardList& slot : opeartionSlots) {
        for (const CardPtr& c : slot) total += c->CostTop;
        if (slot.size() > 1) total -= static_cast<int>(slot.size()) - 1;
    }
    return total;
}

bool CardManager::IsValidOperationSlots() const { return currMana >= 0; }

void CardManager::DiscardOperationSlot() {
    for (size_t i = 0; i < opeartionSlots.size(); ++i) {
        const CardList cards = opeartionSlots[i];  // destroying a card edits the slot
        for (const CardPtr& card : cards) {
            // Once the plan is over, the twin is a card of its own and no longer follows the
            // original.
            if (card->twinspell && card->twinCopy) card->twinCopy.reset();
            // A dropping card left the deck list when it was laid on the board; one whose drop
            // never happened is still in it and is discarded like any other card.
            const bool laid = card->isAbandon && !Contains(*oriDrawDeckPile, card.get());
            // The temporary check comes first, so such a card is destroyed even if laid or held. A
            // card held by a state joins no pile here; it returns through
            // AddCardToDiscardPileWhenStateHoldComeBack.
            if (card->isTemp) DestroyTempCard(card);
            else if (!laid && !card->stateHold) Discard(card);
        }
        opeartionSlots[i].clear();
        expHexDir[i] = HexDir::None;
    }
    for (int i = static_cast<int>(opeartionSlots.size()) - 1; i >= 0; --i) RefreshSlotView(i);
    if (relays.UpdataDiscardPile) relays.UpdataDiscardPile();
}

// Lets the values 1 to 6 and Hold through unchanged and turns everything else into None.
HexDir CardManager::GetExpDir(HexDir theDir) {
    int v = static_cast<int>(theDir);
    if ((v >= 1 && v <= 6) || theDir == HexDir::Hold) return theDir;
    return HexDir::None;
}
