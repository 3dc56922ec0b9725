#pragma once
// The root of an interface: fits a 1080 × 1920 reference layout to the window, lays out,
// draws in the frame's canvas pass, and finds what lies under the pointer.
//
// Canvas space (the world space of interface objects) is screen pixels with y up and the
// origin at the lower-left corner, so a widget's world position is where it shows.
//
// Every object under a canvas needs a RectTransform. Objects built from content get one when
// the canvas wakes; objects made in code under a canvas should add one themselves.
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBatch.h"
#include "engine/ui/UIBehaviour.h"

namespace quill {

class IRenderBackend;

class Canvas : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How a window of another shape is met: Expand keeps the whole reference area visible
    /// (the canvas grows along the longer side), Shrink fills the window with it (the canvas
    /// is cut along one side), MatchWidthOrHeight blends by `matchWidthOrHeight` (0 width, 1 height).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;
    /// Canvases with a higher order draw later and take the pointer first.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit, as last fitted.
    float scaleFactor() const { return scaleFactor_; }
    /// Size in canvas units, as last fitted.
    Vector2 size() const;
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    /// Sizes and places the root rectangle for a screen of this many pixels.
    void FitToScreen(int screenWidth, int screenHeight);
    /// Content-size fitters, then layout groups, from the root down.
    void UpdateLayout();
    void Render(UIBatch& batch);
    /// Appends the raycast targets under `screen` to `out`, top-most first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out);
    /// Not inside another canvas (a canvas inside another one draws as part of it).
    bool isRootCanvas() const;

    /// Canvas space and screen pixels (y down) of the current backend.
    static Vector2 ScreenToWorld(Vector2 screen);
    static Vector2 WorldToScreen(Vector3 world);
    /// Root canvases that are enabled and active, lowest sorting order first.
    static std::vector<Canvas*> RootCanvases();
    /// Fits and lays out every canvas now, so positions read back are current.
    static void ForceUpdateCanvases();
    /// Draws every canvas; the frame's canvas pass.
    static void RenderAll(IRenderBackend& backend);
    static const UIFrameStats& LastFrameStats();

    const char* TypeName() const override { return "Canvas"; }
    void Deserialize(const ContentReader& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float scaleFactor_ = 1;
    Vector2 screen_{};
};

}  // namespace quill
