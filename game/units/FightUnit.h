#pragma once
// The behaviour shared by every unit that stands on one cell: the hero and the ordinary
// enemies. Moves step by step along a track, is pushed (with collisions and falls off the
// board), tells the cells it meets and waits for them, and ends its states when it dies.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/actions/ActionMethod.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"
#include "game/units/BoardUnit.h"

class FightUnit : public BoardUnit {
public:
    /// Key of the defense presentation in the show cache.
    static constexpr int DefShowKey = 99099;

    quill::Ref<BaseHex> standHex;
    bool completed = false;  // completion of the current cell notification

    virtual void Init();
    virtual void OnEnterTurn(int TurnIndex, int actionIndex);
    /// The facing of a direction; anything but a side faces Up.
    static quill::Quaternion GetRotation(HexDir dir);
    /// Turns the body to face `dir`.
    virtual void TurnTo(HexDir dir);

    void TakePush(quill::GameObject* attacker, IUnit* casterUnit, int power, HexDir targetDir,
                  FunctionParams finalCallBack) override;

    // Board and presence.
    virtual void UnitEnterBase(BaseHex* theBase, FunctionParams callBack);
    BaseHex* GetStandHex() override;
    void SetStandHex(BaseHex* hex) override;
    void LeaveStandHex() override;
    void InSea(BaseHex* hex) override;
    void DestroyUnit() override;

    // Movement.
    /// The next cell of a move, or null where the move must stop (edge, unit, impassable surface).
    BaseHex* GetOneStep(HexDir dir, BaseHex* ori, MoveType useMoveType) override;
    quill::Vector3 TrackPosition(BaseHex* cell) const override;
    /// Walks up to `step` cells (at least 1) and returns the last one reached.
    BaseHex* GetMoveTargetBase(int step, HexDir dir, BaseHex* ori, bool checkUnwalkable);

    // Being pushed.
    virtual void TakePushPower(HexDir dir, int power, FunctionParams finalCallBack);
    PushPowerResultType CalculatePushTrack(int power, HexDir dir);
    BaseHex* GetOnePower(BaseHex* ori, HexDir dir, PushPowerResultType& resultType);
    /// `finalCallBack` runs exactly once, at whichever end the push reaches.
    virtual quill::Routine ImplementPush(PushPowerResultType type, HexDir dir, int power,
                                         FunctionParams finalCallBack);
    /// Replays the current track like a move, without running.
    virtual quill::Routine ImplementPush();

    // Cell notifications: each runs the cell's handler and waits until it has called back.
    quill::Routine OnRoundBegin();
    quill::Routine OnEnterBase(BaseHex* cell) override;
    quill::Routine OnPassBase(BaseHex* cell) override;
    quill::Routine OnHold();
    quill::Routine OnLeaveBase() override;
    virtual void HoldCompleted(const ParamList& list);
    virtual bool WaitForCompleted();

    virtual void CreateOutline();
    void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) override;

    const char* TypeName() const override { return "FightUnit"; }

protected:
    /// The completion callback of the notification about to start.
    FunctionParams BeginNotification();

private:
    int notification_ = 0;  // which notification the completion flag belongs to
};
