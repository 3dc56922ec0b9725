/*
 * Fills a scrolling grid with the cards of one page and reuses its entries from page to page. Init
 * binds the scene parts and fills the entries already in the grid from the first grade; OnEnable
 * then starts loading the other folders and fits the height. Open and the toggle go through
 * RefeshPage, which loads what it still needs, gathers the cards with PageCards and takes a grid
 * entry for each from Entry. The two entry lists run in parallel: one index must mean the same
 * entry in both. LateUpdate switches card faces by scroll position.
 */
#include "game/menus/MenuPool.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/cards/Card.h"
#include "game/foundations/TextFormat.h"
#include "game/menus/CardSimple.h"
#include "game/menus/MenuParts.h"
#include "game/ui/CardUI.h"

namespace {
std::vector<Card*> LoadCards(const char* folder) {
    std::vector<Card*> cards = quill::Resources::LoadAll<Card>(folder);
    if (cards.empty()) Debuger::LogWarning(std::string("卡池 ") + folder + " 里没有卡牌");
    return cards;
}
}  // namespace

void MenuPool::FindParts() {
    const quill::Transform* root = transform();
    using menus::FindPart;
    SR = FindPart<quill::ScrollRect>(root, "SR");
    GLayout = FindPart<quill::GridLayoutGroup>(root, "SR/Viewport/Content");
    contentRect = FindPart<quill::RectTransform>(root, "SR/Viewport/Content");
    upgradeToggle = FindPart<quill::Button>(root, "UpgradeToggle");
    DescrBtn = FindPart<quill::Button>(root, "DescrBtn");
    DescrPanel = FindPart<quill::GameObject>(root, "DescrPanel");
}

void MenuPool::Init() {
    if (inited_) return;
    inited_ = true;
    FindParts();
    cardSimpleGoList.clear();
    cardSimpleList.clear();
    if (contentRect)
        for (quill::Transform* child : contentRect->children()) {
            cardSimpleGoList.emplace_back(child->gameObject());
            cardSimpleList.emplace_back(child->gameObject()->GetComponent<CardSimple>());
        }
    cardGrade1Array = LoadCards("Deck/Pool/Grade1");
    for (size_t i = 0; i < cardSimpleGoList.size(); ++i) {
        quill::GameObject* go = cardSimpleGoList[i].Get();
        if (!go) continue;
        const bool shown = i < cardGrade1Array.size() && cardSimpleList[i];
        if (shown) cardSimpleList[i]->SetCardData(*cardGrade1Array[i]);
        go->SetActive(shown);
    }
    if (upgradeToggle) upgradeToggle->onClick.Add([this] { OnUpgradeToggleClick(); });
    if (DescrBtn)
        DescrBtn->onClick.Add([this] {
            if (DescrPanel) DescrPanel->SetActive(!DescrPanel->activeSelf());
        });
    if (DescrPanel) DescrPanel->SetActive(false);
    // An OnEnable that came before this point returned early, so it is run by hand if the tab is
    // already active.
    if (gameObject()->activeInHierarchy()) OnEnable();
}

void MenuPool::OnEnable() {
    if (!inited_) return;
    // AllLoad turns true only after the last folder, so a tab enabled before that starts the
    // routine again; the flags in both loaders keep finished folders from loading twice.
    if (!AllLoad) StartCoroutine(LoadRest());
    StartCoroutine(FitHeight());
}

void MenuPool::LateUpdate() { CullFaces(); }

void MenuPool::CullFaces() {
    quill::RectTransform* view = SR ? SR->viewport() : nullptr;
    if (!view || !GLayout) return;
    quill::Vector3 v[4];
    view->GetWorldCorners(v);
    // One row of margin each way, so a slow scroll never shows an empty cell.
    const float margin = (GLayout->cellSize.y + GLayout->spacing.y) * view->LocalToWorld().ApplyVector({0, 1}).y;
    // Corner 1 gives the upper edge and corner 0 the lower. Cell and spacing are local lengths, so
    // they are scaled to world units first: a cell 200 high with 20 spacing at scale 0.5 gives a
    // margin of 110.
    const float top = v[1].y + margin, bottom = v[0].y - margin;
    for (size_t i = 0; i < cardSimpleGoList.size(); ++i) {
        quill::GameObject* go = cardSimpleGoList[i].Get();
        CardSimple* entry = cardSimpleList[i].Get();
        CardUI* face = entry ? entry->face() : nullptr;
        if (!go || !face || !go->activeSelf()) continue;
        auto* rt = dynamic_cast<quill::RectTransform*>(go->transform());
        if (!rt) continue;
        quill::Vector3 c[4];
        rt->GetWorldCorners(c);
        const bool seen = c[0].y <= top && c[1].y >= bottom;
        // Only the face is switched, never the entry: the entry's own active state means that it
        // belongs to the page, which the test above and ShownEntries rely on.
        if (face->gameObject()->activeSelf() != seen) face->gameObject()->SetActive(seen);
    }
}

void MenuPool::LoadBaseGrades() {
    if (baseLoaded_) return;
    baseLoaded_ = true;
    cardGrade2Array = LoadCards("Deck/Pool/Grade2");
    cardGrade3Array = LoadCards("Deck/Pool/Grade3");
    cardGrade4Array = LoadCards("Deck/Pool/Grade4");
}

void MenuPool::LoadUpgrades() {
    if (AllLoad) return;
    upgradeGrade1Array = LoadCards("Deck/PoolUpgrade/Grade1");
    upgradeGrade2Array = LoadCards("Deck/PoolUpgrade/Grade2");
    upgradeGrade3Array = LoadCards("Deck/PoolUpgrade/Grade3");
    upgradeGrade4Array = LoadCards("Deck/PoolUpgrade/Grade4");
    // Both callers load the base grades first, so true here means that all eight folders are done.
    AllLoad = true;
}

// Spread over two frames so the first opening of the tab does not stall on eight folders.
quill::Routine MenuPool::LoadRest() {
    if (!baseLoaded_) {
        LoadBaseGrades();
        co_await quill::NextFrame{};
    }
    LoadUpgrades();
}

// Makes the content as high as the grid wants, which sets how far the list can scroll. The wait of
// one frame puts the reading after the entry changes made in the frame that started it.
quill::Routine MenuPool::FitHeight() {
    co_await quill::NextFrame{};
    if (!contentRect || !GLayout) co_return;
    const quill::Vector2 size = contentRect->sizeDelta();
    contentRect->SetSizeWithCurrentAnchors(quill::RectTransform::Axis::Vertical, GLayout->preferredHeight());
    Debuger::Log(TextFormat::FormatArgs("卡池高度 {0} -> {1}", size.y, contentRect->sizeDelta().y));
}

void MenuPool::Open() {
    // Page 0 means none shown yet; later openings keep the page the player left.
    if (currDisplayPage == 0) RefeshPage(1);
}

std::vector<Card*> MenuPool::PageCards(int page) const {
    const bool upgraded = page == 2;
    std::vector<Card*> out;
    for (const std::vector<Card*>* grade : {upgraded ? &upgradeGrade1Array : &cardGrade1Array,
                                           upgraded ? &upgradeGrade2Array : &cardGrade2Array,
                                           upgraded ? &upgradeGrade3Array : &cardGrade3Array,
                                           upgraded ? &upgradeGrade4Array : &cardGrade4Array})
        out.insert(out.end(), grade->begin(), grade->end());
    return out;
}

// Returns the entry at index, or makes one from the prefab when the slot is absent or empty. Null
// when the content, the prefab or the CardSimple on the entry is missing.
CardSimple* MenuPool::Entry(size_t index) {
    if (index < cardSimpleGoList.size() && cardSimpleGoList[index]) return cardSimpleList[index].Get();
    if (!contentRect) return nullptr;
    auto* tpl = quill::Resources::Load<quill::Template>(cardSimplePrefab);
    quill::GameObject* go = tpl ? quill::Instantiate(tpl, contentRect.Get()) : nullptr;
    if (!go) return nullptr;
    go->SetName("CardSimple" + std::to_string(index + 1));
    if (index >= cardSimpleGoList.size()) {
        cardSimpleGoList.resize(index + 1);
        cardSimpleList.resize(index + 1);
    }
    cardSimpleGoList[index] = go;
    cardSimpleList[index] = go->GetComponent<CardSimple>();
    return cardSimpleList[index].Get();
}

void MenuPool::RefeshPage(int page) {
    currDisplayPage = page;
    if (page != 1 && page != 2) return;
    // A tap may come before the loading routine got to these folders: they load now.
    LoadBaseGrades();
    if (page == 2) LoadUpgrades();
    const std::vector<Card*> cards = PageCards(page);
    // The longer of cards and entries, so new entries are made and spare ones hidden in one pass:
    // 40 cards over 12 entries makes 28, and a later page of 30 cards hides 10.
    const size_t count = std::max(cards.size(), cardSimpleGoList.size());
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        if (i >= cards.size()) {
            // Nothing stale stays on show: an entry past this page's cards is hidden.
            if (i < cardSimpleGoList.size() && cardSimpleGoList[i]) cardSimpleGoList[i]->SetActive(false);
            continue;
        }
        CardSimple* entry = Entry(i);
        if (!entry || !cards[i]) {
            Debuger::LogFormat("{0}页,错误卡 {1}", page, i);
            if (i < cardSimpleGoList.size() && cardSimpleGoList[i]) cardSimpleGoList[i]->SetActive(false);
            continue;
        }
        entry->gameObject()->SetActive(true);
        entry->SetCardData(*cards[i]);
    }
    // An inactive tab skips this, since OnEnable fits the height when it is shown.
    if (isActiveAndEnabled()) StartCoroutine(FitHeight());
}

void MenuPool::OnUpgradeToggleClick() {
    // Anything but page 1 leads to page 1, so a tap before the first Open shows the base cards.
    const bool toUpgraded = currDisplayPage == 1;
    RefeshPage(toUpgraded ? 2 : 1);
    if (auto* tick = menus::FindPart<quill::GameObject>(transform(), "UpgradeToggle/Box/True")) tick->SetActive(toUpgraded);
}

bool MenuPool::Back() {
    if (!DescrPanel || !DescrPanel->activeSelf()) return false;
    DescrPanel->SetActive(false);
    return true;
}

int MenuPool::ShownEntries() const {
    int n = 0;
    for (const auto& go : cardSimpleGoList)
        if (go && go->activeSelf()) ++n;
    return n;
}

void MenuPool::Deserialize(const quill::ContentReader& r) {
    cardSimplePrefab = r.GetString("cardSimplePrefab", cardSimplePrefab);
}
