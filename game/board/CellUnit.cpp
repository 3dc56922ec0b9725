/*
 * Registers a unit and, if it is an engine object, watches its lifetime.
 */
#include "game/board/CellUnit.h"

#include "game/units/IUnit.h"

void CellUnit::Set(IUnit* unit) {
    unit_ = unit;
    auto* obj = dynamic_cast<quill::Object*>(unit);
    watch_.Reset(obj);
    watched_ = obj != nullptr;
}
