#pragma once
// Whether the player is planning: from the moment the player's round has begun (the cards are
// dealt) until the hero starts acting. The round state alone reads PlayerBegin a while before
// the cards are dealt, and a press on the action button then hands the hero empty slots.
namespace PlanningPhase {

/// Starts following the battles loaded from now on (once per process; safe to call again).
void Watch();
/// True while the loaded battle is in its planning phase (false before Watch).
bool Active();

}  // namespace PlanningPhase
