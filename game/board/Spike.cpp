/*
 * Sends round begin, entering and crossing through Hurt, which damages the unit and then completes
 * the step.
 */
#include "game/board/Spike.h"

#include "game/units/IUnit.h"

// Dangerous for a walker, yet short of the -3 that forbids the cell.
int Spike::ResponseType(MoveType useMoveType) { return useMoveType == MoveType::Walk ? -2 : 0; }

void Spike::Hurt(IUnit* unit, const FunctionParams& finishCallBack) {
    // Through the unit's own damage handling, so its states and death rules apply.
    if (unit) {
        PlayReaction("Hit");
        unit->TakeDamage(nullptr, nullptr, Damage, HexDir::None, ZoneType::None);
    }
    // Outside the check, so a null unit still completes the step.
    Complete(finishCallBack);
}

void Spike::OnRoundBegin(IUnit* unit, FunctionParams finishCallBack) { Hurt(unit, finishCallBack); }
void Spike::OnEnter(IUnit* unit, FunctionParams finishCallBack) { Hurt(unit, finishCallBack); }
void Spike::OnPass(IUnit* unit, FunctionParams finishCallBack) { Hurt(unit, finishCallBack); }
