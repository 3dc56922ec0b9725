#pragma once

namespace quill {
/// Calling it keeps the functions the page calls into (the back gesture, the object lookup
/// for tests) in the program: the linker drops what nothing calls.
void KeepPageHooks();
}  // namespace quill
