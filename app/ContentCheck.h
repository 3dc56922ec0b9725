#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace quill::app {

struct ContentCheckResult {
    int files = 0;
    int problems = 0;
};

/// Every content file under the content folder, as resource paths, in a stable order.
std::vector<std::string> ListContentFiles();

/// Loads every asset (templates are built once too) and builds every scene, tearing each down
/// again. Every problem goes to `report` as it is found; the last line sums them up.
ContentCheckResult CheckContent(std::ostream& report);

}  // namespace quill::app
