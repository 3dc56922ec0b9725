#pragma once
// The active backend and the passes that draw a frame into it, in order: the world
// (cameras and their renderers) first, then each canvas.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace quill {

class Graphics {
public:
    /// The backend frames go to; a headless backend when none was set.
    static IRenderBackend& Backend();
    static void SetBackend(IRenderBackend* backend);

    enum PassOrder { World = 100, Overlay = 200, Canvas = 300, Debug = 400 };
    using Pass = std::function<void(IRenderBackend&)>;
    static int AddPass(int order, Pass pass);
    static void RemovePass(int id);

    /// Draws one frame: begin, every pass in order, end.
    static void RenderFrame(Color clear = {0.08f, 0.09f, 0.12f, 1});
    static int64_t FramesRendered();
};

}  // namespace quill
