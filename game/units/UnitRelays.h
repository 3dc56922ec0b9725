#pragma once
// What units, states and action methods ask of the rest of the battle: the round loop's relays
// to the state registry, the unit manager, the deck and the interface. The round loop fills
// them in at battle start; a relay left empty is skipped (a test sets only what it watches).
#include <functional>
#include <memory>

#include "game/foundations/Enums.h"

class BaseHex;
class Card;
class IUnit;

class UnitRelays {
public:
    UnitRelays() = delete;

    // State registry (the unit manager's, through the round loop).
    static inline std::function<void(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase, float& value1,
                                     float& value2)>
        ImplementStateWhenTimepOint;
    static inline std::function<void(StateTimePoint point, IUnit* theUnit)> ReduceTriggerWhenTimepOint;
    static inline std::function<void(StateTimePoint point, IUnit* holder)> TimePointStateRegister;
    static inline std::function<void(StateTimePoint point, IUnit* holder)> ReduceStateRegister;
    static inline std::function<void(IUnit* holder)> TimePointStateUnRegister;
    static inline std::function<void(IUnit* holder)> ReduceStateUnRegister;

    // Unit manager.
    static inline std::function<void(IUnit* deadUnit)> SignDeadUnit;
    static inline std::function<void()> Liquidation;

    // Deck and interface.
    static inline std::function<void(int count, int type)> UpdateGoldCount;
    static inline std::function<void(const std::shared_ptr<Card>& card, BaseHex* cell)> AbandonCardToBase;
    static inline std::function<void(const std::shared_ptr<Card>& card)> StateHoldCardToDeck;
    static inline std::function<void(const Card* card)> AddCardCopyToDiscardPileWhenItem;

    /// Fires a time point and then counts down its reduce triggers, as every firing place does.
    static void FireTimePoint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase, float& value1,
                              float& value2);
    static void FireTimePoint(StateTimePoint point, IUnit* theUnit, BaseHex* targetBase = nullptr);
    /// Empties every relay (a scene's relays must not outlive it).
    static void Clear();
};
