/*
 * Runs interface tests against a recording backend of 1080 by 1920 pixels that is installed as the
 * graphics backend for the length of one test. Helpers build canvases, rects and JSON scenes, and
 * feed pointer events to the shared event system. Sending an event or asking for a centre first
 * forces the canvases up to date, so both work on the current layout. A rendered frame stays in
 * the backend, where its triangles can be measured.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentReader.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace quill::test {

void UiTest::SetUp() {
    EngineTest::SetUp();
    RegisterEngineTypes();
    backend = std::make_unique<UiRecordingBackend>(1080, 1920);
    Graphics::SetBackend(backend.get());
    Input::Reset();
    EventSystem::Current().Reset();
    EventSystem::Current().SetWorldRaycaster(nullptr);
    EventSystem::Current().SetDragThreshold(10);
}

void UiTest::TearDown() {
    EventSystem::Current().SetWorldRaycaster(nullptr);
    EngineTest::TearDown();
    // The backend is unhooked before it is destroyed, so Graphics is not left with a dangling
    // pointer.
    Graphics::SetBackend(nullptr);
    backend.reset();
}

GameObject* UiTest::MakeCanvas(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    return go;
}

RectTransform* UiTest::MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

std::vector<GameObject*> UiTest::Build(const std::string& text) {
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    auto ctx = std::make_shared<ContentContext>();
    ctx->file = "test.json";
    return SceneBuilder::BuildScene(doc, ctx);
}

void UiTest::Send(PointerEvent::Type type, Vector2 p, int id) {
    PointerEvent e;
    e.type = type;
    e.position = p;
    e.pointerId = id;
    Canvas::ForceUpdateCanvases();
    EventSystem::Current().ProcessEvent(e);
}

void UiTest::Render() { Graphics::RenderFrame(); }

Vector2 UiTest::ScreenCentre(const RectTransform* rt) const {
    Canvas::ForceUpdateCanvases();
    Rect r = rt->rect();
    // The centre comes from the local rect, not from the transform's position, which would be
    // wrong once the pivot leaves the middle.
    Vector2 c = rt->LocalToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
    return Canvas::WorldToScreen({c.x, c.y, 0});
}

float DrawnArea(const UiRecordingBackend& b) {
    float area = 0;
    for (const auto& call : b.triangles)
        for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
            Vector2 a = call.vertices[call.indices[i]].position, p = call.vertices[call.indices[i + 1]].position,
                    q = call.vertices[call.indices[i + 2]].position;
            // Half the cross product; fabs makes the winding irrelevant, and overlapping triangles
            // count twice. (0,0), (4,0), (0,2) gives |4 * 2 - 0 * 0| / 2 = 4.
            area += std::fabs((p.x - a.x) * (q.y - a.y) - (q.x - a.x) * (p.y - a.y)) * 0.5f;
        }
    return area;
}

}  // namespace quill::test
