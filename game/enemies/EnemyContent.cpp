/*
 * Helpers for reading enemy content: tables that turn names into enum numbers, readers for a board
 * direction and for one action step, and range checks for numbers. Bad content is reported through
 * the reader and reading goes on, so one pass can list several problems. CheckRecords and
 * CheckRange report without changing the value they test.
 */
#include "game/enemies/EnemyContent.h"


#include "game/actions/Action.h"
#include "game/actions/ActionMethod.h"
#include "game/actions/ActionShow.h"
#include "game/units/StandardState.h"

namespace EnemyContent {

const Names& DirNames() {
    // The numbers are cast straight to HexDir, so they have to match that enum. Left and Right are
    // giant head types, outside the six board directions.
    static const Names names = {{"None", 0},  {"LeftUp", 1}, {"Up", 2},    {"LeftDown", 3}, {"RightDown", 4},
                                {"RightUp", 5}, {"Down", 6},  {"Left", 18}, {"Right", 19}};
    return names;
}

const Names& ZoneNames() {
    static const Names names = {
        {"None", 0},     {"Single", 1},    {"Sweep", 2},       {"Impale", 3},       {"Radiate", 4},
        {"Flank", 5},    {"Line", 6},      {"Circle", 7},      {"Annulus", 8},      {"Self", 9},
        {"Forward", 10}, {"Backward", 11}, {"Trapezoid", 12}, {"Semicircle", 13}, {"SolidCircle", 14},
    };
    return names;
}

const Names& ActionNames() {
    static const Names names = {
        {"Melee", 1001}, {"Shoot", 2001}, {"Heal", 3001},      {"Defense", 4001}, {"Move", 5001},
        {"Idle", 6001},  {"Push", 7001},  {"CastState", 8001}, {"PickUp", 9001},
    };
    return names;
}

const Names& MoveTypeNames() {
    static const Names names = {{"Walk", 0}, {"Fly", 1}, {"Jump", 2}, {"Through", 3}};
    return names;
}

HexDir ReadBoardDir(const quill::ContentReader& r, const char* key, HexDir def) {
    const int d = r.GetEnum(key, static_cast<int>(def), DirNames());
    // "Left" is a known name but gives 18, so it is refused here and def is returned. A missing
    // key returns def without a report.
    if (d < 1 || d > 6) {
        if (r.Has(key)) r.Problem(key, std::to_string(d), "a board direction (LeftUp, Up, LeftDown, RightDown, RightUp, Down)");
        return def;
    }
    return static_cast<HexDir>(d);
}

void ReadAction(const quill::ContentReader& r, Action& action) {
    if (!r.Has("actoinType")) r.Problem("actoinType", "(missing)", "the step's type, e.g. \"Melee\"");
    // Unlike the fields below, a missing type falls back to Idle and not to the value already in
    // action.
    action.actoinType = static_cast<ActionType>(r.GetEnum("actoinType", static_cast<int>(ActionType::Idle), ActionNames()));
    action.zoneType = static_cast<ZoneType>(r.GetEnum("zoneType", static_cast<int>(action.zoneType), ZoneNames()));
    action.value1 = r.GetFloat("value1", action.value1);
    action.value2 = r.GetFloat("value2", action.value2);
    action.Distance = r.GetInt("Distance", action.Distance);
    if (r.Has("method")) action.method = r.GetAsset<ActionMethod>("method");
    if (r.Has("acShow")) action.acShow = r.GetAsset<ActionShow>("acShow");
    if (r.Has("state")) action.state = r.GetAsset<StandardState>("state");
    // Without its method a step is planned and shown but does nothing when its turn comes.
    const bool needsMethod = action.actoinType != ActionType::Move && action.actoinType != ActionType::Idle;
    // Has is asked too, so that a key which is present but gave no asset is not reported as
    // missing.
    if (needsMethod && !action.method && !r.Has("method"))
        r.Problem("method", "(missing)", "the step's action method, e.g. \"Method/Action/Atk\"");
    if (action.actoinType == ActionType::CastState && !action.state && !r.Has("state"))
        r.Problem("state", "(missing)", "the state a cast-state step applies");
}

void CheckRecords(const quill::ContentReader& r, const char* key, const std::vector<int>& list,
                  std::initializer_list<RecordField> fields) {
    const size_t n = fields.size();
    for (size_t i = 0; i < list.size(); ++i) {
        // The list is a run of records, so the position modulo the record length picks the rule:
        // with four fields, position 6 is the third field of the second record. fields must not be
        // empty when list has entries, since % 0 is undefined.
        const RecordField& f = fields.begin()[i % n];
        if (list[i] >= f.min && list[i] <= f.max) continue;
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        r.Problem(where.c_str(), std::to_string(list[i]),
                  std::string(f.what) + " from " + std::to_string(f.min) + " to " + std::to_string(f.max));
    }
}

void CheckRange(const quill::ContentReader& r, const char* key, double value, int min, int max) {
    // Testing for inside the range means that a NaN, which fails both comparisons, is reported
    // too.
    if (value >= min && value <= max) return;
    r.Problem(key, r.Shown(key), "a number from " + std::to_string(min) + " to " + std::to_string(max));
}

}  // namespace EnemyContent
