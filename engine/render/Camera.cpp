/*
 * Turns a camera's transform and lens settings into the axes and scale that map world points to
 * pixels and back. Enabled cameras sit in one shared registry, from which the main camera and the
 * drawing order are read. The point and ray conversions build a new CameraView from the current
 * backend's size on each call, so a resize or a moved transform shows at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldPass.h"

namespace quill {

namespace {
struct Registry {
    std::vector<Camera*> cameras;  // enabled, in enabling order
    uint64_t serial = 0;
};
// Never destroyed, like the renderer list: cameras may be freed during static destruction.
Registry& Cams() {
    static auto* r = new Registry();
    return *r;
}
}  // namespace

bool RaycastPlaneY(const Ray& ray, float planeY, Vector3& hit, float* distance) {
    // Nearly level rays count as a miss, as dividing by so small a y would throw the hit far out.
    if (std::fabs(ray.direction.y) < 1e-8f) return false;
    // From height 10 with direction y -0.5, plane 0 is met at t = 20; with +0.5, t is -20, behind
    // the origin.
    float t = (planeY - ray.origin.y) / ray.direction.y;
    if (t < 0) return false;
    hit = ray.GetPoint(t);
    hit.y = planeY;  // exactly on the plane, whatever the rounding
    if (distance) *distance = t;
    return true;
}

bool CameraView::MayShow(Vector3 c, float r) const {
    if (c.z + r < nearClip || c.z - r > farClip) return false;
    // In perspective k is taken at the sphere's nearest depth, where it looks largest. The 1.01
    // margin keeps c.z - r above zero.
    float k;
    if (orthographic) k = scale;
    else if (c.z > r * 1.01f) k = scale / (c.z - r);
    else return true;  // the sphere reaches the camera plane: keep it, clipping sorts it out
    Vector2 s = ToScreen({c.x, c.y, orthographic ? 1.0f : c.z});
    float sr = r * k + 1;
    return s.x + sr >= pixelRect.x && s.x - sr <= pixelRect.x + pixelRect.width && s.y + sr >= pixelRect.y &&
           s.y - sr <= pixelRect.y + pixelRect.height;
}

// Freeing a camera that is still listed would otherwise leave a dangling pointer in the registry.
Camera::~Camera() { std::erase(Cams().cameras, this); }

// Enabling again while listed keeps the camera's place in the list but renews its serial, so
// allCameras puts it after others of equal depth.
void Camera::OnEnable() {
    if (std::find(Cams().cameras.begin(), Cams().cameras.end(), this) == Cams().cameras.end())
        Cams().cameras.push_back(this);
    enableSerial_ = ++Cams().serial;
    WorldPass::Install();
}

void Camera::OnDisable() { std::erase(Cams().cameras, this); }

Camera* Camera::main() {
    for (Camera* c : Cams().cameras)
        if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    for (Camera* c : Cams().cameras)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cams().cameras)
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

// Edges are clamped before the size is taken, so a rect hanging over the screen shrinks instead of
// shifting. The flip to a top-left origin makes the top 1 - y1: (0, 0.46, 1, 1) on 1080 x 1920
// clamps y1 to 1 and gives y 0, height 1036.8.
Rect Camera::PixelRect(int w, int h) const {
    float x0 = Mathf::Clamp01(rect.x), x1 = Mathf::Clamp01(rect.x + rect.width);
    float y0 = Mathf::Clamp01(rect.y), y1 = Mathf::Clamp01(rect.y + rect.height);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    return {x0 * W, (1 - y1) * H, std::max(0.0f, x1 - x0) * W, std::max(0.0f, y1 - y0) * H};
}

Rect Camera::pixelRect() const {
    IRenderBackend& b = Graphics::Backend();
    return PixelRect(b.Width(), b.Height());
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

CameraView Camera::View(int w, int h) const {
    CameraView v;
    const Transform* t = transform();
    v.position = t->position();
    v.rotation = t->rotation().Normalized();
    v.right = v.rotation * Vector3::right();
    v.up = v.rotation * Vector3::up();
    v.forward = v.rotation * Vector3::forward();
    v.pixelRect = PixelRect(w, h);
    v.orthographic = orthographic;
    // An empty viewport counts as one pixel high, which keeps scale above zero for the conversions
    // that divide by it.
    float halfH = std::max(v.pixelRect.height, 1.0f) * 0.5f;
    if (orthographic) {
        v.scale = halfH / std::max(orthographicSize, 1e-6f);
    } else {
        float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
        // A 60 degree view 1920 pixels high gives 960 / tan(30°), about 1663 pixels per unit at
        // depth 1.
        v.scale = halfH / std::tan(fov * 0.5f * Mathf::Deg2Rad);
    }
    // Perspective divides by depth, so its near plane must stay positive; an orthographic one may
    // be zero or negative.
    v.nearClip = orthographic ? nearClipPlane : std::max(nearClipPlane, 1e-4f);
    v.farClip = farClipPlane;
    return v;
}

CameraView Camera::View() const {
    IRenderBackend& b = Graphics::Backend();
    return View(b.Width(), b.Height());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    CameraView v = View();
    Vector3 p = v.ToView(world);
    float z = p.z;
    // Only the divisor is nudged off zero; the returned z is the true depth.
    if (!orthographic && std::fabs(z) < 1e-12f) z = 1e-12f;
    Vector2 s = v.ToScreen({p.x, p.y, z});
    return {s.x, s.y, p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    CameraView v = View();
    float cx = v.pixelRect.x + v.pixelRect.width * 0.5f, cy = v.pixelRect.y + v.pixelRect.height * 0.5f;
    // Undoes ToScreen with the pixels per unit at the asked depth, so perspective needs a z other
    // than zero.
    float k = orthographic ? v.scale : v.scale / screen.z;
    return v.ViewToWorld({(screen.x - cx) / k, (cy - screen.y) / k, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    CameraView v = View();
    float cx = v.pixelRect.x + v.pixelRect.width * 0.5f, cy = v.pixelRect.y + v.pixelRect.height * 0.5f;
    float dx = (screen.x - cx) / v.scale, dy = (cy - screen.y) / v.scale;
    Ray ray;
    // Orthographic rays share one direction and differ in origin, perspective rays fan out. Both
    // start on the near plane, so distances along them count from there and not from the camera's
    // position.
    if (orthographic) {
        ray.origin = v.ViewToWorld({dx, dy, v.nearClip});
        ray.direction = v.forward;
    } else {
        // The direction is built in view space, so it stays exact however far the near plane is.
        ray.direction = (v.right * dx + v.up * dy + v.forward).Normalized();
        ray.origin = v.ViewToWorld({dx * v.nearClip, dy * v.nearClip, v.nearClip});
    }
    return ray;
}

bool Camera::ScreenPointToPlaneY(Vector2 screen, float planeY, Vector3& hit) const {
    return RaycastPlaneY(ScreenPointToRay(screen), planeY, hit);
}

void Camera::Deserialize(const ContentReader& r) {
    // Each key falls back to the field's present value, so content need only name what it changes.
    fieldOfView = r.GetFloat("fieldOfView", fieldOfView);
    nearClipPlane = r.GetFloat("nearClipPlane", nearClipPlane);
    farClipPlane = r.GetFloat("farClipPlane", farClipPlane);
    rect = r.GetRect("rect", rect);
    orthographic = r.GetBool("orthographic", orthographic);
    orthographicSize = r.GetFloat("orthographicSize", orthographicSize);
    depth = r.GetFloat("depth", depth);
    if (r.Has("cullingMask")) cullingMask = static_cast<uint32_t>(r.GetInt("cullingMask", -1));
    clearFlags = static_cast<ClearFlags>(r.GetEnum("clearFlags", static_cast<int>(clearFlags),
                                                   {{"Nothing", 0}, {"Depth", 0}, {"SolidColor", 1}}));
    backgroundColor = r.GetColor("backgroundColor", backgroundColor);
    // Bad values are reported and replaced by the defaults. Fields set from code skip this check,
    // which is why View clamps them again.
    if (fieldOfView <= 0 || fieldOfView >= 180) {
        r.Problem("fieldOfView", std::to_string(fieldOfView), "degrees between 0 and 180");
        fieldOfView = 60;
    }
    if (!orthographic && nearClipPlane <= 0) {
        r.Problem("nearClipPlane", std::to_string(nearClipPlane), "a positive distance");
        nearClipPlane = 0.3f;
    }
}

}  // namespace quill
