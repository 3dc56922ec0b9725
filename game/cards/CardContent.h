#pragma once
// Small checks shared by the card asset readers.
#include <set>
#include <string>

namespace quill {
class ContentReader;
}

namespace CardContent {
/// Reports every key of the entry that is not in `known` (a misspelt field would otherwise be
/// dropped silently and the card would play with a default).
void ReportUnknownFields(const quill::ContentReader& r, const std::set<std::string>& known, const std::string& what);
/// Card ids are whole numbers written as decimal text: the slot interface reads them as numbers.
bool IsDecimalId(const std::string& id);
}  // namespace CardContent
