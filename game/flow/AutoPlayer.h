#pragma once
// A plain planner for battles that play themselves (soak runs, demos, trying out a stage): at the
// planning phase it fills the two operation slots with what a careful beginner would play, using
// the cards in hand and what the board shows.
//
// It weighs every way of filling the slots (one or two cards per slot, any facing) on a copy of
// the hero's surroundings: damage dealt and kills, steps gained towards the goal, enemies left
// next to the hero, the cells the enemies' shown plans strike (each attack's own shape from where
// its moves take it, giants' wide shapes too; a shield stops only the blows from the sides it
// faces), spikes and sea. The goal is an enemy while the mission still wants kills (a rat, or its
// dropped gold, while it wants gold) and the destination once the mission is done. Health carries
// from stage to stage, so a hurt hero with heals in the deck first deals with the enemies still
// awake and heals up before it leaves (for a while; in the rest stage for long). Chests are worth a
// detour, fairs and smithies when the gold pays for something there; on their panels it takes the
// most useful card offered or buys the most useful one it can pay for, only when it is worth more
// than a punch (anything else just dilutes the deck), has the least useful one that is no heal
// removed, and upgrades a heal first, else the most useful card.
#include <memory>
#include <vector>

class Card;
class GameBridge;
class GameUI;

class AutoPlayer {
public:
    AutoPlayer() = delete;
    /// Fills the slots for this planning phase; leaves them empty when nothing helps.
    static void PlanTurn(GameBridge& bridge);
    /// Makes its choices on the building panel that is open, then closes it.
    static void UseBuildPanel(GameBridge& bridge, GameUI& ui);
    /// The card of an offer it would add to the deck for at most `gold`; null when none is worth it.
    static std::shared_ptr<Card> CardToAdd(const std::vector<std::shared_ptr<Card>>& offer, int gold);
};
