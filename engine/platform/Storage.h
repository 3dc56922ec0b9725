#pragma once
// Whether what the game writes to its data folder outlives the run. On the desktop the file
// system keeps it; in a browser the folder lives in memory and is copied to the browser's
// storage after each save, so the browser can refuse it (a private window).
#include <string>

namespace quill::Storage {

/// False, with `why`, when the data folder will not be kept after this run.
bool Persists(std::string& why);

/// Called once a file has been written whole (after the rename of an atomic write): in a
/// browser, queues a copy of the data folder's changes to its storage.
void Written(const std::string& path);

}  // namespace quill::Storage
