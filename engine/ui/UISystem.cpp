#include "engine/ui/UISystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace quill {

namespace {
bool g_registered = false;
uint64_t g_inputFrame = 0;
bool g_layoutEveryFrame = true;
}  // namespace

void UISystem::SetLayoutEveryFrame(bool on) { g_layoutEveryFrame = on; }

void UISystem::EnsureRegistered() {
    if (g_registered) return;
    g_registered = true;
    // Early among the systems: widgets react to this frame's pointer before tweens and animators run.
    World::Instance().AddSystem(-1000, [](float, float) { Tick(); });
    Graphics::AddPass(Graphics::Canvas, [](IRenderBackend& b) { Canvas::RenderAll(b); });
    World::Instance().AddResetHook([] { EventSystem::Current().Reset(); });
    g_inputFrame = Input::frameNumber();
}

void UISystem::Tick() {
    // The frame loop starts an input frame before each step; a step without one has no new events.
    const bool newInput = Input::frameNumber() != g_inputFrame;
    const bool events = newInput && !Input::EventsThisFrame().empty();
    if (g_layoutEveryFrame || events) Canvas::ForceUpdateCanvases();
    if (!newInput) return;
    g_inputFrame = Input::frameNumber();
    EventSystem::Current().Process(Input::EventsThisFrame());
}

}  // namespace quill
