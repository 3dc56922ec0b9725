/*
 * Builds a modal question on a canvas of its own that outlives scene changes, and closes it once,
 * whichever way the answer comes. Both buttons, the back key and Dismiss lead into Answer, which
 * frees the open slot before it runs the callback. The static open_ pointer holds the dialog now
 * showing, and Show does nothing while it is set.
 */
#include "engine/ui/ConfirmDialog.h"

#include "engine/core/GameObject.h"
#include "engine/input/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quill {

namespace {
constexpr int kAboveTheGame = 9000;  // under the screen notice, over every scene's canvas

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Anchors at opposite corners with a zero size delta stretch the text over its parent, so the
// parent's size decides the text box.
Text* Label(Transform* parent, const std::string& text, int size) {
    GameObject* go = GameObject::Create("Text", parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* t = go->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor({0.98f, 0.94f, 0.86f, 1});
    t->SetText(text);
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Color color, const std::string& text) {
    RectTransform* rt = MakeRect(name, parent, {320, 150}, pos);  // a thumb's width and more
    rt->gameObject()->AddComponent<Image>()->SetColor(color);
    auto* b = rt->gameObject()->AddComponent<Button>();
    Label(rt, text, 48);
    return b;
}
}  // namespace

void ConfirmDialog::Show(const std::string& question, const std::string& yes, const std::string& no,
                         std::function<void()> onYes) {
    // A question asked while another is open is dropped together with its callback.
    if (open_) return;
    GameObject* root = GameObject::Create("ConfirmDialog");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kAboveTheGame;
    DontDestroyOnLoad(root);

    // The dimmed backdrop takes every tap, so nothing under the question reacts.
    GameObject* dim = GameObject::Create("Dim", root->transform());
    auto* dimRect = dim->AddComponent<RectTransform>();
    dimRect->SetAnchors({0, 0}, {1, 1});
    dimRect->SetSizeDelta({0, 0});
    dim->AddComponent<Image>()->SetColor({0, 0, 0, 0.55f});

    RectTransform* panel = MakeRect("Panel", root->transform(), {860, 520}, {0, 0});
    panel->gameObject()->AddComponent<Image>()->SetColor({0.16f, 0.13f, 0.11f, 0.97f});
    Label(MakeRect("Question", panel, {780, 220}, {0, 110}), question, 56);

    auto* dialog = root->AddComponent<ConfirmDialog>();
    dialog->onYes_ = std::move(onYes);
    // The handlers hold a Ref and test it before use, so one that fires after the dialog is gone
    // does nothing.
    Ref<ConfirmDialog> ref(dialog);
    // The buttons sit 400 apart and are 320 wide, which leaves a gap of 80 between no and yes.
    MakeButton("BtnNo", panel, {-200, -140}, {0.32f, 0.30f, 0.28f, 1}, no)->onClick += [ref] {
        if (ref) ref->Answer(false);
    };
    MakeButton("BtnYes", panel, {200, -140}, {0.72f, 0.36f, 0.22f, 1}, yes)->onClick += [ref] {
        if (ref) ref->Answer(true);
    };
    dialog->backId_ = BackKey::Add(root, [ref] {
        if (ref) ref->Answer(false);
        return true;
    });
    open_ = dialog;
}

void ConfirmDialog::Dismiss() {
    if (open_) open_->Answer(false);
}

void ConfirmDialog::Answer(bool yes) {
    if (answered_) return;  // a second tap while it closes
    answered_ = true;
    BackKey::Remove(backId_);
    // Cleared before the callback runs, so onYes may open another dialog at once.
    if (open_ == this) open_ = nullptr;
    Destroy(gameObject());
    if (yes && onYes_) onYes_();
}

// Covers a dialog destroyed without an answer: open_ would otherwise dangle and keep later
// questions from opening.
void ConfirmDialog::OnDestroy() {
    if (open_ == this) open_ = nullptr;
    BackKey::Remove(backId_);
}

}  // namespace quill
