#include "game/ui/Onscreen.h"

#include "engine/core/Application.h"
#include "game/ui/CardUIManager.h"

namespace {
bool g_shown = true;
}

void Onscreen::SetShown(bool on) {
    if (g_shown == on) return;
    g_shown = on;
    quill::Application::SetFramesSeen(on);
    if (on && CardUIManager::instance) CardUIManager::instance->BuildWaitingFaces();
}

bool Onscreen::Shown() { return g_shown; }
