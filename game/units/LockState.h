#pragma once
// A state that binds its caster to the unit that took it: it acts between the cells the two
// stand on now, wherever they have moved. Once either is gone the bond does nothing.
#include "engine/core/Object.h"
#include "game/units/StandardState.h"

class LockState : public StandardState {
public:
    /// The caster, while it exists.
    IUnit* Caster() const;
    /// The holder, while it exists.
    IUnit* Taker() const;

    void NewStandardState(const StandardState& oriState) override;
    void RegisterState(IUnit* caster, IUnit* holder) override;
    using StandardState::ActionThisState;
    /// Ignores both cells and never counts down.
    void ActionThisState(BaseHex* baseHex, BaseHex* baseHex2, float& changeValue1, float& changeValue2) override;

    const char* TypeName() const override { return "LockState"; }

protected:
    std::shared_ptr<StandardState> MakeEmpty() const override { return std::make_shared<LockState>(); }

private:
    // A unit that is a scene component is watched, so a destroyed one reads as gone.
    struct Watched {
        IUnit* unit = nullptr;
        quill::Ref<quill::Object> alive;
        bool watched = false;
        void Set(IUnit* u);
        IUnit* Get() const { return watched && !alive ? nullptr : unit; }
    };
    Watched theCaster;
    Watched theTaker;
};
