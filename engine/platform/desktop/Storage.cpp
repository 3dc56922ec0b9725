/*
 * Desktop version: files outlive the run, so nothing needs copying.
 */
#include "engine/platform/Storage.h"

namespace quill::Storage {

bool Persists(std::string&) { return true; }
void Written(const std::string&) {}

}  // namespace quill::Storage
