#pragma once
// A unit that covers three mutually adjacent cells: a head cell and two body cells behind it.
// It is told about cells and waits for them like a one-cell unit, but every notification goes
// to all three cells and waits for all three; a step needs room for the whole body; turning
// re-labels which of its cells is the head; it is never pushed; sea kills it only when two of
// its cells are sea at once; and dying does not end its states.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/actions/ActionMethod.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/Enums.h"
#include "game/units/BoardUnit.h"

class GiantUnit : public BoardUnit {
public:
    static constexpr int CellCount = 3;

    /// How the body lies for one facing: the directions from the head to the two body cells and
    /// the rotations of the body and the outline.
    struct BodyLayout {
        std::array<HexDir, 2> body{HexDir::None, HexDir::None};
        quill::Quaternion bodyRotation;
        quill::Quaternion outlineRotation;
    };
    /// False for a facing outside the six directions or a head type other than Left and Right.
    static bool LayoutFor(HexDir headType, HexDir facing, BodyLayout& out);
    /// Which of the three facing groups of `headType` holds `facing`: 0, 1, 2, or -1.
    static int FacingGroup(HexDir headType, HexDir facing);
    /// The side of the triangle that strikes for a facing: a Right head strikes LeftUp, LeftDown
    /// or Right, a Left head Left, RightUp or RightDown; None for anything else.
    static HexDir AttackSide(HexDir faceDir, HexDir headType);

    // trackList holds head cells.
    /// Head first, then the body cells in the order of bodyHexArray; empty while between cells.
    std::array<quill::Ref<BaseHex>, CellCount> standHexArray;
    HexDir rotationType = HexDir::None;  // the current facing
    HexDir HeadType = HexDir::Right;     // Left or Right, fixed at creation
    std::array<HexDir, CellCount - 1> bodyHexArray{HexDir::None, HexDir::None};
    bool completed1 = false;
    bool completed2 = false;
    bool completed3 = false;
    int inSeaCount = 0;  // sea cells met at the current stop

    /// Places the giant on `standArray` (head first, then the body cells in the order of the
    /// body directions for `theRotationType`) and links it to its combat values.
    virtual void Init(HexDir theMainHexType, const HexList& standArray, HexDir theRotationType);
    /// Turns in place: the same three cells, another of them the head.
    virtual void SetRotation(HexDir theDir);
    BaseHex* HeadHex() const { return standHexArray[0].Get(); }
    /// The three cells as a list (empty entries stay null).
    HexList GetStandHexArray() const;
    /// The cells a body with its head on `theBase` covers; null where the board ends.
    std::array<BaseHex*, CellCount> GetTempStandeBase(BaseHex* theBase) const;
    /// The centre of a body with its head on `toBase` (the head's own position when the body
    /// does not fit there).
    quill::Vector3 GetStandePosition(BaseHex* toBase) const;

    // IUnit.
    /// A giant is never moved by a push: the push is over at once.
    void TakePush(quill::GameObject* attacker, IUnit* casterUnit, int power, HexDir targetDir,
                  FunctionParams finalCallBack) override;
    /// Drowns only when this is the second sea cell of the current stop.
    void InSea(BaseHex* hex) override;
    void DestroyUnit() override;
    BaseHex* GetStandHex() override { return HeadHex(); }
    void SetStandHex(BaseHex*) override {}
    void LeaveStandHex() override {}

    // Movement over head cells.
    /// The next head cell, or null where the head or the body would not fit.
    BaseHex* GetOneStep(HexDir dir, BaseHex* ori, MoveType useMoveType) override;
    /// The body cells around a head on `next` exist, are free of other units and let `theMoveType` pass.
    bool BodyCanPass(BaseHex* next, MoveType theMoveType);
    quill::Vector3 TrackPosition(BaseHex* headCell) const override { return GetStandePosition(headCell); }

    // Cell notifications: all three cells are told, and the routine waits for all three.
    quill::Routine OnRoundBegin();
    quill::Routine OnEnterBase(BaseHex* headCell) override;
    quill::Routine OnPassBase(BaseHex* headCell) override;
    quill::Routine OnHold();
    quill::Routine OnLeaveBase() override;
    virtual void HoldCompleted1(const ParamList& list);
    virtual void HoldCompleted2(const ParamList& list);
    virtual void HoldCompleted3(const ParamList& list);
    bool WaitForCompleted() const { return completed1 && completed2 && completed3; }

    virtual void CreateOutline();
    /// Unlike a one-cell unit's, the states outlive the giant.
    void DeadCb(quill::GameObject* sender, quill::GameObject* attacker) override;

    const char* TypeName() const override { return "GiantUnit"; }

protected:
    /// Re-labels the three cells when `theDir` lies in another facing group.
    void SpinAround(HexDir theDir);

private:
    using CellOp = void (BaseHex::*)(IUnit*, FunctionParams);
    /// Tells each given cell with its own completion; a missing cell counts as done at once.
    void Notify(const std::array<BaseHex*, CellCount>& cells, CellOp op);
    std::array<BaseHex*, CellCount> Occupied() const;

    int notification_ = 0;  // which notification the three flags belong to
};
