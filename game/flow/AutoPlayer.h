#pragma once
// A plain planner for battles that play themselves (soak runs, demos, trying out a stage): at the
// planning phase it fills the two operation slots with what a careful beginner would play, using
// the cards in hand and what the board shows.
//
// It weighs every way of filling the slots (one or two cards per slot, any facing) on a copy of
// the hero's surroundings: damage dealt and kills, steps gained towards the goal, enemies left
// next to the hero, the cells the enemies' shown plans strike (each attack's own shape from where
// its moves take it), spikes and sea. The goal is an enemy while
// the mission still wants kills (a rat, or its dropped gold, while it wants gold) and the
// destination once the mission is done. Chests are worth a detour, fairs and smithies when the
// gold pays for something there; on their panels it takes the best card offered, buys the best
// card it can pay for and has a weak one removed, and upgrades the best card it can.
class GameBridge;
class GameUI;

class AutoPlayer {
public:
    AutoPlayer() = delete;
    /// Fills the slots for this planning phase; leaves them empty when nothing helps.
    static void PlanTurn(GameBridge& bridge);
    /// Makes its choices on the building panel that is open, then closes it.
    static void UseBuildPanel(GameBridge& bridge, GameUI& ui);
};
