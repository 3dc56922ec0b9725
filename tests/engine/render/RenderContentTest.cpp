/*
 * Loads templates by path, instantiates them and checks the component values that come out:
 * cameras, meshes, sprites, text and lines, materials that are shared or private, and fields that
 * cannot be read. The fixture registers the engine types before each test body runs, and Build
 * turns a path into a live object whose parts the tests look up through its transform. The
 * diagnostics count and the log show whether loading complained.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/EngineTest.h"

namespace quill {
namespace {

class RenderContentTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
    }
    // A path that yields no template comes back as null instead of being passed to Instantiate.
    GameObject* Build(const std::string& path) {
        auto* tpl = Resources::Load<Template>(path);
        return tpl ? Instantiate(tpl) : nullptr;
    }
};

TEST_F(RenderContentTest, ScenesWriteCamerasAndRenderersAsFields) {
    GameObject* rig = Build("render/Rig");
    ASSERT_NE(rig, nullptr);
    // Checked before the values: with nothing reported, a mismatch below is not explained by a
    // rejected field.
    EXPECT_EQ(ContentDiagnostics::Count(), 0);

    auto* cam = rig->transform()->Find("Main Camera")->gameObject()->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30);
    EXPECT_EQ(cam->rect, (Rect{0, 0.46f, 1, 1}));
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 80);
    EXPECT_FLOAT_EQ(cam->depth, -1);
    // The mask has one bit per layer, so 3 stands for layers 0 and 1.
    EXPECT_EQ(cam->cullingMask, 3u);
    EXPECT_EQ(cam->clearFlags, Camera::ClearFlags::SolidColor);
    // Packed with red in the highest byte and alpha in the lowest: red 0x10, green 0x20, blue
    // 0x30, alpha 0xff.
    EXPECT_EQ(cam->backgroundColor.ToRGBA8(), 0x102030ffu);

    auto* cell = rig->transform()->Find("Cell")->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->mesh, nullptr);
    EXPECT_EQ(cell->mesh, Mesh::HexPrism(Mesh::kCellRadius, 0.3f)) << "built-in meshes are shared";
    // This compares pointers, so the renderer must hold the very object that Resources returns for
    // the path, not an equal copy.
    EXPECT_EQ(cell->sharedMaterial(), Resources::Load<Material>("render/Materials/Sand"));
    EXPECT_EQ(cell->GetColor().ToRGBA8(), 0xD8B26Effu);

    auto* child = rig->transform()->Find("Cell/BaseChild")->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->mesh, Mesh::Box());
    EXPECT_EQ(child->sortingOrder, 2);
    ASSERT_NE(child->sharedMaterial(), nullptr);
    EXPECT_EQ(child->sharedMaterial()->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(child->sharedMaterial()->lit);
    EXPECT_TRUE(child->sharedMaterial()->twoSided);

    GameObject* marker = rig->transform()->Find("Marker")->gameObject();
    auto* sprite = marker->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, "Sprites/Flag");
    EXPECT_EQ(sprite->size, (Vector2{0.8f, 1.2f}));
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(sprite->facing, SpriteRenderer::Facing::Upright);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(sprite->uvRect, (Rect{0, 0, 0.5f, 1}));
    // White with alpha 0x80, which is 128 / 255 or about half.
    EXPECT_EQ(sprite->color.ToRGBA8(), 0xffffff80u);
    auto* label = marker->GetComponent<TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "终点");
    EXPECT_EQ(label->fontSize, 28);
    EXPECT_EQ(label->anchor, TextMesh::Anchor::LowerCenter);

    auto* line = rig->transform()->Find("Line")->gameObject()->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 0.05f, 0}, {0.8655f, 0.05f, 0.5f}}));
    EXPECT_FLOAT_EQ(line->startWidth, 0.08f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.08f);
    EXPECT_EQ(line->startColor, Color::white());
    EXPECT_EQ(line->endColor, (Color{0, 1, 1, 1}));
    EXPECT_FALSE(line->useWorldSpace);
}

// Pointers are compared rather than colours, because two separate materials can look the same
// while only a shared one carries a change from one copy to the other.
TEST_F(RenderContentTest, CopiesOfATemplateGetMaterialsOfTheirOwn) {
    GameObject* a = Build("render/Rig");
    GameObject* b = Build("render/Rig");
    auto* ma = a->transform()->Find("Cell/BaseChild")->gameObject()->GetComponent<MeshRenderer>();
    auto* mb = b->transform()->Find("Cell/BaseChild")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_NE(ma->sharedMaterial(), mb->sharedMaterial()) << "an inline material belongs to its renderer";
    auto* ca = a->transform()->Find("Cell")->gameObject()->GetComponent<MeshRenderer>();
    auto* cb = b->transform()->Find("Cell")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(ca->sharedMaterial(), cb->sharedMaterial()) << "a material asset is shared";
}

// One bad field does not stop the load: the object is still built, and the fields checked here
// keep the values they have when nothing is written.
TEST_F(RenderContentTest, BadFieldsAreReportedAndLeaveDefaults) {
    GameObject* rig = Build("render/BadRig");
    ASSERT_NE(rig, nullptr);
    auto* cam = rig->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    EXPECT_EQ(cam->rect, (Rect{0, 0, 1, 1}));
    // A rejected mesh leaves the pointer null, not a partly built mesh.
    for (MeshRenderer* m : rig->GetComponents<MeshRenderer>()) EXPECT_EQ(m->mesh, nullptr);
    EXPECT_EQ(rig->GetComponent<LineRenderer>()->positionCount(), 0);
    // Seven reports match the seven texts below, and each text must occur in the log once, so no
    // problem is reported twice or hidden by another.
    EXPECT_EQ(ContentDiagnostics::Count(), 7);
    for (const char* needle : {"fieldOfView", "rect\"", "Teapot", "triangle indices below the vertex count (2)", "positions",
                               "mesh.type\" = 5", "a mesh of 0 vertices"})
        EXPECT_EQ(CountLog(needle), 1) << needle;
}

}  // namespace
}  // namespace quill
