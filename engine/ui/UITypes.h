#pragma once

namespace quill {

/// Registers the interface components under their content names.
void RegisterUITypes();

}  // namespace quill
