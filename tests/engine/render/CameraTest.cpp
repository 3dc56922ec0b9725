/*
 * Checks how a camera maps world points to screen pixels and back, how its viewport is cut from
 * the screen, and which camera is main or draws first. The projection tests first install a
 * headless screen of a chosen size, because the pixel results depend on it, then build a camera
 * and compare points or rays. Screen y grows downward from the top, while the viewport rect is
 * given in screen fractions from the bottom. The last two tests concern the set of live cameras
 * and set up no screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

// Owns the headless screen while Graphics holds just a pointer to it. TearDown clears that pointer
// before the fixture's members are destroyed, so Graphics is not left pointing at a dead backend.
class CameraTest : public test::EngineTest {
protected:
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        EngineTest::TearDown();
    }
    void UseScreen(int w, int h) {
        screen_ = std::make_unique<HeadlessBackend>(w, h);
        Graphics::SetBackend(screen_.get());
    }
    // Angles are in degrees, and a positive pitch looks down. The default rect covers the whole
    // screen.
    Camera* MakeCamera(Vector3 pos, Vector3 euler, float fov = 30, Rect rect = {0, 0, 1, 1}) {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        cam->rect = rect;
        return cam;
    }
    std::unique_ptr<HeadlessBackend> screen_;
};

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, BoardPointsSurviveTheTripThroughTheScreenAndBack) {
    struct Case {
        const char* name;
        int w, h;
        Vector3 pos, euler;
        float fov;
        Rect rect;
        bool ortho;
        float planeY;
    };
    const Case cases[] = {
        {"battle camera, hand below", 1080, 1920, {1.7f, 7, -6}, {50, 0, 0}, 30, {0, 0.46f, 1, 1}, false, 0},
        {"tall phone", 1080, 2340, {0, 9, -5}, {60, 0, 0}, 36.6f, {0, 0.38f, 1, 1}, false, 0},
        {"turned and rolled", 800, 600, {-3, 5, 2}, {35, 120, 10}, 60, {0, 0, 1, 1}, false, 0.2f},
        {"wide angle, inset viewport", 1920, 1080, {2, 4, -8}, {25, -15, 0}, 90, {0.25f, 0.1f, 0.5f, 0.5f}, false, -0.5f},
        {"orthographic", 1080, 1920, {0, 10, -10}, {45, 30, 0}, 30, {0, 0.46f, 1, 1}, true, 0},
    };
    for (const Case& c : cases) {
        UseScreen(c.w, c.h);
        Camera* cam = MakeCamera(c.pos, c.euler, c.fov, c.rect);
        cam->orthographic = c.ortho;
        cam->orthographicSize = 6;
        Vector3 look;
        // Samples are centred where the view axis meets the plane, so that they fall in view
        // however the camera is turned. This also requires each case to look towards its plane.
        ASSERT_TRUE(RaycastPlaneY({cam->transform()->position(), cam->transform()->forward()}, c.planeY, look)) << c.name;
        Rect px = cam->pixelRect();
        int checked = 0;
        // Steps of 1.5 are exact in binary, so the loop hits 3 exactly and gives 5 × 5 = 25
        // points.
        for (float dx = -3; dx <= 3; dx += 1.5f)
            for (float dz = -3; dz <= 3; dz += 1.5f) {
                Vector3 p{look.x + dx, c.planeY, look.z + dz};
                Vector3 s = cam->WorldToScreenPoint(p);
                // Points behind the near plane or outside the viewport have no meaningful way back
                // and are skipped; the count after the loops makes sure enough remain.
                if (s.z <= cam->nearClipPlane || !px.Contains({s.x, s.y})) continue;
                ++checked;
                std::string what = std::string(c.name) + " at " + std::to_string(dx) + "," + std::to_string(dz);
                Vector3 hit;
                ASSERT_TRUE(cam->ScreenPointToPlaneY({s.x, s.y}, c.planeY, hit)) << what;
                ExpectNear(hit, p, 1e-4f, what);
                // Needs no plane: the z that WorldToScreenPoint returned is the depth, which fixes
                // the point along its ray.
                ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-4f, what + " (screen to world)");
            }
        EXPECT_GE(checked, 12) << c.name << ": too few sample points on screen to mean anything";
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ViewportRectIsWrittenFromTheBottomAndMeasuredFromTheTop) {
    UseScreen(1080, 1920);
    struct Case {
        Rect rect, pixels;
    };
    // In the third case the rect spans 0.1 to 0.6 of the height from the bottom, so its upper edge
    // lies 0.4 below the top: y = 768, height 960. In the second, 0.46 + 1 runs past the top and
    // is cut to 1, leaving 0.54 of the height. In the last, x from -0.5 to 1.5 is cut to the full
    // width and y from 0.9 to 1.4 to the top tenth.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1080, 1920}},
        {{0, 0.46f, 1, 1}, {0, 0, 1080, 1920 * 0.54f}},  // the view keeps the top, the hand gets the bottom
        {{0.25f, 0.1f, 0.5f, 0.5f}, {270, 1920 * 0.4f, 540, 960}},
        {{-0.5f, 0.9f, 2, 0.5f}, {0, 0, 1080, 1920 * 0.1f}},  // clipped to the screen
    };
    Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0});
    for (const Case& c : cases) {
        cam->rect = c.rect;
        Rect r = cam->pixelRect();
        EXPECT_NEAR(r.x, c.pixels.x, 1e-3f);
        EXPECT_NEAR(r.y, c.pixels.y, 1e-3f);
        EXPECT_NEAR(r.width, c.pixels.width, 1e-3f);
        EXPECT_NEAR(r.height, c.pixels.height, 1e-3f);
    }
}

TEST_F(CameraTest, LookingStraightDownPutsUpTheBoardAtTheTopOfTheView) {
    UseScreen(1080, 1920);
    // Pitched 90° down from 10 units up: +X is screen right, +Z (the board's Up) is screen up.
    Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0}, 30, {0, 0.46f, 1, 1});
    float top = 10 * std::tan(15 * Mathf::Deg2Rad);  // half the vertical field of view
    float viewH = 1920 * 0.54f;
    struct Case {
        Vector3 world;
        Vector2 screen;
    };
    // The view is 1036.8 pixels high, so its centre is at y = 518.4. top is 10 × tan 15°, about
    // 2.68 units, and must land on the upper edge, so 2.68 units span 518.4 pixels. The same
    // distance along X gives 540 + 518.4 = 1058.4.
    const Case cases[] = {
        {{0, 0, 0}, {540, viewH / 2}},
        {{0, 0, top}, {540, 0}},
        {{0, 0, -top}, {540, viewH}},
        {{top, 0, 0}, {540 + viewH / 2, viewH / 2}},  // square pixels: the same scale across
    };
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f);
        EXPECT_NEAR(s.y, c.screen.y, 0.05f);
        // Depth is measured along the view axis and not as straight distance, so points off the
        // centre are at 10 as well.
        EXPECT_NEAR(s.z, 10, 1e-4f);
    }
    Ray r = cam->ScreenPointToRay({540, viewH / 2});
    ExpectNear(r.direction, {0, -1, 0}, 1e-5f, "centre ray");
    ExpectNear(r.origin, {0, 10 - cam->nearClipPlane, 0}, 1e-5f, "starts on the near plane");
}

TEST_F(CameraTest, RaysThatNeverReachThePlaneMissIt) {
    UseScreen(1080, 1920);
    // A value no case would produce, so a miss that wrote to the output would show.
    Vector3 hit{9, 9, 9};
    Camera* up = MakeCamera({0, 2, 0}, {-30, 0, 0});
    EXPECT_FALSE(up->ScreenPointToPlaneY({540, 960}, 0, hit)) << "looking up, away from the board";
    EXPECT_FALSE(RaycastPlaneY({{0, 1, 0}, {1, 0, 0}}, 0, hit)) << "parallel to the plane";
    EXPECT_EQ(hit, (Vector3{9, 9, 9})) << "a miss leaves the output alone";
    // From height 1, falling as fast as it moves sideways, the ray lands at x = 1.
    EXPECT_TRUE(RaycastPlaneY({{0, 1, 0}, Vector3{1, -1, 0}.Normalized()}, 0, hit));
    ExpectNear(hit, {1, 0, 0}, 1e-6f, "45 degrees down from 1 up");
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {});
    Camera* tagged = MakeCamera({}, {});
    // With no tag on either camera, the one created first is chosen.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    // Switching off the whole object must rule the camera out just as disabling the component did.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    DestroyImmediate(first->gameObject());
    // The tagged camera still exists, but its object is inactive, so nothing is left to choose.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
    Camera* a = MakeCamera({}, {});
    Camera* b = MakeCamera({}, {});
    Camera* c = MakeCamera({}, {});
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    // Lower depth comes first. a and c tie at 2 and keep the order in which they were created, so
    // the sorting must not reorder equals.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

}  // namespace
}  // namespace quill
