/*
 * Halves result1 in place, so 5 becomes 2 and 1 becomes 0.
 */
#include "game/units/MoveSpeedReduce.h"

#include <cmath>

#include "game/board/BaseHex.h"
#include "game/units/Combat.h"
#include "game/units/IUnit.h"
#include "game/units/StateAction.h"

void MoveSpeedReduce::ActionSelf(IUnit*, float, float, float& result1, float&) {
    result1 = std::floor(result1 * 0.5f);
}
