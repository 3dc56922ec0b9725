/*
 * Connects the gallery's widgets to small handlers when the scene starts. Start looks each widget
 * up by path, adds its listeners and fills the grid; after that everything runs from events, which
 * change the shared click count, fill amount and page and report through Note. A widget that is
 * not found is logged and its wiring skipped, so the rest of the gallery still works. Dragging is
 * split between WireDrag, which moves a card, and the slot's drop handler, which seats it; the
 * card's scale tells the two states apart.
 */
#include "engine/ui/UIGalleryController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quill {

namespace {
// What a player reads on a card: its label, else its object name.
std::string Shown(GameObject* go) {
    if (Transform* t = go->transform()->Find("Text"))
        if (auto* text = t->gameObject()->GetComponent<Text>()) return text->text();
    return go->name();
}
}  // namespace

// Finds a component by its path below this object. Transforms are cast straight from the found
// node, other types are asked of its object. Logs a warning and returns null when either is
// absent, so callers must test the result.
template <class T>
T* UIGalleryController::Get(const char* path) const {
    Transform* t = transform()->Find(path);
    T* c = nullptr;
    if constexpr (std::is_base_of_v<Transform, T>) c = dynamic_cast<T*>(t);
    else if (t) c = t->gameObject()->GetComponent<T>();
    if (!c) Log::Warning(fmt::format("UIGallery: \"{}\" is missing from the scene", path));
    return c;
}

void UIGalleryController::Note(const std::string& line) {
    log_.push_front(line);
    // Three lines are kept; the oldest falls off the back.
    if (log_.size() > 3) log_.pop_back();
    if (auto* t = Get<Text>("Log/Text")) {
        std::string s;
        // The newest line keeps the label's colour and older ones are greyed: "B" after "A" gives
        // "B  <color=#8a93a6>A</color>".
        for (size_t i = 0; i < log_.size(); ++i) s += (i ? "  <color=#8a93a6>" : "") + log_[i] + (i ? "</color>" : "");
        t->SetText(s);
    }
}

void UIGalleryController::SetFill(float amount) {
    // Clamped so that repeated presses of plus or minus stop at full or empty.
    fill_ = Mathf::Clamp01(amount);
    for (const char* p : {"Fills/Bar/Fill", "Fills/Column/Fill", "Fills/Ring/Fill"})
        if (auto* img = Get<Image>(p)) img->SetFillAmount(fill_);
    // Rounded rather than cut: the starting 0.65 shows as 13/20 and 65%.
    int hp = static_cast<int>(std::lround(fill_ * 20));
    if (auto* t = Get<Text>("Fills/Bar/Label")) t->SetText(fmt::format("生命 {}/20", hp));
    if (auto* t = Get<Text>("Fills/Ring/Text")) t->SetText(fmt::format("{}%", static_cast<int>(std::lround(fill_ * 100))));
}

// Stores the page as well as lighting its dot, because the pager's snap handler counts from page_.
void UIGalleryController::ShowPage(int page) {
    page_ = page;
    for (int i = 0; i < 3; ++i)
        if (auto* dot = Get<Image>(fmt::format("Lists/Pager/Dots/Dot{}", i).c_str()))
            dot->SetColor(i == page ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.3f});
}

void UIGalleryController::WireDrag(const char* cardPath) {
    auto* card = Get<RectTransform>(cardPath);
    if (!card) return;
    auto* trigger = card->gameObject()->AddComponent<EventTrigger>();
    struct DragState {
        Vector3 home;  // local position before the drag, to glide back to
    };
    // Shared by the begin and end handlers, which own it together, so it lasts as long as either
    // of them.
    auto state = std::make_shared<DragState>();
    Ref<RectTransform> ref(card);
    trigger->onBeginDrag.Add([this, ref, state](PointerEventData&) {
        if (!ref) return;
        // A card seated in the slot has scale 0.8, so its first home is kept. Pulled out and
        // released elsewhere, it glides back there and not to the slot.
        if (ref->localScale().x == 1) state->home = ref->localPosition();  // not when lifted out of the slot
        ref->SetLocalScale({1, 1, 1});
        if (auto* g = ref->gameObject()->GetComponent<CanvasGroup>()) g->blocksRaycasts = false;  // let the slot see the pointer
        ref->SetAsLastSibling();
        Note("拖起 " + Shown(ref->gameObject()));
    });
    trigger->onDrag.Add([ref](PointerEventData& e) {
        auto* parent = ref ? dynamic_cast<RectTransform*>(ref->parent()) : nullptr;
        Vector2 local;
        // The pointer is converted into the parent's space because the card's local position is
        // relative to it. The card's origin goes to the pointer, whatever point it was grabbed by.
        if (!parent || !parent->ScreenPointToLocalPoint(e.position, local)) return;
        Vector3 lp = ref->localPosition();
        ref->SetLocalPosition({local.x, local.y, lp.z});
    });
    trigger->onEndDrag.Add([ref, state](PointerEventData& e) {
        if (!ref) return;
        if (auto* g = ref->gameObject()->GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
        // Only a hit on an object named exactly "Slot" leaves the card where the drop handler put
        // it; any other release sends it home.
        bool overSlot = e.pointerCurrentRaycast.gameObject && e.pointerCurrentRaycast.gameObject->name() == "Slot";
        if (!overSlot) Tweens::MoveLocal(ref.Get(), state->home, 0.2f).SetUnscaledTime();
    });
}

void UIGalleryController::Start() {
    if (auto* b = Get<Button>("Buttons/Confirm"))
        b->onClick.Add([this] {
            ++clicks_;
            if (auto* t = Get<Text>("Buttons/Count")) t->SetText(fmt::format("点击次数：<color=#ffd34d>{}</color>", clicks_));
            Note("按下 确定");
        });
    if (auto* b = Get<Button>("Buttons/Cancel")) b->onClick.Add([this] { Note("按下 取消"); });
    if (auto* b = Get<Button>("Buttons/Disabled")) b->onClick.Add([this] { Note("不可用的按钮被按下了（不应发生）"); });

    for (const char* path : {"Toggles/Music", "Toggles/Sound", "Toggles/Shake"})
        if (auto* t = Get<Toggle>(path)) {
            std::string label;
            // The label is read once and copied into the listener, so later changes to the text do
            // not reach the log.
            if (auto* l = t->transform()->Find("Label")) label = l->gameObject()->GetComponent<Text>()->text();
            t->onValueChanged.Add([this, label](bool on) { Note(label + (on ? " 开启" : " 关闭")); });
        }

    if (auto* b = Get<Button>("Fills/Minus")) b->onClick.Add([this] { SetFill(fill_ - 0.1f); });
    if (auto* b = Get<Button>("Fills/Plus")) b->onClick.Add([this] { SetFill(fill_ + 0.1f); });
    // Brings the bars and labels in line with the starting amount before any button is pressed.
    SetFill(fill_);

    // The scrolling grid is filled from a template, as game lists are.
    auto* content = Get<RectTransform>("Lists/Grid/Viewport/Content");
    auto* tpl = Resources::Load<Template>(gridItemTemplate);
    if (content && tpl)
        for (int i = 0; i < gridItemCount; ++i) {
            GameObject* item = Instantiate(tpl, content);
            if (!item) break;
            item->SetName(fmt::format("Item{}", i + 1));
            if (auto* t = item->transform()->Find("Text")) t->gameObject()->GetComponent<Text>()->SetText(fmt::format("卡牌 {}", i + 1));
            if (auto* img = item->GetComponent<Image>()) {
                // The tint repeats every six items, from blue towards red: item 0 gets (0.25,
                // 0.45, 0.75) and item 3, with h = 0.5, gets (0.5, 0.45, 0.55).
                float h = static_cast<float>(i % 6) / 6.0f;
                img->SetColor({0.25f + 0.5f * h, 0.45f, 0.75f - 0.4f * h, 1});
            }
            if (auto* b = item->GetComponent<Button>()) b->onClick.Add([this, i] { Note(fmt::format("选中 卡牌 {}", i + 1)); });
        }

    // A two-way pager: a drag of 60 pixels or more turns the page, a shorter one springs back.
    if (auto* pager = Get<ScrollRect>("Lists/Pager")) {
        pager->snap = [this](ScrollRect& view, const PointerEventData& e, Vector2& rest) {
            // Measured from where the press began, so it is the whole drag and not the last
            // movement.
            float dx = e.position.x - e.pressPosition.x;
            int page = page_;
            // Dragging left goes forward, one page at most however long the drag. From page 0, dx
            // = -80 gives page 1; from page 2 it stays at 2 and nothing is logged.
            if (std::fabs(dx) >= 60) page = std::clamp(page + (dx < 0 ? 1 : -1), 0, 2);
            if (page != page_) Note(fmt::format("翻到第 {} 页", page + 1));
            ShowPage(page);
            // Three pages spread over the scroll range 0 to 1 rest at 0, 0.5 and 1.
            rest = {page / 2.0f, view.normalizedPosition().y};
            return true;
        };
        ShowPage(0);
    }

    WireDrag("DragDrop/CardA");
    WireDrag("DragDrop/CardB");
    if (auto* slot = Get<RectTransform>("DragDrop/Slot")) {
        auto* trigger = slot->gameObject()->AddComponent<EventTrigger>();
        Ref<RectTransform> ref(slot);
        // Changes only the alpha and keeps the image's colour; 0.55 is the resting value and 1 the
        // lit one.
        auto highlight = [ref](float a) {
            if (auto* img = ref ? ref->gameObject()->GetComponent<Image>() : nullptr) {
                Color c = img->color();
                img->SetColor({c.r, c.g, c.b, a});
            }
        };
        // Lights up only while something is being dragged, not when the pointer merely passes.
        trigger->onPointerEnter.Add([highlight](PointerEventData& e) { if (e.dragging) highlight(1); });
        trigger->onPointerExit.Add([highlight](PointerEventData&) { highlight(0.55f); });
        trigger->onDrop.Add([this, ref, highlight](PointerEventData& e) {
            GameObject* card = e.pointerDrag;
            if (!card || !ref) return;
            highlight(0.55f);
            if (auto* t = Get<Text>("DragDrop/Slot/Text")) t->SetText("已放入 " + Shown(card));
            // Seated a little smaller and higher, so the slot's line below stays readable.
            auto* crt = dynamic_cast<RectTransform*>(card->transform());
            if (crt) {
                // This scale is also what WireDrag reads to know that the card is not in its home
                // place.
                crt->SetLocalScale({0.8f, 0.8f, 1});
                // The lift of 18 is in the slot's local units, while the position is in world
                // units: at a world scale of 1.5 it becomes 27.
                crt->SetPosition(ref->position() + Vector3{0, 18 * ref->lossyScale().y, 0});
            }
            Note("放入 " + Shown(card));
        });
    }

    if (auto* fade = Get<Toggle>("Fade/Toggle"))
        fade->onValueChanged.Add([this](bool on) {
            if (auto* g = Get<CanvasGroup>("Fade/Panel")) {
                Tweens::Fade(g, on ? 0.15f : 1.0f, 0.3f).SetUnscaledTime();
                // Input is cut or restored at once, without waiting for the 0.3 second fade. The
                // toggle sits beside the panel, not in it, so it can still bring the panel back.
                g->blocksRaycasts = !on;
                g->interactable = !on;
            }
            Note(on ? "面板淡出，不再接收点击" : "面板淡入");
        });
    if (auto* b = Get<Button>("Fade/Panel/Button")) b->onClick.Add([this] { Note("按下 面板里的按钮"); });
    Note("欢迎：点一点、拖一拖");
}

void UIGalleryController::Deserialize(const ContentReader& r) {
    gridItemTemplate = r.GetString("gridItemTemplate", gridItemTemplate);
    int n = r.GetInt("gridItemCount", gridItemCount);
    // A count out of range is reported and the earlier value kept: 501 leaves the default of 24.
    if (n < 0 || n > 500) r.Problem("gridItemCount", std::to_string(n), "a count from 0 to 500");
    else gridItemCount = n;
}

}  // namespace quill
