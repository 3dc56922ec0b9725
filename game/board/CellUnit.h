#pragma once
// The unit registered on a cell. Who it is (identity, presence) stays readable after the unit's
// object is gone, but the unit itself is handed out only while it still exists, so nothing
// calls into a destroyed unit.
#include "engine/core/Object.h"

class IUnit;

class CellUnit {
public:
    CellUnit() = default;
    CellUnit(IUnit* unit) { Set(unit); }  // NOLINT: assigned like the pointer it holds
    CellUnit& operator=(IUnit* unit) {
        Set(unit);
        return *this;
    }
    CellUnit& operator=(std::nullptr_t) {
        Set(nullptr);
        return *this;
    }

    /// The unit while it exists, else null.
    IUnit* Get() const { return watched_ && !watch_ ? nullptr : unit_; }
    IUnit* operator->() const { return Get(); }
    /// The registered unit, destroyed or not; compare it, never call it.
    const IUnit* Registered() const { return unit_; }
    /// A unit is registered (it may since have been destroyed).
    bool HasUnit() const { return unit_ != nullptr; }
    bool Exists() const { return Get() != nullptr; }
    bool Is(const IUnit* unit) const { return unit_ == unit; }

private:
    void Set(IUnit* unit);
    IUnit* unit_ = nullptr;
    quill::Ref<quill::Object> watch_;  // the unit's component, when it is one
    bool watched_ = false;
};
