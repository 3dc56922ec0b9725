/*
 * Fills a scrolling grid with card faces from a pool of entries, where an inactive entry counts as
 * free. Open claims free entries and builds more when none is left; Back releases them all by
 * deactivating them. Back therefore has to run between two lists, or the second is added to the
 * first.
 */
#include "game/ui/DeckPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CardUI.h"

void DeckPanel::Init() {
    // Open calls this each time; the guard keeps the pool and the click handler from being added
    // twice.
    if (inited_) return;
    inited_ = true;
    if (quill::Transform* c = transform()->Find("Scroll View/Viewport/Content")) {
        contentRect = c->gameObject()->GetComponent<quill::RectTransform>();
        GLayout = c->gameObject()->GetComponent<quill::GridLayoutGroup>();
        // Entries already placed in the template join the pool.
        for (quill::Transform* t : c->children())
            if (auto* ui = t->gameObject()->GetComponent<CardUI>()) cardSimpleList.emplace_back(ui);
    }
    if (quill::Transform* b = transform()->Find("BtnBack")) btnBack = b->gameObject()->GetComponent<quill::Button>();
    if (btnBack) btnBack->onClick.Add([this] { Back(); }, this);
}

void DeckPanel::Open(const CardList& cards, Function back) {
    Init();
    gameObject()->SetActive(true);
    callBack = std::move(back);
    if (!contentRect) return;
    for (const CardPtr& c : cards) {
        if (!c) continue;
        CardUI* entry = nullptr;
        for (auto& e : cardSimpleList)
            if (e && !e->gameObject()->activeSelf()) {
                entry = e.Get();
                break;
            }
        if (!entry) {
            entry = CardUI::Build(c, contentRect->transform(), 1, true, false);
            if (!entry) return;
            entry->gameObject()->SetName("CardSimple" + std::to_string(cardSimpleList.size()));
            cardSimpleList.emplace_back(entry);
        }
        entry->gameObject()->SetActive(true);
        entry->SetCard(c);
        entry->ChangeToFull();
    }
    StartCoroutine(FitContent());
}

void DeckPanel::OnEnable() {
    // The first activation may come before Init has found the content and the grid.
    if (inited_) StartCoroutine(FitContent());
}

// The grid lays itself out in the frame; its height is right one frame later.
quill::Routine DeckPanel::FitContent() {
    co_await quill::NextFrame{};
    if (contentRect && GLayout)
        contentRect->SetSizeDelta({contentRect->sizeDelta().x, GLayout->PreferredSize().y});
}

void DeckPanel::Back() {
    // A copy, since the callback may call Open and replace callBack while it is still running.
    Function cb = callBack;
    // Runs before the hiding below, so the callback still finds the entries shown.
    if (cb) cb();
    for (auto& e : cardSimpleList)
        if (e) e->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

int DeckPanel::ShownCount() const {
    int n = 0;
    for (const auto& e : cardSimpleList)
        if (e && e->gameObject()->activeSelf()) ++n;
    return n;
}
