/*
 * Turns a press, slide and release over the direction buttons into one direction for one slot.
 * StartDirChoose stores the slot and a callback and opens the panel; the pointer handlers move
 * curBtn and light the matching arrow on the DirMap. The release looks up the button's name,
 * closes the chooser, gives the direction to GameBridge and then runs the callback. Cancel closes
 * it without doing either.
 */
#include "game/ui/ChooseInst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BaseHex.h"
#include "game/flow/GameBridge.h"
#include "game/foundations/Debuger.h"
#include "game/units/PlayerControl.h"

namespace {
const std::map<std::string, HexDir>& ButtonDirs() {
    static const std::map<std::string, HexDir> dirs = {
        {"DirU", HexDir::Up},         {"DirUL", HexDir::LeftUp},    {"DirUR", HexDir::RightUp},
        {"DirD", HexDir::Down},       {"DirDL", HexDir::LeftDown},  {"DirDR", HexDir::RightDown},
    };
    return dirs;
}
// The reverse of ButtonDirs, used for the map's arrows. Null for None and any other value without
// an arrow, which SelectDir uses to turn such values away.
const char* ArrowName(HexDir d) {
    switch (d) {
        case HexDir::Up: return "DirU";
        case HexDir::LeftUp: return "DirUL";
        case HexDir::RightUp: return "DirUR";
        case HexDir::Down: return "DirD";
        case HexDir::LeftDown: return "DirDL";
        case HexDir::RightDown: return "DirDR";
        default: return nullptr;
    }
}
}  // namespace

// StartDirChoose calls this as well, in case the chooser is opened before Awake has run; the flag
// makes a repeat do nothing.
void ChooseInst::Init() {
    if (inited_) return;
    inited_ = true;
    quill::Transform* t = transform();
    if (quill::Transform* p = t->Find("ChoosePanel")) choosePanel = p->gameObject();
    quill::GameObject* mapGo = quill::GameObject::Find("DirMap");
    // A DirMap child of this object wins over one found by name elsewhere in the scene.
    if (quill::Transform* m = t->Find("DirMap")) mapGo = m->gameObject();
    if (mapGo) dirMap = mapGo->GetComponent<DirMap>();
    if (!choosePanel) return;
    // The panel's first child is its frame, not a button.
    quill::Transform* panel = choosePanel->transform();
    for (int i = 1; i < panel->childCount(); ++i) {
        const std::string& n = panel->GetChild(i)->gameObject()->name();
        if (auto it = ButtonDirs().find(n); it != ButtonDirs().end()) nameToDirDict[n] = it->second;
    }
}

bool ChooseInst::IsOpen() const { return choosePanel && choosePanel->activeSelf(); }

void ChooseInst::StartDirChoose(int slotIndex, FunctionParams callback) {
    Init();
    curSlotIndex = slotIndex;
    dragCardCallBack = std::move(callback);
    if (choosePanel) choosePanel->SetActive(true);
    if (dirMap) dirMap->DirMapAppear();
}

void ChooseInst::FinishDirChoose() {
    if (!curBtn) return;
    auto it = nameToDirDict.find(curBtn->name());
    if (it == nameToDirDict.end()) {
        Debuger::LogError("方向按钮没有方向: " + curBtn->name());
        return;
    }
    FinishDirChoose(it->second);
}

void ChooseInst::FinishDirChoose(HexDir dir) {
    // A choice made after the chooser closed (the hero's round began, or it was already used)
    // must not reach a slot.
    if (!IsOpen()) return;
    // Taken out before it runs, so a choice runs its completion once.
    FunctionParams callback = std::move(dragCardCallBack);
    dragCardCallBack = FunctionParams{};
    // The slot is copied and the panel closed before any outside call, so the bridge or the
    // callback may open the chooser again without this choice overwriting the new one. The bridge
    // gets the direction before the callback runs, because the callback may put a card in that
    // slot.
    const int slot = curSlotIndex;
    if (choosePanel) choosePanel->SetActive(false);
    if (dirMap) dirMap->DirMapDisappear();
    if (GameBridge* bridge = GameBridge::instance) bridge->SetSlotDir(slot, dir);
    if (callback) callback(ParamList{slot});
}

void ChooseInst::Cancel() {
    dragCardCallBack = FunctionParams{};
    if (curBtn) SetPressed(curBtn.Get(), false);
    if (lastBtn) SetPressed(lastBtn.Get(), false);
    if (choosePanel) choosePanel->SetActive(false);
    if (dirMap) dirMap->DirMapDisappear();
}

// Tests only the object the ray hit, not its parents, so the tag must be on the object that
// receives the hit.
quill::GameObject* ChooseInst::ButtonUnder(quill::PointerEventData& e) const {
    quill::GameObject* go = e.pointerCurrentRaycast.gameObject.Get();
    if (!go || !go->CompareTag("DirBtn")) return nullptr;
    return go;
}

void ChooseInst::SetPressed(quill::GameObject* btn, bool pressed) {
    if (!btn) return;
    btn->transform()->SetLocalScale(pressed ? quill::Vector3{1.12f, 1.12f, 1} : quill::Vector3{1, 1, 1});
    if (auto* img = btn->GetComponent<quill::Image>())
        img->SetColor(pressed ? quill::Color{0.95f, 0.75f, 0.25f, 1} : quill::Color{0.22f, 0.27f, 0.36f, 0.92f});
}

void ChooseInst::Select(quill::GameObject* btn) {
    SetPressed(btn, true);
    auto it = nameToDirDict.find(btn->name());
    if (it == nameToDirDict.end()) Debuger::LogError("方向按钮没有方向: " + btn->name());
    if (dirMap) dirMap->SelectDir(it == nameToDirDict.end() ? HexDir::None : it->second);
}

void ChooseInst::OnPointerDown(quill::PointerEventData& e) {
    if (!IsOpen()) return;
    quill::GameObject* btn = ButtonUnder(e);
    if (!btn) return;
    if (curBtn && curBtn.Get() != btn) SetPressed(curBtn.Get(), false);
    curBtn = btn;
    lastBtn = btn;
    Select(btn);
}

// Without the threshold even a short slide counts as a drag, so the pick can follow the finger at
// once.
void ChooseInst::OnInitializePotentialDrag(quill::PointerEventData& e) { e.useDragThreshold = false; }

// Press A and slide to B: lastBtn becomes A, curBtn becomes B, B is lit and A goes back to normal.
// Between buttons nothing changes, so the pick stays on the last one touched.
void ChooseInst::OnDrag(quill::PointerEventData& e) {
    if (!IsOpen()) return;
    quill::GameObject* btn = ButtonUnder(e);
    if (!btn) return;
    if (!curBtn) {
        OnPointerDown(e);
        return;
    }
    if (btn == curBtn.Get()) return;
    lastBtn = curBtn;
    curBtn = btn;
    Select(btn);
    SetPressed(lastBtn.Get(), false);
}

// Confirms curBtn, even if the pointer has since slid off the buttons.
void ChooseInst::OnPointerUp(quill::PointerEventData&) {
    if (!IsOpen()) return;
    if (curBtn) {
        if (dirMap) dirMap->DirMapDisappear();
        SetPressed(curBtn.Get(), false);
        FinishDirChoose();
    }
    if (lastBtn) SetPressed(lastBtn.Get(), false);
}

// ---------------------------------------------------------------------------------------------

void DirMap::DirMapAppear() {
    gameObject()->SetActive(true);
    PlaceAtHero();
    SelectDir(HexDir::None);
}

void DirMap::DirMapDisappear() { gameObject()->SetActive(false); }

// None is let through although it has no arrow: it matches none of the six, so all of them are
// dimmed. Each call restyles all six, which is how the arrow lit before goes out.
void DirMap::SelectDir(HexDir dir) {
    if (dir != HexDir::None && !ArrowName(dir)) return;
    selected_ = dir;
    for (HexDir d : {HexDir::Up, HexDir::LeftUp, HexDir::RightUp, HexDir::Down, HexDir::LeftDown, HexDir::RightDown}) {
        quill::Transform* arrow = transform()->Find(ArrowName(d));
        if (!arrow) continue;
        const bool lit = d == dir;
        arrow->SetLocalScale(lit ? quill::Vector3{1.3f, 1.3f, 1} : quill::Vector3{1, 1, 1});
        if (auto* img = arrow->gameObject()->GetComponent<quill::Image>())
            img->SetColor(lit ? quill::Color{1, 0.8f, 0.2f, 1} : quill::Color{1, 1, 1, 0.35f});
    }
}

void DirMap::PlaceAtHero() {
    GameBridge* bridge = GameBridge::instance;
    PlayerControl* hero = bridge ? bridge->GetCurrentPlayer() : nullptr;
    BaseHex* cell = hero ? hero->GetStandHex() : nullptr;
    quill::Camera* cam = quill::Camera::main();
    if (!cell || !cam) return;
    const quill::Vector3 s = cam->WorldToScreenPoint(cell->GetStandPosition());
    // A depth of zero or less means the cell is not in front of the camera and has no usable
    // screen point. The map then stays where it was, as it does when the hero, cell or camera is
    // missing.
    if (s.z <= 0) return;
    const quill::Vector2 w = quill::Canvas::ScreenToWorld({s.x, s.y});
    transform()->SetPosition({w.x, w.y, 0});
}
