/*
 * Scales root canvases to the screen, lays out their object trees, draws them and finds what lies
 * under a point. Enabled canvases sit in a shared registry; each frame RenderAll takes the roots
 * in sorting order and runs fit, layout and draw on each, in that order, since drawing uses the
 * rects the first two settle. Three recursive walks do the tree work, parents before children,
 * carrying transform, group state and clip rect down as needed. A canvas nested under another
 * enabled one is handled by its root's walk. Canvas space has y up and screen space y down, so
 * drawing and raycasting both flip y.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace quill {

namespace {
// Holds plain pointers it does not own; OnDisable and OnDestroy take them out again.
struct Registry {
    std::vector<Canvas*> canvases;  // enabled ones, in the order they were enabled
    UIFrameStats lastStats;
};
// A function-local static is built on first use, so it is ready however early a canvas is enabled.
Registry& Reg() {
    static Registry r;
    return r;
}

// The parts of one object a canvas walk cares about, looked up once per visit.
struct NodeParts {
    // Only the first graphicCount entries are set; the rest are uninitialized.
    Graphic* graphics[4];
    int graphicCount = 0;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// Sorts an object's live UI components by role. The casts are static, so a component must report
// only roles its class really has. A fifth graphic is ignored, both for drawing and for hits; for
// the other roles the last component found wins.
void Gather(GameObject* go, NodeParts& p) {
    for (const auto& c : go->components()) {
        if (!c->enabled() || c->IsDestroyRequested()) continue;
        auto* ui = c->AsUIBehaviour();
        if (!ui) continue;
        unsigned roles = ui->Roles();
        if ((roles & UIBehaviour::kGraphic) && p.graphicCount < 4) p.graphics[p.graphicCount++] = static_cast<Graphic*>(ui);
        if (roles & UIBehaviour::kGroup) p.group = static_cast<CanvasGroup*>(ui);
        if (roles & UIBehaviour::kMask) p.mask = static_cast<Mask*>(ui);
        if (roles & UIBehaviour::kLayout) p.layout = static_cast<LayoutGroup*>(ui);
        if (roles & UIBehaviour::kFitter) p.fitter = static_cast<ContentSizeFitter*>(ui);
    }
}

// Looking at activeSelf alone is enough, because each walk starts at an active canvas and stops at
// the first inactive object.
bool Visible(const GameObject* go) { return go->activeSelf() && !go->IsDestroyRequested(); }

// The axis-aligned box around the mapped rect. All four corners are compared because a rotation or
// the y flip can make any of them the lowest: on a 600 pixel screen, y 0 to 100 maps to 600 to
// 500, giving y0 = 500 and height 100.
Rect ScreenBounds(const Rect& r, const Affine2D& m) {
    Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                    m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that don't meet give zero width or height, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Strict comparisons, so rects that merely share an edge don't overlap: 0 to 10 against 10 to 20
// fails on 10 < 10.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Canvas space to screen pixels of a screen `h` pixels high.
Affine2D FlipY(float h) { return {1, 0, 0, -1, 0, h}; }

// Combines the transforms above t, outermost on the left, and leaves t itself out because DrawNode
// and RaycastNode multiply in their own node's transform.
Affine2D ParentChain(const Transform* t) {
    Affine2D m;
    for (const Transform* p = t->parent(); p; p = p->parent()) m = RectTransform::LocalAffine(*p) * m;
    return m;
}

void LayoutNode(Transform* t) {
    if (!Visible(t->gameObject())) return;
    NodeParts parts;
    Gather(t->gameObject(), parts);
    // The fitter goes first so the layout group works with the size it leaves, and children follow
    // because their rects may depend on both.
    if (parts.fitter) parts.fitter->Fit();
    if (parts.layout) parts.layout->SetLayout();
    for (Transform* child : t->children()) LayoutNode(child);
}

void DrawNode(Transform* t, const Affine2D& parentToScreen, float alpha, const Rect* clip, UIBatch& batch) {
    GameObject* go = t->gameObject();
    if (!Visible(go)) return;
    Affine2D m = parentToScreen * RectTransform::LocalAffine(*t);
    NodeParts parts;
    Gather(go, parts);
    // Group alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, unless a group ignores its
    // parents and starts again from its own value.
    if (parts.group) alpha = parts.group->ignoreParentGroups ? parts.group->alpha() : alpha * parts.group->alpha();
    // Nothing below is visited either, so a faded-out panel costs almost nothing.
    if (alpha <= 0) return;
    auto* rt = t->AsRect();
    Rect bounds{};
    if (rt) bounds = ScreenBounds(rt->rect(), m);
    for (int i = 0; i < parts.graphicCount; ++i) {
        // A hidden mask graphic skips all graphics on this object, yet its rect still clips the
        // children below.
        if (parts.mask && !parts.mask->showMaskGraphic) break;
        // Culls this object's graphics only; children are still visited, as they may lie outside
        // its rect. Without a rect transform there are no bounds to test, so the graphics are
        // drawn.
        if (clip && rt && !Overlaps(*clip, bounds)) {
            ++batch.stats.graphicsCulled;
            continue;
        }
        parts.graphics[i]->Draw(batch, m, alpha);
        ++batch.stats.graphicsDrawn;
    }
    Rect childClip;
    const Rect* inner = clip;
    // The clip is the mask's axis-aligned box, so a rotated mask clips to its bounds rather than
    // to its tilted shape. Nested masks can only narrow it.
    if (parts.mask && rt) {
        childClip = clip ? Intersect(*clip, bounds) : bounds;
        inner = &childClip;
        batch.SetClip(inner);
    }
    for (Transform* child : t->children()) DrawNode(child, m, alpha, inner, batch);
    // Gives the outer clip back so later siblings aren't cut by this mask, and so the batch is
    // moved off childClip before this frame's stack goes away.
    if (inner != clip) batch.SetClip(clip);
}

// Visits nodes in the same order as DrawNode, so a later entry in hits is drawn over an earlier
// one.
void RaycastNode(Transform* t, const Affine2D& parentToScreen, bool blocks, const Rect* clip, Vector2 point,
                 int sortingOrder, std::vector<RaycastResult>& hits) {
    GameObject* go = t->gameObject();
    if (!Visible(go)) return;
    Affine2D m = parentToScreen * RectTransform::LocalAffine(*t);
    NodeParts parts;
    Gather(go, parts);
    if (parts.group) blocks = parts.group->ignoreParentGroups ? parts.group->blocksRaycasts : blocks && parts.group->blocksRaycasts;
    Affine2D inv;
    // A node scaled to nothing has no inverse. The inverse then comes back as the identity, and
    // local must not be used, hence the invertible test below.
    bool invertible = m.Inverse(inv);
    Vector2 local = inv.Apply(point);
    // When raycasts are blocked off only this node's graphics are skipped; the walk goes on, since
    // a group further down may ignore its parents.
    if (blocks && invertible && (!clip || clip->ContainsClosed(point))) {
        for (int i = 0; i < parts.graphicCount; ++i) {
            Graphic* g = parts.graphics[i];
            if (!g->raycastTarget() || !g->HitTest(local)) continue;
            RaycastResult r;
            r.gameObject = go;
            r.graphic = g;
            r.screenPosition = point;
            Vector2 w = Canvas::ScreenToWorld(point);
            r.worldPosition = {w.x, w.y, 0};
            r.sortingOrder = sortingOrder;
            // Position in drawing order within this canvas, 0 being the furthest back.
            r.depth = static_cast<int>(hits.size());
            hits.push_back(r);
        }
    }
    Rect childClip;
    const Rect* inner = clip;
    if (parts.mask) {
        if (auto* rt = t->AsRect()) {
            Rect b = ScreenBounds(rt->rect(), m);
            childClip = clip ? Intersect(*clip, b) : b;
            if (!childClip.ContainsClosed(point)) return;  // nothing clipped away can be hit
            inner = &childClip;
        }
    }
    for (Transform* child : t->children()) RaycastNode(child, m, blocks, inner, point, sortingOrder, hits);
}
}  // namespace

Vector2 Canvas::size() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vector2{};
}

float Canvas::ScaleFactorFor(int w, int h) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    // Guards the divisions, and keeps zero or negative ratios away from the logarithms below.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    // With a reference of 800x600 on a 1600x600 screen, sx = 2 and sy = 1. Expand takes 1, so the
    // canvas is at least as large as the reference both ways; Shrink takes 2, so it is at most
    // that large.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = Mathf::Clamp01(matchWidthOrHeight);
            // Blends in log space so that doubling and halving cancel out: factors 2 and 0.5 at t
            // = 0.5 give 1, where a plain average would give 1.25.
            return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
        }
    }
    return 1;
}

void Canvas::FitToScreen(int w, int h) {
    screen_ = {static_cast<float>(w), static_cast<float>(h)};
    scaleFactor_ = ScaleFactorFor(w, h);
    RectTransform* rt = rectTransform();
    // A nested canvas records the screen size and scale but keeps its own rect.
    if (!rt || !isRootCanvas()) return;
    float s = scaleFactor_;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Size times scale covers the screen: 1600 pixels at scale 2 make a canvas 800 units wide. The
    // scale factor is above 0 on every path, so the division holds.
    rt->SetSizeDelta({w / s, h / s});
    if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
    if (!(rt->localRotation() == Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
    // Root objects sit in canvas space directly; a canvas under a plain object is placed through it.
    if (rt->parent()) rt->SetPosition({w * 0.5f, h * 0.5f, 0});
    else rt->SetAnchoredPosition({w * 0.5f, h * 0.5f});
}

void Canvas::UpdateLayout() {
    if (!isActiveAndEnabled()) return;
    LayoutNode(transform());
}

// A disabled canvas above doesn't count, so disabling the outer one can turn this one into a root.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::Render(UIBatch& batch) {
    if (!isActiveAndEnabled()) return;
    // Read right to left: the parents' transforms first, then the flip to pixels. The canvas's own
    // transform is added by DrawNode.
    Affine2D toScreen = FlipY(static_cast<float>(batch.backend().Height())) * ParentChain(transform());
    DrawNode(transform(), toScreen, 1, nullptr, batch);
    batch.SetClip(nullptr);
}

void Canvas::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
    if (!isActiveAndEnabled()) return;
    // Collected apart from out so that depth starts at 0 for this canvas and only its own hits are
    // reversed.
    std::vector<RaycastResult> hits;
    Affine2D toScreen = FlipY(static_cast<float>(Graphics::Backend().Height())) * ParentChain(transform());
    RaycastNode(transform(), toScreen, true, nullptr, screen, sortingOrder, hits);
    // Topmost first: depths 0, 1, 2 are appended as 2, 1, 0.
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

// World units here are pixels with y up: on a 600 pixel high screen, y 100 becomes 500. The same
// subtraction undoes it in WorldToScreen.
Vector2 Canvas::ScreenToWorld(Vector2 screen) {
    return {screen.x, static_cast<float>(Graphics::Backend().Height()) - screen.y};
}

Vector2 Canvas::WorldToScreen(Vector3 world) {
    return {world.x, static_cast<float>(Graphics::Backend().Height()) - world.y};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Reg().canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Ascending, so higher orders draw later and end up on top. The stable sort keeps ties in the
    // order the canvases were enabled.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Does the fit and layout steps of RenderAll without drawing, for code that needs current rects
// before the next frame is rendered.
void Canvas::ForceUpdateCanvases() {
    IRenderBackend& b = Graphics::Backend();
    for (Canvas* c : RootCanvases()) {
        c->FitToScreen(b.Width(), b.Height());
        c->UpdateLayout();
    }
}

void Canvas::RenderAll(IRenderBackend& backend) {
    // Kept between frames; the constructor sees only the first backend, so Begin is given the
    // current one each time.
    static UIBatch batch(backend);
    batch.Begin(backend);
    for (Canvas* c : RootCanvases()) {
        c->FitToScreen(backend.Width(), backend.Height());
        c->UpdateLayout();
        c->Render(batch);
    }
    batch.Flush();
    // Copied once the last batch has been flushed, when the frame's work is complete.
    Reg().lastStats = batch.stats;
}

// Refers to the registry's own copy, which the next RenderAll overwrites.
const UIFrameStats& Canvas::LastFrameStats() { return Reg().lastStats; }

namespace {
// Everything under a canvas is a rectangle; objects written without a rect transform get one
// that keeps their position.
void UpgradeTransforms(GameObject* go) {
    if (!dynamic_cast<RectTransform*>(go->transform())) go->AddComponent<RectTransform>();
    // Fetched again after the upgrade and copied, so the loop doesn't depend on a child list that
    // may change as each child gets its new transform.
    std::vector<Transform*> children = go->transform()->children();
    for (Transform* c : children) UpgradeTransforms(c->gameObject());
}
}  // namespace

void Canvas::Awake() {
    UISystem::EnsureRegistered();
    // Must come before FitToScreen, which does no sizing without a rect transform.
    UpgradeTransforms(gameObject());
    IRenderBackend& b = Graphics::Backend();
    FitToScreen(b.Width(), b.Height());
}

void Canvas::OnEnable() {
    auto& list = Reg().canvases;
    // A canvas listed twice would be laid out and drawn twice a frame. Enabling again after a
    // disable puts it at the end, which matters for ties in sortingOrder.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() { std::erase(Reg().canvases, this); }
void Canvas::OnDestroy() { std::erase(Reg().canvases, this); }

// Current values serve as the defaults, so keys left out of the content keep what the canvas
// already has. An out-of-range reference size or match is reported and the old value stays.
void Canvas::Deserialize(const ContentReader& r) {
    scaleMode = static_cast<ScaleMode>(r.GetEnum("scaleMode", static_cast<int>(scaleMode),
                                                 {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}));
    screenMatchMode = static_cast<ScreenMatchMode>(r.GetEnum(
        "screenMatchMode", static_cast<int>(screenMatchMode), {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}}));
    Vector2 ref = r.GetVector2("referenceResolution", referenceResolution);
    if (ref.x <= 0 || ref.y <= 0) r.Problem("referenceResolution", "?", "a width and height above 0");
    else referenceResolution = ref;
    float match = r.GetFloat("matchWidthOrHeight", matchWidthOrHeight);
    if (match < 0 || match > 1) r.Problem("matchWidthOrHeight", std::to_string(match), "a number from 0 to 1");
    else matchWidthOrHeight = match;
    // Taken as given; ScaleFactorFor treats 0 or less as 1.
    constantScaleFactor = r.GetFloat("constantScaleFactor", constantScaleFactor);
    sortingOrder = r.GetInt("sortingOrder", sortingOrder);
}

}  // namespace quill
