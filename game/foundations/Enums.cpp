/*
 * Turns enumeration values into the text used for logging. Overload resolution on the argument's
 * type picks the switch, each case returns a literal, and a value that matches no case drops out
 * of the switch to one shared helper that prints its number. The literals are written by hand, so
 * renaming or adding a member in the header needs the matching edit here. Nothing is stored
 * between calls, so they can come in any order.
 */
#include "game/foundations/Enums.h"

namespace {
// A scoped enumeration does not convert to an integer by itself, so the cast is required; long
// long holds every int32_t value, negative ones included.
template <class E>
std::string Number(E v) { return std::to_string(static_cast<long long>(v)); }
}  // namespace

// There is no default label, which lets compilers that check enum switches warn when a new member
// has no case.
std::string ToString(HexDir v) {
    switch (v) {
        case HexDir::None: return "None";
        case HexDir::LeftUp: return "LeftUp";
        case HexDir::Up: return "Up";
        case HexDir::LeftDown: return "LeftDown";
        case HexDir::RightDown: return "RightDown";
        case HexDir::RightUp: return "RightUp";
        case HexDir::Down: return "Down";
        case HexDir::TriUp: return "TriUp";
        case HexDir::TriDown: return "TriDown";
        case HexDir::Full: return "Full";
        case HexDir::X: return "X";
        case HexDir::XY: return "XY";
        case HexDir::Y: return "Y";
        case HexDir::Hold: return "Hold";
        case HexDir::Left: return "Left";
        case HexDir::Right: return "Right";
    }
    // Reached for the gap between Down (6) and TriUp (11), for example: a stored 8 comes out as
    // "8".
    return Number(v);
}

// Zero is a real member here, so a value-initialised RoundType reads "Ready" and not as something
// unset.
std::string ToString(RoundType v) {
    switch (v) {
        case RoundType::Ready: return "Ready";
        case RoundType::PlayerBegin: return "PlayerBegin";
        case RoundType::EnemyRound: return "EnemyRound";
        case RoundType::Finish: return "Finish";
        case RoundType::ReGame: return "ReGame";
    }
    return Number(v);
}

// No member is 0, so the default type of an EnemyIntentStruct prints as "0".
std::string ToString(ActionType v) {
    switch (v) {
        case ActionType::Melee: return "Melee";
        case ActionType::Shoot: return "Shoot";
        case ActionType::Heal: return "Heal";
        case ActionType::Defense: return "Defense";
        case ActionType::Move: return "Move";
        case ActionType::Idle: return "Idle";
        case ActionType::Push: return "Push";
        case ActionType::CastState: return "CastState";
        case ActionType::PickUp: return "PickUp";
    }
    return Number(v);
}

// The members run from 0 to 14 without gaps, so only a value outside that range, such as 15,
// reaches the numeric fallback.
std::string ToString(ZoneType v) {
    switch (v) {
        case ZoneType::None: return "None";
        case ZoneType::Single: return "Single";
        case ZoneType::Sweep: return "Sweep";
        case ZoneType::Impale: return "Impale";
        case ZoneType::Radiate: return "Radiate";
        case ZoneType::Flank: return "Flank";
        case ZoneType::Line: return "Line";
        case ZoneType::Circle: return "Circle";
        case ZoneType::Annulus: return "Annulus";
        case ZoneType::Self: return "Self";
        case ZoneType::Forward: return "Forward";
        case ZoneType::Backward: return "Backward";
        case ZoneType::Trapezoid: return "Trapezoid";
        case ZoneType::Semicircle: return "Semicircle";
        case ZoneType::SolidCircle: return "SolidCircle";
    }
    return Number(v);
}

// The numbering skips 9 and 10, between OnHealAfter (8) and OnTakeDamageBefore (11); those two
// print as digits.
std::string ToString(StateTimePoint v) {
    switch (v) {
        case StateTimePoint::None: return "None";
        case StateTimePoint::OnTurnBegin: return "OnTurnBegin";
        case StateTimePoint::OnStateOver: return "OnStateOver";
        case StateTimePoint::OnRoundBegin: return "OnRoundBegin";
        case StateTimePoint::OnRoundEnd: return "OnRoundEnd";
        case StateTimePoint::OnAtkBefore: return "OnAtkBefore";
        case StateTimePoint::OnAtkAfter: return "OnAtkAfter";
        case StateTimePoint::OnHealBefore: return "OnHealBefore";
        case StateTimePoint::OnHealAfter: return "OnHealAfter";
        case StateTimePoint::OnTakeDamageBefore: return "OnTakeDamageBefore";
        case StateTimePoint::OnTakeDamageAfter: return "OnTakeDamageAfter";
        case StateTimePoint::OnDeadBefore: return "OnDeadBefore";
        case StateTimePoint::OnDeadAfter: return "OnDeadAfter";
        case StateTimePoint::OnSomeOneDead: return "OnSomeOneDead";
        case StateTimePoint::OnReadyToMove: return "OnReadyToMove";
        case StateTimePoint::OnMoveBefore: return "OnMoveBefore";
        case StateTimePoint::OnMoveAfter: return "OnMoveAfter";
    }
    return Number(v);
}

// A value past TriggerWhenHit, such as 3, still gives readable text, "3", and not an empty string.
std::string ToString(MsgName v) {
    switch (v) {
        case MsgName::RegisterSurface: return "RegisterSurface";
        case MsgName::TriggerEnemy: return "TriggerEnemy";
        case MsgName::TriggerWhenHit: return "TriggerWhenHit";
    }
    return Number(v);
}

// As with RoundType, zero is a named member: a zeroed value reads "Destination".
std::string ToString(BuildingType v) {
    switch (v) {
        case BuildingType::Destination: return "Destination";
        case BuildingType::Treasure: return "Treasure";
        case BuildingType::Fair: return "Fair";
        case BuildingType::Smithy: return "Smithy";
    }
    return Number(v);
}
