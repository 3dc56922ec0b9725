/*
 * Reads a scene's building records and answers which building or chest to place. Deserialize turns
 * both record lists into flat arrays of four numbers each and fills prefabList, whose index is the
 * kind number. Bad content is reported, not refused: the getters hand out a null template for a
 * kind without one, and callers must check for it. The only state that changes during play is the
 * last pick-up turn, which SetTreasurePickUp writes, HasTreasure reads and ResetInsideData clears.
 */
#include "game/board/BuildingConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Random.h"
#include "game/board/BoardLayout.h"

namespace {
// These numbers are cast to BuildingType and also index prefabList, so "Fair" needs its template
// at prefabList[2]. Changing a number means changing the enumeration and the order of the content
// lists as well.
const std::vector<std::pair<std::string, int>>& KindNames() {
    static const std::vector<std::pair<std::string, int>> names{
        {"Destination", 0}, {"Treasure", 1}, {"Fair", 2}, {"Smithy", 3}};
    return names;
}
// The numbers are cast straight to HexDir, so they have to agree with it; 0 is no direction.
const std::vector<std::pair<std::string, int>>& DirNames() {
    static const std::vector<std::pair<std::string, int>> names{
        {"LeftUp", 1}, {"Up", 2}, {"LeftDown", 3}, {"RightDown", 4}, {"RightUp", 5}, {"Down", 6}};
    return names;
}

// One entry of a record: a number, or (for the kind and the direction) a name.
bool ReadEntry(const nlohmann::json& v, const std::vector<std::pair<std::string, int>>* names, int& out) {
    // Only whole numbers pass: 2 is accepted, 2.0 is not.
    if (v.is_number_integer()) {
        out = v.get<int>();
        return true;
    }
    // Lets the last entry of a treasure record be written as true or false, stored as 1 or 0.
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (v.is_string() && names)
        for (const auto& [name, value] : *names)
            if (name == v.get<std::string>()) {
                out = value;
                return true;
            }
    return false;
}

// A list of four-entry records, written flat ([0, 4, 4, 3, ...]) or as records
// ([["Destination", 4, 4, "LeftDown"], ...]). Entry 3 names a direction in fixed records.
std::vector<int> ReadRecords(const quill::ContentReader& r, const char* key, bool lastIsDir) {
    // Both forms end up flat, with a length that is a multiple of four, which the getters rely on:
    // [["Fair", 4, 5, "LeftDown"]] becomes 2, 4, 5, 3.
    std::vector<int> out;
    if (!r.Has(key)) return out;
    const nlohmann::json& list = r.node()->at(key);
    if (!list.is_array()) {
        r.Problem(key, list.dump(), "a list of records of four entries");
        return out;
    }
    const char* expected = lastIsDir ? "kind, x, y, direction" : "kind, minimum, maximum, several at once";
    auto names = [&](size_t i) -> const std::vector<std::pair<std::string, int>>* {
        if (i == 0) return &KindNames();
        if (i == 3 && lastIsDir) return &DirNames();
        return nullptr;
    };
    // The first element decides the form for the whole list.
    if (!list.empty() && !list[0].is_array()) {
        if (list.size() % 4 != 0) r.Problem(key, list.dump(), std::string("records of four entries: ") + expected);
        // An incomplete record at the end is left out: of ten entries, eight are read.
        for (size_t i = 0; i < list.size() / 4 * 4; ++i) {
            int v = 0;
            if (!ReadEntry(list[i], names(i % 4), v)) {
                r.Problem(key, list[i].dump(), std::string("a number in a record of ") + expected);
                // An unreadable entry still fills its place, so later records keep their
                // alignment. The kind becomes -1, which has no template, because 0 would turn the
                // record into a Destination.
                v = i % 4 == 0 ? -1 : 0;
            }
            out.push_back(v);
        }
        return out;
    }
    for (const nlohmann::json& rec : list) {
        // A record of the wrong size is dropped whole, so it cannot shift the ones after it.
        if (!rec.is_array() || rec.size() != 4) {
            r.Problem(key, rec.dump(), std::string("a record of four entries: ") + expected);
            continue;
        }
        for (size_t i = 0; i < 4; ++i) {
            int v = 0;
            if (!ReadEntry(rec[i], names(i), v)) {
                r.Problem(key, rec[i].dump(), std::string("an entry of a record of ") + expected);
                v = i == 0 ? -1 : 0;
            }
            out.push_back(v);
        }
    }
    return out;
}
}  // namespace

std::string BuildingConfig::KindName(int kind) { return ToString(static_cast<BuildingType>(kind)); }

bool BuildingConfig::Deserialize(const quill::ContentReader& r) {
    MaxCount = r.GetInt("MaxCount", -1);
    FirstCreateTiming = r.GetInt("FirstCreateTiming", 1);
    CreateInterval = r.GetInt("CreateInterval", 3);
    InitBuildingTypePointOverlapList = ReadRecords(r, "InitBuildingTypePointOverlapList", true);
    RandomTreasureOverlapList = ReadRecords(r, "RandomTreasureOverlapList", false);

    // The templates have to be in place before the checks below, because PrefabOf looks them up
    // here.
    prefabList.clear();
    for (const quill::ContentReader& e : r.Children("prefabList")) {
        const std::string path = e.AsString();
        const quill::Template* tpl = path.empty() ? nullptr : quill::Resources::Load<quill::Template>(path);
        if (!tpl) r.Problem("prefabList", path, "the path of a building template");
        // A failed entry is kept as null; leaving it out would move each later template to the
        // wrong kind.
        prefabList.push_back(tpl);
    }

    // Said here so the content check catches it; at battle start such a record places nothing.
    for (size_t i = 0; i + 4 <= InitBuildingTypePointOverlapList.size(); i += 4) {
        const int kind = InitBuildingTypePointOverlapList[i];
        if (!PrefabOf(kind))
            r.Problem("InitBuildingTypePointOverlapList", KindName(kind), "a kind with a template in prefabList");
        const int x = InitBuildingTypePointOverlapList[i + 1], y = InitBuildingTypePointOverlapList[i + 2];
        constexpr int kCell = BoardLayout::kMaxContentCoordinate;
        if (x < -kCell || x > kCell || y < -kCell || y > kCell)
            r.Problem("InitBuildingTypePointOverlapList", "(" + std::to_string(x) + ", " + std::to_string(y) + ")",
                      "cell coordinates from -" + std::to_string(kCell) + " to " + std::to_string(kCell));
        const int dir = InitBuildingTypePointOverlapList[i + 3];
        // This also catches a direction that could not be read, since ReadRecords stored it as 0.
        if (dir < 1 || dir > 6)
            r.Problem("InitBuildingTypePointOverlapList", std::to_string(dir), "a board direction (1 to 6)");
    }
    for (size_t i = 0; i + 4 <= RandomTreasureOverlapList.size(); i += 4) {
        const int kind = RandomTreasureOverlapList[i];
        // CreatTurnTreasure accepts no other kind, so a "Fair" record here would never put
        // anything on the board.
        if (kind != static_cast<int>(BuildingType::Treasure))
            r.Problem("RandomTreasureOverlapList", KindName(kind), "Treasure (1)");
        else if (!PrefabOf(kind))
            r.Problem("RandomTreasureOverlapList", KindName(kind), "a kind with a template in prefabList");
    }
    return true;
}

const quill::Template* BuildingConfig::PrefabOf(int kind) const {
    // Covers the -1 of an unreadable kind as well as kinds beyond the end of the list.
    if (kind < 0 || kind >= static_cast<int>(prefabList.size())) return nullptr;
    return prefabList[static_cast<size_t>(kind)];
}

void BuildingConfig::ResetInsideData() {
    currCount = 0;
    lastCreate = -100;
    // Far enough back that the interval does not hold up the first chest: on turn 1 the distance
    // is 101.
    lastPickUpTreasure = -100;
}

int BuildingConfig::GetInitBuildingCount() const { return static_cast<int>(InitBuildingTypePointOverlapList.size() / 4); }

void BuildingConfig::GetInitBuilding(int index, std::string& theType, const quill::Template*& thePrefab, int& x,
                                     int& y, HexDir& dir) const {
    // All results are set before the first return, so the caller never sees values from the
    // previous record. A null thePrefab is the sign that there is nothing to place.
    theType.clear();
    thePrefab = nullptr;
    x = 0;
    y = 0;
    dir = HexDir::LeftDown;
    if (index < 0 || index >= GetInitBuildingCount()) return;
    const size_t at = static_cast<size_t>(index) * 4;
    const int kind = InitBuildingTypePointOverlapList[at];
    const quill::Template* tpl = PrefabOf(kind);
    if (!tpl) return;
    theType = KindName(kind);
    thePrefab = tpl;
    x = InitBuildingTypePointOverlapList[at + 1];
    y = InitBuildingTypePointOverlapList[at + 2];
    dir = static_cast<HexDir>(InitBuildingTypePointOverlapList[at + 3]);
}

bool BuildingConfig::HasTreasure(int turnIndex) const {
    if (RandomTreasureOverlapList.empty()) return false;
    if (turnIndex < FirstCreateTiming) return false;
    // With an interval of 3 and a pick-up on turn 5, turns 5, 6 and 7 are refused and turn 8 is
    // the first allowed.
    if (turnIndex - lastPickUpTreasure < CreateInterval) return false;
    return true;
}

void BuildingConfig::GetTreasure(int, std::string& theType, const quill::Template*& thePrefab, int& min, int& max,
                                 bool& allowMultiple) const {
    theType.clear();
    thePrefab = nullptr;
    min = 0;
    max = 0;
    allowMultiple = false;
    const int records = static_cast<int>(RandomTreasureOverlapList.size() / 4);
    if (records == 0) return;
    // The draw is among whole records and ignores the turn. With three records it gives 0, 1 or 2,
    // and record 2 starts at entry 8.
    const size_t at = static_cast<size_t>(quill::Random::Range(0, records)) * 4;
    const int kind = RandomTreasureOverlapList[at];
    // The name is set before the template is looked up, so the caller's error message can still
    // say which kind has none.
    theType = KindName(kind);
    const quill::Template* tpl = PrefabOf(kind);
    if (!tpl) return;
    thePrefab = tpl;
    min = RandomTreasureOverlapList[at + 1];
    max = RandomTreasureOverlapList[at + 2];
    allowMultiple = RandomTreasureOverlapList[at + 3] != 0;
}

void BuildingConfig::SetTreasurePickUp(int turnIndex) { lastPickUpTreasure = turnIndex; }
