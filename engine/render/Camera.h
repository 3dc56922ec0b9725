#pragma once
// A perspective (or orthographic) camera over the board. It looks along its transform's
// forward axis (+Z) with +Y up, and draws into a viewport rectangle of the screen.
//
// Two conventions meet here:
// - `rect` is normalised with its origin at the bottom-left, y up, as camera rectangles are
//   usually written: (0, 0.46, 1, 1) shows the view in the top 54% of the screen.
// - Screen points are pixels of the render backend with the origin at the top-left, y down,
//   like pointer positions and canvas vertices.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace quill {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Where the ray meets the horizontal plane y = `planeY` in front of its origin; false when it
/// runs parallel to the plane or away from it.
bool RaycastPlaneY(const Ray& ray, float planeY, Vector3& hit, float* distance = nullptr);

/// One camera's pose and projection frozen for a frame: what renderers project with.
struct CameraView {
    Vector3 position;
    Quaternion rotation;  // normalised
    Vector3 right, up, forward;
    Rect pixelRect;       // screen pixels, top-left origin
    float scale = 1;      // pixels per view unit at depth 1 (perspective) or per unit (orthographic)
    bool orthographic = false;
    float nearClip = 0.3f, farClip = 1000;

    /// World to view space: x right, y up, z = depth along the forward axis.
    Vector3 ToView(Vector3 world) const {
        Vector3 d = world - position;
        return {Vector3::Dot(d, right), Vector3::Dot(d, up), Vector3::Dot(d, forward)};
    }
    Vector3 ViewToWorld(Vector3 v) const { return position + right * v.x + up * v.y + forward * v.z; }
    /// View point (depth > 0 for perspective) to screen pixels.
    Vector2 ToScreen(Vector3 v) const {
        float k = orthographic ? scale : scale / v.z;
        return {pixelRect.x + pixelRect.width * 0.5f + v.x * k, pixelRect.y + pixelRect.height * 0.5f - v.y * k};
    }
    /// Screen pixels per world unit for something at view depth `z`.
    float PixelsPerUnit(float z) const { return orthographic ? scale : scale / z; }
    /// Whether a sphere (view-space centre, radius) may show; false only when it surely does not.
    bool MayShow(Vector3 viewCentre, float radius) const;
};

class Camera : public Component {
public:
    enum class ClearFlags { Nothing, SolidColor };

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // cameras draw in ascending depth
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws objects of layer n
    ClearFlags clearFlags = ClearFlags::Nothing;
    Color backgroundColor{0, 0, 0, 1};

    /// The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    /// Enabled cameras in drawing order (depth, then the order they were enabled in).
    static std::vector<Camera*> allCameras();

    /// The viewport in pixels of a screen of the given size (top-left origin), or of the
    /// current backend.
    Rect PixelRect(int screenWidth, int screenHeight) const;
    Rect pixelRect() const;
    float aspect() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    /// x, y: screen pixels; z: depth in front of the camera in world units (negative behind it,
    /// where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at screen (x, y) and depth z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// From the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    /// The point of the plane y = `planeY` under a screen point; false when the view ray misses it.
    bool ScreenPointToPlaneY(Vector2 screen, float planeY, Vector3& hit) const;

    /// Pose and projection for a screen of the given size.
    CameraView View(int screenWidth, int screenHeight) const;
    CameraView View() const;

    const char* TypeName() const override { return "Camera"; }
    void Deserialize(const ContentReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ~Camera() override;

private:
    uint64_t enableSerial_ = 0;
};

}  // namespace quill
