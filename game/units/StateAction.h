#pragma once
// The body of a state: what it does when cast, when it ends and when it acts. The base does
// nothing; the state bodies override what they need.
#include "engine/assets/Asset.h"

class BaseHex;
class IUnit;

class StateAction : public quill::Asset {
public:
    virtual void ValueChangeWhenStateCast(IUnit* /*unit*/, float /*valueChange*/) {}
    virtual void ValueChangeWhenStateOver(IUnit* /*unit*/, float /*valueChange*/) {}
    // Forms with changeable values; no body uses them yet.
    virtual void ValueChangeWhenStateOver(IUnit* /*unit*/, float /*valueChange*/, float& /*value1*/) {}
    virtual void ValueChangeWhenStateOver(IUnit* /*unit*/, float /*valueChange*/, float& /*value1*/,
                                          float& /*value2*/) {}
    virtual void ActionSelf(IUnit* /*unit*/, float /*value1*/, float /*value2*/, float& /*result1*/,
                            float& /*result2*/) {}
    virtual void ActionStandBase(BaseHex* /*standBase*/, float /*value1*/, float /*value2*/, float& /*result1*/,
                                 float& /*result2*/) {}
    virtual void ActionBetween(BaseHex* /*holder*/, BaseHex* /*other*/, float /*value1*/, float /*value2*/,
                               float& /*result1*/, float& /*result2*/) {}
    virtual void ActionAround(BaseHex* /*holder*/, float /*value1*/, float /*value2*/, int /*distance*/,
                              float& /*result1*/, float& /*result2*/) {}

    /// The unit standing on `cell`, if the cell exists and has one that still exists.
    static IUnit* UnitOn(BaseHex* cell);

    const char* TypeName() const override { return "StateAction"; }
    bool Deserialize(const quill::ContentReader&) override { return true; }
};
