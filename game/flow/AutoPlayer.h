#pragma once
// A plain planner for battles that play themselves (soak runs, demos, trying out a stage): at the
// planning phase it fills the two operation slots with what a careful beginner would play, using
// the cards in hand and what the board shows.
//
// It weighs every way of filling the slots (one or two cards per slot, any facing) on a copy of
// the hero's surroundings: damage dealt and kills, steps gained towards the goal, enemies left
// next to the hero, cells an enemy plan already marks, spikes and sea. The goal is an enemy while
// the mission still wants kills (a rat, or its dropped gold, while it wants gold) and the
// destination once the mission is done. It does not read enemy intentions beyond the marked
// cells, and it never opens a building panel: a stop on a building ends at once without one.
class GameBridge;

class AutoPlayer {
public:
    AutoPlayer() = delete;
    /// Fills the slots for this planning phase; leaves them empty when nothing helps.
    static void PlanTurn(GameBridge& bridge);
};
