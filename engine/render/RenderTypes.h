#pragma once

namespace quill {

/// Registers the camera, the renderers and the Material asset with the TypeRegistry.
void RegisterRenderTypes();

}  // namespace quill
