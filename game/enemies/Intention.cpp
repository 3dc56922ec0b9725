/*
 * Loads an intention from content and tells whether it moves. Problems are reported to the reader
 * while loading goes on, so a faulty intention is still filled in as far as possible.
 */
#include "game/enemies/Intention.h"

#include "engine/assets/ContentReader.h"
#include "game/cards/CardContent.h"
#include "game/enemies/EnemyContent.h"

bool Intention::HasMove() const {
    for (const Action& a : actions)
        if (a.actoinType == ActionType::Move) return true;
    return false;
}

bool Intention::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    CardContent::ReportUnknownFields(r, {"type", "name", "id", "description", "weight", "actions"},
                                     "a field of an intention");
    id = r.GetInt("id", id);
    description = r.GetString("description", description);
    weight = r.GetInt("weight", weight);
    if (weight < 0) {
        r.Problem("weight", std::to_string(weight), "a weight of 0 or more");
        // A negative weight is reported and then made 0, so that a draw by weight does not meet
        // one.
        weight = 0;
    }
    // Emptied first so that loading again replaces the steps instead of appending to them.
    actions.clear();
    for (const quill::ContentReader& step : r.Children("actions")) {
        CardContent::ReportUnknownFields(step, {"actoinType", "zoneType", "value1", "value2", "Distance", "method",
                                                "acShow", "state"},
                                         "a field of an intention step");
        Action a;
        EnemyContent::ReadAction(step, a);
        actions.push_back(a);
    }
    return r.context()->problems == before;
}
