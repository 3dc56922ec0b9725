/*
 * Reads one card action from content: its type and shape by name, its numbers, and the assets it
 * refers to. Two tables turn the names into the numbers behind the enums. Reading goes on after a
 * problem, and the result is decided at the end.
 */
#include "game/cards/HalfAreaAction.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "game/actions/ActionMethod.h"
#include "game/actions/ActionShow.h"
#include "game/cards/CardContent.h"
#include "game/units/StandardState.h"

namespace {
// The numbers are cast straight to ActionType, so they must stay equal to its values: "Shoot"
// yields 2001. The table is built once, on the first call.
const std::vector<std::pair<std::string, int>>& ActionTypeNames() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"Melee", 1001}, {"Shoot", 2001}, {"Heal", 3001},      {"Defense", 4001}, {"Move", 5001},
        {"Idle", 6001},  {"Push", 7001},  {"CastState", 8001}, {"PickUp", 9001},
    };
    return names;
}

// Cast to ZoneType in the same way, so a new zone needs an entry here with its enum value.
const std::vector<std::pair<std::string, int>>& ZoneTypeNames() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"None", 0},     {"Single", 1},   {"Sweep", 2},     {"Impale", 3},     {"Radiate", 4},
        {"Flank", 5},    {"Line", 6},     {"Circle", 7},    {"Annulus", 8},    {"Self", 9},
        {"Forward", 10}, {"Backward", 11}, {"Trapezoid", 12}, {"Semicircle", 13}, {"SolidCircle", 14},
    };
    return names;
}
}  // namespace

bool HalfAreaAction::Deserialize(const quill::ContentReader& r) {
    // Loading succeeds only if the shared problem count has not moved since this point; problems
    // of earlier assets do not count against this one.
    const int before = r.context()->problems;
    static const std::set<std::string> known = {"type",   "name",   "acType", "zoneType", "value1",
                                                "value2", "Distance", "method", "acShow", "state"};
    CardContent::ReportUnknownFields(r, known, "a field of a card action");
    if (!r.Has("acType")) r.Problem("acType", "(missing)", "the action's type, e.g. \"Melee\"");
    acType = static_cast<ActionType>(r.GetEnum("acType", static_cast<int>(acType), ActionTypeNames()));
    zoneType = static_cast<ZoneType>(r.GetEnum("zoneType", static_cast<int>(zoneType), ZoneTypeNames()));
    value1 = r.GetFloat("value1", value1);
    value2 = r.GetFloat("value2", value2);
    Distance = r.GetInt("Distance", Distance);
    if (r.Has("method")) method = r.GetAsset<ActionMethod>("method");
    if (r.Has("acShow")) acShow = r.GetAsset<ActionShow>("acShow");
    if (r.Has("state")) state = r.GetAsset<StandardState>("state");
    return r.context()->problems == before;
}
