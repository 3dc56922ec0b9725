// The battle's result panels: victory and defeat. Both are found by name under the canvas.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundations/Debuger.h"
#include "game/ui/GameUI.h"

namespace {
// Depth first; panels may sit inside a frame of their own.
quill::Transform* FindDeep(quill::Transform* root, std::string_view name) {
    // A null root gives null, so callers may pass a search result straight in. The root's own name
    // isn't tested, only those below it.
    if (!root) return nullptr;
    for (quill::Transform* child : root->children()) {
        if (child->gameObject()->name() == name) return child;
        // A child's whole subtree is searched before its next sibling, so with duplicate names the
        // first match in that order wins.
        if (quill::Transform* t = FindDeep(child, name)) return t;
    }
    return nullptr;
}

quill::Transform* ShowPanel(quill::GameObject* canvas, const char* panelName, const std::string& content) {
    quill::Transform* panel = FindDeep(canvas ? canvas->transform() : nullptr, panelName);
    if (!panel) {
        Debuger::LogError(std::string("没有结算面板 : ") + panelName);
        return nullptr;
    }
    // The text is filled in before the panel is switched on. A panel without ContentText still
    // opens, just with the wording it has.
    if (quill::Transform* t = FindDeep(panel, "ContentText"))
        if (auto* text = t->gameObject()->GetComponent<quill::Text>()) text->SetText(content);
    panel->gameObject()->SetActive(true);
    return panel;
}

// The search starts at the panel, not the canvas, so both result panels can have a BtnMenu without
// their clicks mixing. A missing button is skipped silently.
void AddClick(quill::Transform* panel, const char* buttonName, const Function& action) {
    quill::Transform* t = FindDeep(panel, buttonName);
    auto* button = t ? t->gameObject()->GetComponent<quill::Button>() : nullptr;
    if (button) button->onClick += action;
}
}  // namespace

void GameUI::OpenVictoryPanel(const std::string& content, Function onMenu) {
    if (!canvas) canvas = quill::GameObject::Find("Canvas");
    // The outcome is set before the panel is looked up, so the result stands even when the layout
    // has no such panel.
    outcome = 1;
    if (quill::Transform* panel = ShowPanel(canvas.Get(), "FinishPanel", content)) AddClick(panel, "BtnMenu", onMenu);
}

void GameUI::OpenLostPanel(const std::string& content, Function onMenu, Function onRetry) {
    if (!canvas) canvas = quill::GameObject::Find("Canvas");
    outcome = -1;
    if (quill::Transform* panel = ShowPanel(canvas.Get(), "LostPanel", content)) {
        AddClick(panel, "BtnMenu", onMenu);
        AddClick(panel, "BtnRetry", onRetry);
    }
}
