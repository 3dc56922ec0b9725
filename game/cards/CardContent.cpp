#include "game/cards/CardContent.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReader.h"

namespace CardContent {

void ReportUnknownFields(const quill::ContentReader& r, const std::set<std::string>& known, const std::string& what) {
    std::string expected;
    for (const std::string& key : r.Keys()) {
        if (known.count(key)) continue;
        if (expected.empty()) {
            expected = what + ", one of:";
            for (const std::string& k : known) expected += " " + k;
        }
        std::string value = r.node()->at(key).dump();
        if (value.size() > 60) value = value.substr(0, 57) + "...";
        r.Problem(key.c_str(), value, expected);
    }
}

bool IsDecimalId(const std::string& id) {
    if (id.empty() || id.size() > 9) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace CardContent
