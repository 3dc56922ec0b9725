/*
 * Checks card entries for misspelt keys and badly formed ids.
 */
#include "game/cards/CardContent.h"

#include "engine/assets/ContentReader.h"

namespace CardContent {

void ReportUnknownFields(const quill::ContentReader& r, const std::set<std::string>& known, const std::string& what) {
    std::string expected;
    for (const std::string& key : r.Keys()) {
        if (known.count(key)) continue;
        // The list of known names is built at the first unknown key and reused for later ones.
        if (expected.empty()) {
            expected = what + ", one of:";
            for (const std::string& k : known) expected += " " + k;
        }
        r.Problem(key.c_str(), r.Shown(key.c_str()), expected);
    }
}

bool IsDecimalId(const std::string& id) {
    // Nine digits at most keeps the value, up to 999999999, within a 32-bit int.
    if (id.empty() || id.size() > 9) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace CardContent
