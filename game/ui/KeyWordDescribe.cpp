/*
 * Turns a card into a column of tip cells, each with a name and a description, and fades them in
 * beside the card. SetKeyWord gathers keywords and state texts, fills free cells, places the group
 * and starts the fade; Close hides the cells again. The first child in the layout is the template
 * that further cells are copied from, and copies are kept for reuse. A cell's own active flag is
 * what marks it as taken, so Close has to come between two cards or the second card's cells are
 * added to the first's.
 */
#include "game/ui/KeyWordDescribe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/HalfAreaAction.h"
#include "game/units/StandardState.h"

const char* KeyWordDescribe::Name(KeyWord k) {
    switch (k) {
        case KeyWord::Defense: return "防御";
        case KeyWord::PickUp: return "拾取";
        case KeyWord::Push: return "击退";
        case KeyWord::PushBack: return "拉近";
        case KeyWord::TwinSpell: return "衍生";
        case KeyWord::Temp: return "临时";
        case KeyWord::Ghost: return "幽灵";
        case KeyWord::Abandon: return "掉落";
    }
    return "";
}

const char* KeyWordDescribe::Descr(KeyWord k) {
    switch (k) {
        case KeyWord::Defense: return "抵挡来自指定方向的x点攻击伤害";
        case KeyWord::PickUp: return "立即拾取距离x格内的所有物品";
        case KeyWord::Push:
        case KeyWord::PushBack: return "使目标角色强制位移x格";
        case KeyWord::TwinSpell: return "立即将指定的卡牌加入手牌中";
        case KeyWord::Temp: return "使用后会从卡组中移除";
        case KeyWord::Ghost: return "行动轮结束时如果还在手牌中,从卡组中移除";
        case KeyWord::Abandon: return "卡牌使用后会掉落在地图上";
    }
    return "";
}

// Card flags come first, then the top half's actions in their own order. Nothing is merged: a card
// with two Defense actions gets two Defense entries, and so two cells.
std::vector<KeyWordDescribe::KeyWord> KeyWordDescribe::KeyWordsOf(const Card& card) {
    std::vector<KeyWord> out;
    // The flag alone isn't enough: the keyword also needs a twin card to be set.
    if (card.twinspell && card.twinCard) out.push_back(KeyWord::TwinSpell);
    if (card.isTemp) out.push_back(KeyWord::Temp);
    if (card.IsGhost) out.push_back(KeyWord::Ghost);
    if (card.isAbandon) out.push_back(KeyWord::Abandon);
    if (card.topHalfList)
        for (const HalfAreaAction* a : *card.topHalfList) {
            if (!a) continue;
            if (a->acType == ActionType::Defense) out.push_back(KeyWord::Defense);
            else if (a->acType == ActionType::PickUp) out.push_back(KeyWord::PickUp);
            else if (a->acType == ActionType::Push && a->value2 == 10) out.push_back(KeyWord::Push);
            else if (a->acType == ActionType::Push && a->value2 == 11) out.push_back(KeyWord::PushBack);
        }
    return out;
}

std::vector<std::string> KeyWordDescribe::StateTexts(const Card& card) {
    std::vector<std::string> out;
    if (card.topHalfList)
        for (const HalfAreaAction* a : *card.topHalfList)
            if (a && a->acType == ActionType::CastState && a->state && !a->state->Describe.empty())
                out.push_back(a->state->Describe);
    return out;
}

void KeyWordDescribe::Init() {
    if (inited_) return;
    // Set before the child check, so a layout without children is not searched again; TipGoList
    // then stays empty and SetKeyWord stops early.
    inited_ = true;
    CG = gameObject()->GetComponent<quill::CanvasGroup>();
    if (transform()->childCount() == 0) return;
    quill::Transform* first = transform()->GetChild(0);
    TipGoList.emplace_back(first->gameObject());
    quill::Transform* n = first->Find("WordsNameText");
    quill::Transform* d = first->Find("WordsDescrText");
    // Added even when the text is missing, so that one index means the same cell in all three
    // lists.
    KeyWordNameList.emplace_back(n ? n->gameObject()->GetComponent<quill::Text>() : nullptr);
    KeyWordDescrList.emplace_back(d ? d->gameObject()->GetComponent<quill::Text>() : nullptr);
    // The template starts hidden and therefore counts as the first free cell.
    first->gameObject()->SetActive(false);
}

void KeyWordDescribe::SetKeyWord(quill::RectTransform* cardRect, const CardPtr& card) {
    Init();
    // Done before the early return, so the object is switched on even for a null card.
    gameObject()->SetActive(true);
    if (!card || TipGoList.empty() || !TipGoList.front()) return;
    // Keyword cells, then the states the card casts: the face may print those cut short.
    std::vector<std::pair<std::string, std::string>> cells;
    for (KeyWord k : KeyWordsOf(*card)) cells.emplace_back(Name(k), Descr(k));
    for (const std::string& d : StateTexts(*card)) {
        // Splits at the first ASCII colon: "Burn:2 damage" becomes the name "Burn" and the
        // description "2 damage". Without one the whole text goes under a general heading.
        const size_t colon = d.find(':');
        if (colon == std::string::npos) cells.emplace_back("状态", d);
        else cells.emplace_back(d.substr(0, colon), d.substr(colon + 1));
    }
    for (const auto& [name, descr] : cells) {
        size_t i = 0;
        while (i < TipGoList.size() && TipGoList[i] && TipGoList[i]->activeSelf()) ++i;
        // No hidden cell is left, so the template is copied. With one cell in the list and three
        // entries to show, the first uses the template and the other two each add a copy.
        if (i == TipGoList.size()) {
            quill::GameObject* copy = quill::Instantiate(TipGoList.front().Get(), transform());
            copy->SetName(TipGoList.front()->name());
            TipGoList.emplace_back(copy);
            quill::Transform* n = copy->transform()->Find("WordsNameText");
            quill::Transform* d = copy->transform()->Find("WordsDescrText");
            KeyWordNameList.emplace_back(n ? n->gameObject()->GetComponent<quill::Text>() : nullptr);
            KeyWordDescrList.emplace_back(d ? d->gameObject()->GetComponent<quill::Text>() : nullptr);
        }
        TipGoList[i]->SetActive(true);
        if (KeyWordNameList[i]) KeyWordNameList[i]->SetText(name);
        if (KeyWordDescrList[i]) KeyWordDescrList[i]->SetText(descr);
    }
    // Beside the card, on the side with room: right of a card in the left half, else left.
    if (cardRect && transform()->parent()) {
        const quill::Vector3 world = cardRect->transform()->position();
        const float screenX = quill::Canvas::WorldToScreen(world).x;
        // On a screen 1920 wide the limit is 960: a card at x 600 gets its tips 362 to the right,
        // one at 1200 gets them 362 to the left. The offset is applied in the parent's local
        // space, not in screen pixels.
        const bool leftHalf = screenX <= quill::Graphics::Backend().Width() / 2.f;
        quill::Vector3 local = transform()->parent()->InverseTransformPoint(world);
        local.x += leftHalf ? PositionOffestX : -PositionOffestX;
        local.y += PositionOffestY;
        local.z = 0;
        transform()->SetLocalPosition(local);
    }
    // An earlier fade is stopped first, or two of them would write the alpha in the same frames.
    StopAllCoroutines();
    StartCoroutine(FadeIn());
}

quill::Routine KeyWordDescribe::FadeIn() {
    if (!CG) co_return;
    // Starts from the present alpha, so tips reopened halfway don't flash back to clear. From 0.5,
    // half of the time brings 0.75; the min holds the last step at exactly 1.
    const float from = CG->alpha();
    for (float t = 0; t < f;) {
        co_await quill::NextFrame{};
        t += quill::Time::deltaTime();
        // Checked again because the group may have gone while the routine waited for the frame.
        if (CG) CG->SetAlpha(from + (1 - from) * std::min(1.f, t / f));
    }
}

void KeyWordDescribe::Close() {
    Init();
    // A fade still running would raise the alpha again after it is set to 0.
    StopAllCoroutines();
    if (CG) CG->SetAlpha(0);
    for (auto& go : TipGoList)
        if (go) go->SetActive(false);
}

int KeyWordDescribe::ShownCount() const {
    int n = 0;
    for (const auto& go : TipGoList)
        if (go && go->activeSelf()) ++n;
    return n;
}
