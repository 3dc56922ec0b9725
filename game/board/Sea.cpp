/*
 * Treats entering and crossing alike: the splash plays, the unit is told its cell, and the
 * callback goes to WaitHalfSec.
 */
#include "game/board/Sea.h"

#include "game/units/IUnit.h"

bool Sea::CanStayIn(MoveType useMoveType) {
    return useMoveType == MoveType::Fly || useMoveType == MoveType::Through;
}

int Sea::ResponseType(MoveType useMoveType) { return useMoveType == MoveType::Walk ? -3 : 0; }

void Sea::OnEnter(IUnit* unit, FunctionParams finishCallBack) {
    if (unit) {
        PlayReaction("Splash");
        unit->InSea(GetStandHex());
    }
    // Reached without a unit too, so the caller's step still goes on.
    WaitHalfSec(std::move(finishCallBack));
}

void Sea::OnPass(IUnit* unit, FunctionParams finishCallBack) { OnEnter(unit, std::move(finishCallBack)); }
