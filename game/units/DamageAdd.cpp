/*
 * Adds the state's first value onto the running result, leaving the second untouched.
 */
#include "game/units/DamageAdd.h"

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

void DamageAdd::ActionSelf(IUnit*, float value1, float, float& result1, float&) { result1 += value1; }
