/*
 * Loads a pool whose entries are raw pointers, while owned_ keeps the inline intentions alive.
 */
#include "game/enemies/IntentionPool.h"

#include "game/cards/CardContent.h"
#include "game/enemies/EnemyContent.h"
#include "game/enemies/Intention.h"

IntentionPool::IntentionPool() { name = "标准意图池"; }
// Defined here because destroying owned_ needs the complete Intention type, which the header only
// declares.
IntentionPool::~IntentionPool() = default;

bool IntentionPool::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    CardContent::ReportUnknownFields(r, {"type", "name", "id", "description", "pool"}, "a field of an intention pool");
    id = r.GetInt("id", id);
    description = r.GetString("description", description);
    owned_.clear();
    pool = EnemyContent::ReadInlineList<Intention>(r, "pool", owned_);
    return r.context()->problems == before;
}
