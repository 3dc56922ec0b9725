/*
 * Draws a textured or plain rectangle at the transform's position, built directly in view space.
 * Collect picks the rectangle's two axes from the facing mode, places the corners around the
 * pivot, culls, and queues two triangles. The transform's rotation is not read.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPass.h"

namespace quill {

void SpriteRenderer::Collect(const CameraView& view, RenderQueue& queue, IRenderBackend& backend) {
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    // A negative scale gives the same size as a positive one; mirroring is left to flipX.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    if (w <= 0 || h <= 0 || color.a <= 0) return;
    Vector3 anchor = view.ToView(t->position());

    // Axes of the rectangle in view space.
    Vector3 ax{1, 0, 0}, ay{0, 1, 0};
    if (facing == Facing::Upright) {
        Vector3 worldUp = Vector3::up();
        Vector3 horizontalRight = Vector3{view.right.x, 0, view.right.z}.Normalized();
        // If the camera is rolled until its right axis is vertical, nothing horizontal remains, so
        // world right stands in.
        if (horizontalRight.SqrMagnitude() == 0) horizontalRight = Vector3::right();
        // Dot products with the camera's axes turn a world direction into view space.
        ax = {Vector3::Dot(horizontalRight, view.right), Vector3::Dot(horizontalRight, view.up),
              Vector3::Dot(horizontalRight, view.forward)};
        ay = {Vector3::Dot(worldUp, view.right), Vector3::Dot(worldUp, view.up), Vector3::Dot(worldUp, view.forward)};
    }
    // With pivot (0.5, 0) and w = 2, x runs from -1 to 1 and y from 0 to h, so the sprite stands
    // on its anchor.
    float x0 = -pivot.x * w, x1 = (1 - pivot.x) * w;
    float y0 = -pivot.y * h, y1 = (1 - pivot.y) * h;
    Vector3 corner[4] = {anchor + ax * x0 + ay * y1, anchor + ax * x1 + ay * y1, anchor + ax * x1 + ay * y0,
                         anchor + ax * x0 + ay * y0};  // top-left, top-right, bottom-right, bottom-left
    Vector3 centre = (corner[0] + corner[2]) * 0.5f;
    // Half the diagonal is the radius of the circle round the rectangle.
    if (!view.MayShow(centre, 0.5f * std::sqrt(w * w + h * h))) return;
    for (const Vector3& c : corner)
        if (c.z < view.nearClip) return;  // a sprite is small: drop it rather than clip it

    float u0 = uvRect.x, u1 = uvRect.x + uvRect.width, v0 = uvRect.y, v1 = uvRect.y + uvRect.height;
    // Swaps only the texture's sides; the corners stay put.
    if (flipX) std::swap(u0, u1);
    Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    TextureId tex = sprite.empty() ? 0 : backend.LoadTexture(sprite);
    queue.BeginTriangles(sortingOrder, centre.z, tex);
    for (int i = 0; i < 4; ++i) queue.AddVertex({view.ToScreen(corner[i]), color, uv[i]});
    queue.AddTriangle(0, 1, 2);
    queue.AddTriangle(0, 2, 3);
}

void SpriteRenderer::Deserialize(const ContentReader& r) {
    Renderer::Deserialize(r);
    sprite = r.GetString("sprite", sprite);
    uvRect = r.GetRect("uvRect", uvRect);
    color = r.GetColor("color", color);
    size = r.GetVector2("size", size);
    pivot = r.GetVector2("pivot", pivot);
    // The numbers are cast straight to Facing and must match its values.
    facing = static_cast<Facing>(r.GetEnum("facing", static_cast<int>(facing), {{"Camera", 0}, {"Upright", 1}}));
    flipX = r.GetBool("flipX", flipX);
}

}  // namespace quill
