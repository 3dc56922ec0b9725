/*
 * Reads a method's id and description, passing current values as defaults.
 */
#include "game/actions/ActionMethod.h"

#include "engine/assets/ContentReader.h"

bool ActionMethod::Deserialize(const quill::ContentReader& r) {
    id = r.GetInt("id", id);
    Description = r.GetString("Description", Description);
    return true;
}
