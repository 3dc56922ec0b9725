#pragma once
// One step of an enemy intention: what to do, over which shape, how far and how strong.
// A copy starts without a direction; the enemy fills it in when it plans its turn.
#include "game/foundations/Enums.h"

class ActionMethod;
class ActionShow;
class StandardState;

class Action {
public:
    Action() = default;
    Action(const Action& other)
        : actoinType(other.actoinType),
          zoneType(other.zoneType),
          value1(other.value1),
          value2(other.value2),
          Distance(other.Distance),
          method(other.method),
          acShow(other.acShow),
          state(other.state) {}
    Action& operator=(const Action&) = default;

    ActionType actoinType{};
    ZoneType zoneType = ZoneType::None;
    float value1 = 0;
    float value2 = 0;  // push: 10 pushes away, 11 pulls
    int Distance = 0;
    HexDir dir = HexDir::None;
    ActionMethod* method = nullptr;
    ActionShow* acShow = nullptr;
    StandardState* state = nullptr;
};
