#pragma once
// The game's shared enumerations. The numeric values are stored as integers in content and
// scenes, and several rules test ranges of them (1..6 are the board directions), so the
// values and gaps are fixed.
#include <cstdint>
#include <string>

enum class HexDir : int32_t {
    None = 0,
    LeftUp = 1,
    Up = 2,
    LeftDown = 3,
    RightDown = 4,
    RightUp = 5,
    Down = 6,
    TriUp = 11,
    TriDown = 12,
    Full = 13,
    X = 14,
    XY = 15,
    Y = 16,
    Hold = 17,
    Left = 18,
    Right = 19,
};

enum class RoundType : int32_t {
    Ready = 0,
    PlayerBegin = 1,
    EnemyRound = 2,
    Finish = 3,
    ReGame = 4,
};

enum class BaseType : uint8_t {
    None = 0,
    DeadArea = 1,
    BaseNormal = 2,
    BaseUnwalkable = 3,
    BaseEffect = 4,
    BaseOrder = 5,
};

enum class ObjType : uint8_t {
    None = 0,
    ObsConstant = 1,
    ObsTemp = 2,
    Player = 3,
    Enemy = 4,
    Ally = 5,
};

enum class BaseTintage : int32_t {
    None = 0,
    EnemyAttack = 1,
    EnemyRoute = 2,
    EnemySkill = 3,
    PlayerDemonstrate = 4,
};

enum class BuildingType : int32_t {
    Destination = 0,
    Treasure = 1,
    Fair = 2,
    Smithy = 3,
};

enum class BaseOutline : int32_t {
    None = 0,
    Ally = 1,
};

enum class ActionType : int32_t {
    Melee = 1001,
    Shoot = 2001,
    Heal = 3001,
    Defense = 4001,
    Move = 5001,
    Idle = 6001,
    Push = 7001,
    CastState = 8001,
    PickUp = 9001,
};

enum class StateTimePoint : int32_t {
    None = 0,
    OnTurnBegin = 1,
    OnStateOver = 2,
    OnRoundBegin = 3,
    OnRoundEnd = 4,
    OnAtkBefore = 5,
    OnAtkAfter = 6,
    OnHealBefore = 7,
    OnHealAfter = 8,
    OnTakeDamageBefore = 11,
    OnTakeDamageAfter = 12,
    OnDeadBefore = 13,
    OnDeadAfter = 14,
    OnSomeOneDead = 15,
    OnReadyToMove = 16,
    OnMoveBefore = 17,
    OnMoveAfter = 18,
};

enum class StateType : int32_t {
    ValueState = 0,
    ActionSelf = 1,
    ActionStandBase = 2,
    ActionBetweenBase = 3,
    ActionAroundBase = 4,
};

enum class StateValueChangeType : int32_t {
    Attack = 0,
};

enum class DurationType : int32_t {
    Turn = 0,
    Count = 1,
};

enum class MoveType : int32_t {
    Walk = 0,
    Fly = 1,
    Jump = 2,
    Through = 3,
};

enum class ZoneType : int32_t {
    None = 0,
    Single = 1,
    Sweep = 2,
    Impale = 3,
    Radiate = 4,
    Flank = 5,
    Line = 6,
    Circle = 7,
    Annulus = 8,
    Self = 9,
    Forward = 10,
    Backward = 11,
    Trapezoid = 12,
    Semicircle = 13,
    SolidCircle = 14,
};

enum class AttackSearchType : int32_t {
    None = 0,
    Melee = 1,
    Shoot = 2,
    Garrison = 3,
};

enum class GroupFormation : int32_t {
    Normal = 0,
    Hex = 1,
    Disperse = 2,
};

enum class PushPowerResultType : int32_t {
    None = 0,
    Normal = 1,
    RunInto = 2,
    Wipe = 3,
};

enum class MsgName : int32_t {
    RegisterSurface = 0,
    TriggerEnemy = 1,
    TriggerWhenHit = 2,
};

enum class TrackToken : int32_t {
    LevelStart = 0,
    LevelEnd = 1,
    LevelFail = 2,
};

enum class UMTrackToken : int32_t {
    UseTreasure = 0,
    UseFair = 1,
    UseSmithy = 2,
    LoseGoWhere = 3,
};

/// Text form of a value, as logs write it: the member name, or the number for a value the
/// enumeration does not name (a content file may hold any integer).
std::string ToString(HexDir v);
std::string ToString(RoundType v);
std::string ToString(ActionType v);
std::string ToString(ZoneType v);
std::string ToString(StateTimePoint v);
std::string ToString(MsgName v);
std::string ToString(BuildingType v);
