/*
 * Finds a cell's occupant, giving null for a null cell.
 */
#include "game/units/StateAction.h"

#include "game/board/BaseHex.h"

IUnit* StateAction::UnitOn(BaseHex* cell) { return cell ? cell->UnitIn.Get() : nullptr; }
