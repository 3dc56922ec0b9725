/*
 * Moves a panel and its highlight along world x by mSpeed for each click on the button of the same
 * object. A negative mSpeed moves them left; with the default of 0 they stay put. Either reference
 * may be empty and is then skipped.
 */
#include "game/ui/MovePanelBtnTemp.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

void MovePanelBtnTemp::Deserialize(const quill::ContentReader& r) {
    mSpeed = r.GetFloat("mSpeed", mSpeed);
    r.GetObjectRef("panel", [this](quill::GameObject* go) { panel = go ? go->transform() : nullptr; });
    r.GetObjectRef("highlight", [this](quill::GameObject* go) { highlight = go ? go->transform() : nullptr; });
}

void MovePanelBtnTemp::Start() {
    if (auto* button = gameObject()->GetComponent<quill::Button>()) button->onClick.Add([this] { MoveIt(); }, this);
}

void MovePanelBtnTemp::MoveIt() {
    for (const quill::Ref<quill::Transform>& t : {panel, highlight})
        if (t) t->SetPosition(t->position() + quill::Vector3{mSpeed, 0, 0});
}
