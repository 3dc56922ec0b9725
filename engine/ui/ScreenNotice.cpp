/*
 * Builds a banner out of ordinary UI objects and tracks the latest one in the static shown_. Show
 * either refills the timer of a notice with the same text or destroys the old object tree and
 * builds a new one. From then on Update runs down left_, fades the whole group through its alpha
 * and destroys the root, and OnDestroy clears shown_.
 */
#include "engine/ui/ScreenNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quill {

namespace {
constexpr int kAboveEverything = 10000;
constexpr float kBandHeight = 160;
}  // namespace

void ScreenNotice::Show(const std::string& text, float seconds) {
    if (shown_ && shown_->text_ == text) {
        // The fade is added on top, so the text stays opaque for the full time: 6 seconds gives
        // 6.5 here, and alpha starts to drop once less than 0.5 is left. A notice already fading
        // returns to full strength.
        shown_->left_ = seconds + kFade;
        return;
    }
    if (shown_) Destroy(shown_->gameObject());

    GameObject* root = GameObject::Create("ScreenNotice");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kAboveEverything;
    auto* group = root->AddComponent<CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;  // a notice never takes a tap meant for the game
    DontDestroyOnLoad(root);

    GameObject* band = GameObject::Create("Band", root->transform());
    auto* bandRect = band->AddComponent<RectTransform>();
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->SetPivot({0.5f, 1});
    bandRect->SetSizeDelta({0, kBandHeight});
    bandRect->SetAnchoredPosition({0, -40});
    band->AddComponent<Image>()->SetColor({0.08f, 0.07f, 0.06f, 0.85f});

    GameObject* label = GameObject::Create("Text", band->transform());
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({-60, 0});
    auto* t = label->AddComponent<Text>();
    t->SetFontSize(40);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetWrap(true);
    t->SetColor({1, 0.93f, 0.78f, 1});
    t->SetText(text);

    auto* notice = root->AddComponent<ScreenNotice>();
    notice->text_ = text;
    notice->left_ = seconds + kFade;
    shown_ = notice;
}

std::string ScreenNotice::Current() { return shown_ ? shown_->text_ : std::string(); }

void ScreenNotice::Update() {
    left_ -= Time::unscaledDeltaTime();  // a paused game still shows and clears its notice
    if (left_ < kFade) World::Instance().NoteActivity();
    if (auto* group = gameObject()->GetComponent<CanvasGroup>()) group->SetAlpha(left_ < kFade ? left_ / kFade : 1.0f);
    if (left_ <= 0) Destroy(gameObject());
}

void ScreenNotice::OnDestroy() {
    // When Show replaces a notice, shown_ may already point at the new one by the time the old one
    // is torn down, so only the current notice may clear it.
    if (shown_ == this) shown_ = nullptr;
}

}  // namespace quill
