#pragma once
// Hooks the interface into the frame: each frame's step fits and lays out the canvases and
// routes the pointer events the frame loop collected; the canvas pass draws them.
namespace quill {

class UISystem {
public:
    /// Registers the frame step, the canvas pass and the reset hook, once per process.
    static void EnsureRegistered();
    /// One frame's interface step (called by the frame loop's systems).
    static void Tick();
    /// Off: canvases are laid out only in frames with pointer events to route (a run that
    /// draws nothing needs no layout otherwise). On by default.
    static void SetLayoutEveryFrame(bool on);
};

}  // namespace quill
