/*
 * Builds a card's face from templates and carries a hand card through press, hold, drag and
 * release. A face is instantiated, its parts are looked up once by path, and its rows are then
 * destroyed and rebuilt from the card's action list on each change of form. For input, a press
 * opens a pick with CardUIManager, dragging sets a target position, and LateUpdate eases the card
 * towards it. Release puts the card back in the hand; the pick ends there for a tap, or at the end
 * of the drag. A panel card skips all of that and only reports its release.
 */
#include "game/ui/CardUI.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/HalfAreaAction.h"
#include "game/foundations/TextFormat.h"
#include "game/ui/CardIcons.h"
#include "game/ui/CardUIManager.h"
#include "game/units/StandardState.h"

namespace {

// Null passes through: a missing root or path gives null, which TextAt and Show accept, so a
// template may lack a part without breaking the fill.
quill::GameObject* Child(quill::Transform* root, const char* path) {
    quill::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
quill::Text* TextAt(quill::Transform* root, const char* path) {
    quill::GameObject* go = Child(root, path);
    return go ? go->GetComponent<quill::Text>() : nullptr;
}
void Show(quill::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Also switches the part on, so a row can first be hidden as a whole and then show just the parts
// that receive text.
void SetText(quill::Transform* row, const char* part, const std::string& text, bool green = false) {
    if (quill::Text* t = TextAt(row, part)) {
        t->SetText(green ? "<color=green>" + text + "</color>" : text);
        t->gameObject()->SetActive(true);
    }
}
std::string Num(float v) { return TextFormat::ToText(v); }

// Null means the action has no word of its own; the caller then keeps the text already in the row.
const char* ActionLabel(ActionType t) {
    switch (t) {
        case ActionType::Melee:
        case ActionType::Shoot: return "攻击";
        case ActionType::Heal: return "治疗";
        case ActionType::Defense: return "防御";
        case ActionType::Move: return "移动";
        default: return nullptr;
    }
}

// Long labels size to their text so a row never clips a word.
void FitWidth(quill::GameObject* go) {
    auto* t = go ? go->GetComponent<quill::Text>() : nullptr;
    auto* rt = go ? go->GetComponent<quill::RectTransform>() : nullptr;
    // The width is measured from the current text, so the text must be set before this is called.
    if (t && rt) rt->SetSizeDelta({t->preferredWidth() + 2, rt->sizeDelta().y});
}

// Wrapping labels grow the row to their height.
void FitHeight(quill::Transform* row, quill::GameObject* label) {
    // Both row and label must exist here; only their components are checked. Like FitWidth, it has
    // to run after the text is set.
    auto* t = label->GetComponent<quill::Text>();
    auto* rt = label->GetComponent<quill::RectTransform>();
    auto* rowRt = row->gameObject()->GetComponent<quill::RectTransform>();
    if (!t || !rt || !rowRt) return;
    // 46 is also the row height below which FitRowsToFace does not shrink, so a one-line label
    // keeps the normal row size.
    const float h = std::max(46.f, t->preferredHeight());
    rt->SetSizeDelta({rt->sizeDelta().x, h});
    rowRt->SetSizeDelta({rowRt->sizeDelta().x, h});
}

const quill::Template* Load(const char* path) { return quill::Resources::Load<quill::Template>(path); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building and the faces

CardUI* CardUI::Build(const CardPtr& c, quill::Transform* parent, float scale, bool inUI, bool blocksRaycasts) {
    // The order matters: Init finds group_ before it is used, and the card is set before
    // ChangeToFull, which stops short of the name and rows when there is no card.
    const quill::Template* tpl = Load(kTemplate);
    if (!tpl) return nullptr;
    quill::GameObject* go = quill::Instantiate(tpl, parent);
    auto* ui = go ? go->GetComponent<CardUI>() : nullptr;
    if (!ui) return nullptr;
    ui->Init();
    ui->IsInUI = inUI;
    if (ui->group_) ui->group_->blocksRaycasts = blocksRaycasts;
    go->transform()->SetLocalScale({scale, scale, 1});
    ui->SetCard(c);
    ui->ChangeToFull();
    return ui;
}

CardUI* CardUI::Build(const Card* tpl, quill::Transform* parent, float scale) {
    if (!tpl) return nullptr;
    // The asset outlives every face; the face only borrows it.
    CardPtr borrowed(const_cast<Card*>(tpl), [](Card*) {});
    return Build(borrowed, parent, scale, true, false);
}

// Runs once however often it is called. Build and the form changes call it themselves, so they do
// not depend on Start having run.
void CardUI::Init() {
    if (inited_) return;
    inited_ = true;
    quill::Transform* t = transform();
    group_ = gameObject()->GetComponent<quill::CanvasGroup>();
    full = Child(t, "Full");
    nameBg = Child(t, "Full/NameBg");
    cardName = TextAt(t, "Full/NameBg/CardName");
    fullMainMana = Child(t, "Full/ManaMain");
    if (quill::GameObject* z = Child(t, "Full/Main/AttDescr")) fullMainZone = z->transform();
    areaDescrZone = Child(t, "Full/Main/AreaDescr");
    hexIcon = TextAt(t, "Full/Main/AreaDescr/HexIcon");
    priceUI = Child(t, "Full/PriceUI");
    priceText = TextAt(t, "Full/PriceUI/PriceText");
    halfMainZone = Child(t, "HalfMain");
    halfBg = Child(t, "HalfMain/Bg");
    halfMainMana = Child(t, "HalfMain/ManaMain");
    additionManaCostUi = Child(t, "HalfMain/AdditionManaCost");
}

void CardUI::Start() { Init(); }

quill::RectTransform* CardUI::rect() const { return gameObject()->GetComponent<quill::RectTransform>(); }

// The sign picks the form: a CostTop of 2 prints "+2", -1 prints a red "-1", and 0 hides the
// badge.
void CardUI::SetManaBadge(quill::GameObject* badge) {
    if (!badge || !card) return;
    const int cost = card->CostTop;
    badge->SetActive(cost != 0);
    if (cost == 0) return;
    std::string n = std::to_string(cost);
    if (quill::Text* t = TextAt(badge->transform(), "Text"))
        t->SetText(cost > 0 ? "+" + n : "<color=#ff0000>" + n + "</color>");
}

void CardUI::ChangeToFull() {
    Init();
    Show(halfMainZone.Get(), false);
    Show(full.Get(), true);
    if (auto* rt = rect()) rt->SetSizeDelta(kFullSize);
    if (auto* img = gameObject()->GetComponent<quill::Image>()) img->SetColor({0.15f, 0.17f, 0.22f, 1});
    // Without a card the face is only switched and sized. The fill functions read card unchecked,
    // so they must stay behind this test.
    if (!card) return;
    if (cardName) cardName->SetText(card->IsUpgrade ? "<color=green>" + card->name + "</color>" : card->name);
    if (nameBg)
        if (auto* img = nameBg->GetComponent<quill::Image>()) img->SetColor(CardIcons::GradeColor(card->grade));
    SetManaBadge(fullMainMana.Get());
    // Old rows go first; otherwise a second call would add the same rows again below them.
    ClearFullAttribute();
    FillFullRows();
}

void CardUI::ChangeToHalf() {
    Init();
    Show(full.Get(), false);
    Show(halfMainZone.Get(), true);
    if (auto* rt = rect()) rt->SetSizeDelta(kHalfSize);
    // The half face draws its own background; the card's own plate stays out of the way.
    if (auto* img = gameObject()->GetComponent<quill::Image>()) img->SetColor(quill::Color::clear());
    // FillHalfRows reads card without a check and relies on this return.
    if (!card) return;
    SetManaBadge(halfMainMana.Get());
    FillHalfRows();
}

void CardUI::ClearFullAttribute() {
    if (!fullMainZone) return;
    // Walks a copy of the child list, so that destroying rows cannot disturb the loop.
    for (quill::Transform* row : std::vector<quill::Transform*>(fullMainZone->children()))
        quill::DestroyImmediate(row->gameObject());
    // Filling only ever switches the area badge on, so it is hidden here; otherwise a card without
    // an area would keep the previous badge.
    Show(areaDescrZone.Get(), false);
}

// Counts rows, not actions: a Shoot action makes two, one for its value and one for its range.
// Inactive rows count here, though FitRowsToFace skips them.
int CardUI::FullRowCount() const {
    if (!fullMainZone) return 0;
    int n = 0;
    for (quill::Transform* row : fullMainZone->children())
        if (quill::IsAlive(row->gameObject())) ++n;
    return n;
}

// Null when the row template does not load or the face has no row zone; callers then stop adding
// that row.
quill::GameObject* CardUI::AddRow() {
    const quill::Template* tpl = Load("Prefabs/Card/AttSet");
    return tpl && fullMainZone ? quill::Instantiate(tpl, fullMainZone.Get()) : nullptr;
}

// Long state texts would run off the face at a readable size: they give up lines (the held
// card's tips print them whole) until every row fits.
void CardUI::FitRowsToFace() {
    if (!fullMainZone) return;
    constexpr float kSpacing = 4, kRowHeight = 46;
    // With a full face 300 high this leaves 220 for the rows and the gaps between them.
    const float avail = kFullSize.y - 80;
    std::vector<quill::RectTransform*> rows;
    float total = 0;
    for (quill::Transform* row : fullMainZone->children()) {
        if (!quill::IsAlive(row->gameObject()) || !row->gameObject()->activeSelf()) continue;
        auto* rt = row->gameObject()->GetComponent<quill::RectTransform>();
        if (!rt) continue;
        rows.push_back(rt);
        // The gap is added from the second row on: heights 46, 46 and 150 give 242 + 8 = 250.
        total += rt->sizeDelta().y + (total > 0 ? kSpacing : 0);
    }
    // The half unit of slack keeps float rounding from causing another round. Each round either
    // removes the whole excess or brings one row down to kRowHeight, so the loop ends.
    while (total > avail + 0.5f) {
        quill::RectTransform* tallest = nullptr;
        for (quill::RectTransform* rt : rows)
            if (rt->sizeDelta().y > kRowHeight && (!tallest || rt->sizeDelta().y > tallest->sizeDelta().y)) tallest = rt;
        // Every row is already at the minimum, so nothing more can be given up. Five rows of 46
        // need 246 and stay that way, although 220 is available.
        if (!tallest) break;
        // The tallest row pays for the whole excess if it can: with a total of 250 against 220, a
        // row of 150 becomes 120.
        const float h = std::max(kRowHeight, tallest->sizeDelta().y - (total - avail));
        total -= tallest->sizeDelta().y - h;
        tallest->SetSizeDelta({tallest->sizeDelta().x, h});
        // The labels inside were sized by FitHeight to the old height, so those now taller than
        // the row are cut with it.
        for (quill::Transform* part : tallest->transform()->children())
            if (auto* prt = part->gameObject()->GetComponent<quill::RectTransform>(); prt && prt->sizeDelta().y > h)
                prt->SetSizeDelta({prt->sizeDelta().x, h});
    }
}

void CardUI::FillFullRows() {
    FillFullRowsInOrder();
    // Fitting comes last because it needs the final heights of all rows, including those FitHeight
    // has grown.
    FitRowsToFace();
}

// Requires a card. Rows appear in the order of the action list, followed by the keyword rows. If a
// row cannot be made for an action, the rest of the fill is dropped.
void CardUI::FillFullRowsInOrder() {
    const auto& actions = card->topHalfList;
    // The face has one area badge, so when several actions have an area, the last one shown wins.
    auto showArea = [this](const UiIcon& icon) {
        if (!areaDescrZone) return;
        areaDescrZone->SetActive(true);
        CardIcons::Apply(areaDescrZone.Get(), icon);
        if (hexIcon) hexIcon->SetText(icon.glyph);
    };
    // This card prints one attack row over a three-line area and nothing else.
    if (card->name == "无能怒吼" || card->name == "无能怒吼+") {
        quill::GameObject* row = AddRow();
        if (!row) return;
        quill::Transform* r = row->transform();
        showArea(CardIcons::TriLine3());
        if (quill::GameObject* lt = Child(r, "LongText")) {
            lt->SetActive(true);
            // Moves the label in front of the icon and number.
            lt->transform()->SetSiblingIndex(0);
        }
        SetText(r, "LongText", "攻击");
        if (actions && !actions->empty() && actions->front()) {
            CardIcons::Apply(Child(r, "Icon"), CardIcons::Action(actions->front()->acType));
            SetText(r, "Text", Num(actions->front()->value1));
        }
        return;
    }
    if (actions)
        for (const HalfAreaAction* a : *actions) {
            if (!a) continue;
            quill::GameObject* row = AddRow();
            if (!row) return;
            quill::Transform* r = row->transform();
            quill::GameObject* icon = Child(r, "Icon");
            // Hides the parts of a normal row, for rows whose text goes into one wide label
            // instead. SetText switches that label on afterwards.
            auto hideNumberAndIcon = [&] {
                Show(icon, false);
                Show(Child(r, "Text"), false);
                Show(Child(r, "LongText"), false);
            };
            // The order of the tests counts: a Push with value2 11 is checked for Single or Line,
            // then for Self, before the bare value2 11 test catches the remaining zones. A Push
            // with another value2 reaches the last branch, where its icon is empty.
            if (a->acType == ActionType::PickUp) {
                Show(icon, false);
                SetText(r, "Text", std::to_string(a->Distance), true);
                SetText(r, "LongText", "拾取", true);
            } else if (a->acType == ActionType::CastState) {
                hideNumberAndIcon();
                Show(Child(r, "LongLongText"), false);
                // A missing state prints an empty text, and the row keeps the minimum height of
                // 46.
                SetText(r, "FreeText", a->state ? a->state->Describe : std::string());
                FitHeight(r, Child(r, "FreeText"));
            } else if (a->acType == ActionType::Push && a->value2 == 10) {
                Show(icon, false);
                SetText(r, "Text", Num(a->value1), true);
                SetText(r, "LongText", "击退", true);
            } else if (a->acType == ActionType::Push && a->value2 == 11 &&
                       (a->zoneType == ZoneType::Single || a->zoneType == ZoneType::Line)) {
                Show(icon, false);
                SetText(r, "Text", Num(a->value1), true);
                SetText(r, "LongText", "拉近", true);
            } else if (a->acType == ActionType::Push && a->value2 == 11 && a->zoneType == ZoneType::Self) {
                hideNumberAndIcon();
                SetText(r, "LongLongText", "将自己反向<color=green>击退" + Num(a->value1) + "</color>");
                FitHeight(r, Child(r, "LongLongText"));
            } else if (a->acType == ActionType::Push && a->value2 == 11) {
                // Left as the row template shows it.
            } else {
                Show(Child(r, "LongText"), true);
                CardIcons::Apply(icon, CardIcons::Action(a->acType));
                SetText(r, "Text", Num(a->value1));
                // An action without a label, such as Idle, still shows LongText, with the text the
                // template gave it.
                if (const char* label = ActionLabel(a->acType)) SetText(r, "LongText", label);
            }
            // Checked apart from the chain above, so the area badge appears whatever kind of row
            // the action produced.
            if (a->zoneType == ZoneType::Sweep) showArea(CardIcons::Fan3());
            else if (a->zoneType == ZoneType::Impale) showArea(CardIcons::Line3());
            // The range gets a row of its own, directly below the row with the shot's value.
            if (a->acType == ActionType::Shoot) {
                quill::GameObject* range = AddRow();
                if (!range) return;
                Show(Child(range->transform(), "Icon"), false);
                SetText(range->transform(), "Text", std::to_string(a->Distance));
                SetText(range->transform(), "LongText", "射程");
            }
        }
    // A row with just a green word; if the row cannot be made, this keyword is skipped and the
    // next ones are still tried.
    auto keywordRow = [this](const char* label) {
        quill::GameObject* row = AddRow();
        if (!row) return;
        Show(Child(row->transform(), "Icon"), false);
        Show(Child(row->transform(), "Text"), false);
        SetText(row->transform(), "LongText", label, true);
    };
    if (card->isTemp) keywordRow("临时");
    if (card->IsGhost) keywordRow("幽灵");
    if (card->isAbandon) keywordRow("掉落");
    if (card->twinspell) {
        quill::GameObject* row = AddRow();
        if (!row) return;
        quill::Transform* r = row->transform();
        Show(Child(r, "Icon"), false);
        Show(Child(r, "Text"), false);
        Show(Child(r, "LongText"), false);
        // Without a twin card the brackets stay empty.
        SetText(r, "LongLongText",
                TextFormat::FormatArgs("<color=green>衍生</color>:[{0}]", card->twinCard ? card->twinCard->name : ""));
        FitHeight(r, Child(r, "LongLongText"));
    }
}

void CardUI::FillHalfRows() {
    quill::Transform* zone = halfMainZone ? halfMainZone->transform() : nullptr;
    if (!zone) return;
    // Rebuilt from scratch: drop the rows of an earlier fill, keep the fixed parts.
    for (quill::Transform* c : std::vector<quill::Transform*>(zone->children())) {
        quill::GameObject* go = c->gameObject();
        if (go != halfBg.Get() && go != halfMainMana.Get() && go != additionManaCostUi.Get()) quill::DestroyImmediate(go);
    }
    const quill::Template* iconTpl = Load("Prefabs/Card/HalfIcon");
    const quill::Template* textTpl = Load("Prefabs/Card/HalfText");
    const quill::Template* longTpl = Load("Prefabs/Card/HalfTextLong");
    // The old rows are already gone at this point, so a failed load or a card without actions
    // leaves just the fixed parts.
    if (!iconTpl || !textTpl || !longTpl || !card->topHalfList) return;
    // Adds a long label at the end of the zone or, when `before` is given, moves it to that
    // object's place, so it comes out just ahead of it.
    auto addLong = [&](const std::string& s, quill::GameObject* before) {
        quill::GameObject* l = quill::Instantiate(longTpl, zone);
        if (auto* t = l->GetComponent<quill::Text>()) t->SetText(s);
        FitWidth(l);
        if (before) l->transform()->SetSiblingIndex(before->transform()->GetSiblingIndex());
        return l;
    };
    int rowNo = 0;
    for (const HalfAreaAction* a : *card->topHalfList) {
        if (!a) continue;
        // Null actions are skipped before counting, so they do not use up one of the three printed
        // rows.
        ++rowNo;
        quill::GameObject* icon = quill::Instantiate(iconTpl, zone);
        quill::GameObject* value = quill::Instantiate(textTpl, zone);
        // Only three rows are printed; a fourth action gets empty objects.
        if (rowNo > 3) continue;
        auto* valueText = value->GetComponent<quill::Text>();
        // Writes through valueText and value, so it must not be called in the branches that
        // destroy value.
        auto setValue = [&](const std::string& s) {
            if (valueText) valueText->SetText(s);
            FitWidth(value);
        };
        if (a->acType == ActionType::PickUp) {
            quill::DestroyImmediate(icon);
            setValue("拾取 " + std::to_string(a->Distance));
        } else if (a->acType == ActionType::Push && a->value2 == 11 &&
                   (a->zoneType == ZoneType::Single || a->zoneType == ZoneType::Line)) {
            // One long label replaces both the icon and the number.
            quill::DestroyImmediate(icon);
            quill::DestroyImmediate(value);
            addLong("拉近 " + Num(a->value1), nullptr);
        } else if (a->acType == ActionType::Push && a->value2 == 11 && a->zoneType == ZoneType::Self) {
            quill::DestroyImmediate(icon);
            setValue("SP");
        } else if (a->acType == ActionType::Push && a->value2 == 11) {
            // Left as built.
        } else if (a->acType == ActionType::Push && a->value2 == 10) {
            quill::DestroyImmediate(icon);
            quill::DestroyImmediate(value);
            addLong("击退 " + Num(a->value1), nullptr);
        } else if (a->zoneType == ZoneType::Impale || a->zoneType == ZoneType::Sweep) {
            CardIcons::Apply(icon, CardIcons::Action(a->acType));
            setValue(Num(a->value1));
            addLong(a->zoneType == ZoneType::Impale ? "(前方3格)" : "(扇形)", value);
        } else if (a->acType == ActionType::CastState) {
            // Hidden rather than destroyed, because value still marks the place where addLong puts
            // the label.
            icon->SetActive(false);
            value->SetActive(false);
            addLong("加状态", value);
        } else {
            CardIcons::Apply(icon, CardIcons::Action(a->acType));
            setValue(Num(a->value1));
        }
    }
}

// The price is written only when shown, so a price that changes while visible needs another call.
void CardUI::ShowPriceUI(bool show) {
    Init();
    Show(priceUI.Get(), show);
    if (show && priceText && card) priceText->SetText(std::to_string(card->price));
}

// Unlike ShowPriceUI this does not call Init; until the parts have been looked up there is no
// object to switch.
void CardUI::ShowAdditionMana(bool show) { Show(additionManaCostUi.Get(), show); }


// ---------------------------------------------------------------------------------------------
// Press, hold, drag and release of a hand card

namespace {
// The hand band is the lower 1 / 3.5 of the screen: a card follows the pointer once it leaves it.
bool AboveHandBand(quill::Vector2 screen) {
    // Pointer positions here have y down, so higher on the screen means a smaller y. On a screen
    // 700 high the band is 200, and points with y below 500 are above it.
    const float h = static_cast<float>(quill::Graphics::Backend().Height());
    return screen.y < h - h / 3.5f;
}
}  // namespace

bool CardUI::IsPickedByMe() const {
    CardUIManager* m = CardUIManager::instance;
    return m && m->PickedCard() == this;
}

void CardUI::StartHoldTimer(int type) {
    // Stops a running timer and closes an open tip first, so one card never has two timers
    // counting into dealt.
    StopHoldTimer();
    holdType = type;
    dealt = 0;
    holdRunning_ = true;
    holdCor_ = StartCoroutine(HoldTimer());
}

// Covers both stages: a timer still counting is stopped, a tip already open is closed. With
// neither it returns at once, so it can be called freely.
void CardUI::StopHoldTimer() {
    if (!holdRunning_ && !tipOpen_) return;
    if (holdRunning_) StopCoroutine(holdCor_);
    holdRunning_ = false;
    if (tipOpen_) {
        tipOpen_ = false;
        if (CardUIManager* m = CardUIManager::instance) m->CloseKeyWordDescr();
    }
}

quill::Routine CardUI::HoldTimer() {
    // Time is added after each frame, so the tip opens on the first frame that reaches 0.25 s; at
    // 0.1 s a frame that is the third.
    while (dealt < holdDuration) {
        co_await quill::NextFrame{};
        dealt += quill::Time::unscaledDeltaTime();  // a finger's hold is real time, whatever the game speed
    }
    // From here on the routine is finished and the tip is what remains to be undone; the two flags
    // tell StopHoldTimer which case it has.
    holdRunning_ = false;
    tipOpen_ = true;
    if (CardUIManager* m = CardUIManager::instance) m->OpenKeyWordDescr(rect(), card);
}

void CardUI::OnPointerDown(quill::PointerEventData& e) {
    if (IsInUI) {
        dealt = 0;
        holdType = 0;
        return;
    }
    CardUIManager* m = CardUIManager::instance;
    // The manager may refuse the pick; the card then changes nothing, and later events of this
    // pointer fail the IsPickedByMe test.
    if (!m || !m->BeginPick(this, e.pointerId)) return;
    pointerId_ = e.pointerId;
    leftHandBand_ = false;
    aniIsInDrag = false;
    StartHoldTimer(0);
    // Slots under a carried card must see the pointer.
    if (group_) group_->blocksRaycasts = false;
    // Read before MoveToPicking moves the card. The spacer stands at this position, and
    // ReturnToHand puts the card back there.
    handIndex = m->HandIndexOf(this);
    m->MoveToPicking(this);
    m->ActivePlaceHolder(handIndex);
    // Starts the target at the card's present place, so none is left over from an earlier carry.
    cardPosGoingTo = transform()->position();
    transform()->SetLocalScale({kCarryScale, kCarryScale, 1});
}

// The pick already began in OnPointerDown, so the start of a drag needs no work.
void CardUI::OnBeginDrag(quill::PointerEventData&) {}

void CardUI::OnDrag(quill::PointerEventData& e) {
    if (IsInUI || !IsPickedByMe() || e.pointerId != pointerId_) return;
    if (AboveHandBand(e.position)) {
        // Leaving the band for the first time ends the press timer, or closes its tip, so no tip
        // from the press stays over a carried card.
        if (!leftHandBand_ && holdType == 0) StopHoldTimer();
        leftHandBand_ = true;
        aniIsInDrag = true;
    }
    // The flag holds until the next press, so a card that has left the band keeps following the
    // pointer even when it comes back down.
    if (!leftHandBand_) return;
    if (isAboveSlot && slotAnchor) {
        const quill::Vector3 anchor = slotAnchor->position();
        // The target still holds the anchor from the last drag event while the pointer stays over
        // one slot. The hover timer therefore starts on arrival and is not restarted by each small
        // movement, even after it has run out.
        const bool sameTarget = (cardPosGoingTo - anchor).Magnitude() < 0.5f;
        if (!holdRunning_ && !sameTarget) StartHoldTimer(1);
        cardPosGoingTo = anchor;
    } else {
        const quill::Vector2 w = quill::Canvas::ScreenToWorld(e.position);
        cardPosGoingTo = {w.x, w.y, 0};
        // Away from a slot, a hover timer still counting is cancelled before it can open the tip.
        if (holdRunning_ && holdType == 1) StopHoldTimer();
    }
}

void CardUI::LateUpdate() {
    if (!aniIsInDrag) return;
    // The share of the remaining way covered this frame: at 60 frames a second it is 0.25, so a
    // gap of 100 shrinks to 75. The cap at 1 keeps a slow frame from overshooting the target.
    const float k = std::min(1.f, quill::Time::deltaTime() * 15);
    const quill::Vector3 p = transform()->position();
    transform()->SetPosition(p + (cardPosGoingTo - p) * k);
    // Lifted while carried; smaller over a slot, so the slot it goes into stays in sight.
    const float want = isAboveSlot ? kOverSlotScale : kCarryScale;
    const float s = transform()->localScale().x;
    const float next = s + (want - s) * k;
    transform()->SetLocalScale({next, next, 1});
}

void CardUI::OnPointerUp(quill::PointerEventData& e) {
    if (IsInUI) {
        if (panelCardTapped) panelCardTapped(*this);
        return;
    }
    if (!IsPickedByMe() || e.pointerId != pointerId_) return;
    // Done before the card goes back, so neither a timer nor an open tip outlives the press.
    StopHoldTimer();
    const bool tap = !e.dragging;
    // The card returns to its old place whether it was tapped or dragged. After a drag the pick
    // stays open here, and OnEndDrag closes it.
    ReturnToHand();
    CardUIManager* m = CardUIManager::instance;
    // A tap has no drop and no end of drag: it ends the pick here and chooses the card.
    if (tap && m) {
        m->EndPick(this);
        m->ToggleTapSelection(this);
    }
}

void CardUI::OnEndDrag(quill::PointerEventData& e) {
    if (IsInUI || e.pointerId != pointerId_) return;
    if (CardUIManager* m = CardUIManager::instance) m->EndPick(this);
}

// Undoes what the press and the drag set up: the card takes pointer input again and LateUpdate
// stops pulling it. This much happens even without a manager.
void CardUI::ReturnToHand() {
    if (group_) group_->blocksRaycasts = true;
    aniIsInDrag = false;
    isAboveSlot = false;
    CardUIManager* m = CardUIManager::instance;
    if (!m) return;
    // The spacer goes before the card returns, so both do not hold the same hand position at once.
    m->DeactivePlaceHolder();
    m->PutBackInHand(this, handIndex);
}

void CardUI::SetTapSelected(bool on) {
    // Set before LayoutHand is called, so the new layout can already read it through
    // IsTapSelected. The unselected colour below is the same plate colour ChangeToFull uses.
    tapSelected_ = on;
    if (auto* img = gameObject()->GetComponent<quill::Image>())
        img->SetColor(on ? quill::Color{0.52f, 0.40f, 0.12f, 1} : quill::Color{0.15f, 0.17f, 0.22f, 1});
    if (CardUIManager* m = CardUIManager::instance) m->LayoutHand();
}

void CardUI::OnDestroy() {
    // A card replaced while carried (the hand is rebuilt on a drop) must not leave the pick held.
    if (CardUIManager* m = CardUIManager::instance) m->Forget(this);
}
