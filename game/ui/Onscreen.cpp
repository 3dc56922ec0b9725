#include "game/ui/Onscreen.h"

#include "engine/core/Application.h"
#include "game/ui/CardUIManager.h"

// The engine's own switch is the one fact; the game adds only the card faces it catches up on.
void Onscreen::SetShown(bool on) {
    if (quill::Application::framesSeen() == on) return;
    quill::Application::SetFramesSeen(on);
    if (on && CardUIManager::instance) CardUIManager::instance->BuildWaitingFaces();
}

bool Onscreen::Shown() { return quill::Application::framesSeen(); }
