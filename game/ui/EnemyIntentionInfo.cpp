/*
 * Turns an enemy's planned steps into a row of icons and values. SetContent stores the plan and
 * builds it at once if the interface is shown; otherwise waiting_ stays set and LateUpdate builds
 * it later. BuildEntries creates the pieces as children of the strip, and LayOut then sizes and
 * centres the row. Child 0 holds the order number and outlives each plan, while the children after
 * it are replaced. closed_ and the HUD's hide switch together decide whether the strip is visible.
 */
#include "game/ui/EnemyIntentionInfo.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundations/Debuger.h"
#include "game/ui/GameUI.h"
#include "game/ui/Onscreen.h"
#include "game/ui/UnitBloodInfo.h"

namespace {
// Lets ActionSprite and DirSprite return a reference even when their table has no match.
const std::string kNone;

// Deserialize looks up only the names listed here and in kDirs, so a new enum value needs an entry
// before its sprite is read.
constexpr ActionType kActionTypes[] = {ActionType::Melee, ActionType::Shoot, ActionType::Heal,
                                       ActionType::Defense, ActionType::Move, ActionType::Idle,
                                       ActionType::Push, ActionType::CastState, ActionType::PickUp};
constexpr HexDir kDirs[] = {HexDir::Up, HexDir::Down, HexDir::LeftUp, HexDir::LeftDown, HexDir::RightUp,
                            HexDir::RightDown, HexDir::Left, HexDir::Right};

// A text piece is a text, or a backing with the text in its child "Text".
quill::Text* TextIn(quill::GameObject* go) {
    if (!go) return nullptr;
    if (auto* t = go->GetComponent<quill::Text>()) return t;
    quill::Transform* child = go->transform()->Find("Text");
    return child ? child->gameObject()->GetComponent<quill::Text>() : nullptr;
}

// ceil goes towards the larger number: 2.25 reads "3" and -2.5 reads "-2".
std::string ValueText(float v) {
    // Values are whole in play; a fraction from a state shows rounded up, as shown numbers are.
    return std::to_string(static_cast<long long>(std::ceil(v)));
}
}  // namespace

EnemyIntentionInfo* EnemyIntentionInfo::Create(quill::Transform* bloodTr) {
    if (!bloodTr) return nullptr;
    const quill::Template* tpl = UnitBloodInfo::LoadOverlayTemplate(TemplatePath);
    quill::GameObject* go = tpl ? quill::Instantiate(tpl, bloodTr) : nullptr;
    auto* info = go ? go->GetComponent<EnemyIntentionInfo>() : nullptr;
    if (!info) {
        if (go) quill::Destroy(go);
        return nullptr;
    }
    // ShowAll finds strips by this name, so it must not be changed afterwards.
    go->SetName(ObjectName);
    info->Init();
    return info;
}

bool EnemyIntentionInfo::IntentionsHidden() { return GameUI::instance && GameUI::instance->hideIntent; }

void EnemyIntentionInfo::ShowAll(quill::Transform* bloodPanel, bool show) {
    if (!bloodPanel) return;
    for (int i = 0; i < bloodPanel->childCount(); ++i) {
        quill::Transform* strip = bloodPanel->GetChild(i)->Find(ObjectName);
        if (!strip) continue;
        auto* info = strip->gameObject()->GetComponent<EnemyIntentionInfo>();
        // closed_ starts out true, so a strip that has not yet been given a plan stays hidden here
        // as well.
        strip->gameObject()->SetActive(show && !(info && info->IsClosed()));
    }
}

void EnemyIntentionInfo::Deserialize(const quill::ContentReader& r) {
    yOffest = r.GetFloat("yOffest", yOffest);
    intentionIcon = r.GetString("intentionIcon", intentionIcon);
    intentionText = r.GetString("intentionText", intentionText);
    spacing = r.GetFloat("spacing", spacing);
    const quill::ContentReader actions = r.Child("actionSp");
    for (ActionType t : kActionTypes)
        if (std::string name = ToString(t); actions.Has(name.c_str()))
            actionSp_.emplace_back(t, actions.GetString(name.c_str()));
    const quill::ContentReader dirs = r.Child("dirSp");
    for (HexDir d : kDirs)
        if (std::string name = ToString(d); dirs.Has(name.c_str())) dirSp_.emplace_back(d, dirs.GetString(name.c_str()));
}

const std::string& EnemyIntentionInfo::ActionSprite(ActionType t) const {
    for (const auto& [type, sprite] : actionSp_)
        if (type == t) return sprite;
    return kNone;
}

const std::string& EnemyIntentionInfo::DirSprite(HexDir d) const {
    for (const auto& [dir, sprite] : dirSp_)
        if (dir == d) return sprite;
    return kNone;
}

void EnemyIntentionInfo::Init() {
    if (transform()->childCount() > 0) orderText = TextIn(transform()->GetChild(0)->gameObject());
    quill::Vector3 p = transform()->localPosition();
    // Added to the current position, so a second Init would shift the strip again.
    transform()->SetLocalPosition({p.x, p.y + yOffest, p.z});
    if (IntentionsHidden()) gameObject()->SetActive(false);
}

void EnemyIntentionInfo::SetContent(int number, const std::vector<EnemyIntentStruct>& entries) {
    closed_ = false;
    // While intentions are hidden the plan is still stored, and ShowAll can reveal it later.
    if (!IntentionsHidden()) gameObject()->SetActive(true);
    if (orderText) orderText->SetText(std::to_string(number));
    // A second plan in one turn replaces the first rather than running on after it.
    ClearEntries();
    entries_ = entries;
    waiting_ = true;
    if (Onscreen::Shown()) BuildEntries();
}

void EnemyIntentionInfo::LateUpdate() {
    if (waiting_ && Onscreen::Shown()) BuildEntries();
}

void EnemyIntentionInfo::BuildEntries() {
    waiting_ = false;
    // Moves the plan out and leaves entries_ empty, so it is built only once.
    const std::vector<EnemyIntentStruct> entries = std::exchange(entries_, {});
    // An idle first step stands for the whole plan: only its icon is shown and later entries are
    // dropped.
    if (!entries.empty() && entries[0].type == ActionType::Idle) {
        AddIcon(ActionSprite(ActionType::Idle), ToString(ActionType::Idle));
        LayOut();
        return;
    }
    bool first = true;
    HexDir previous = HexDir::None;
    quill::Image* lastDirIcon = nullptr;
    // Steps in one direction share an arrow. Move 2 up, melee 3 up, move 1 down gives: up arrow,
    // move, "2", melee, "3", down arrow, move, "1". A step without a direction resets previous, so
    // the arrow appears again after it.
    for (const EnemyIntentStruct& e : entries) {
        if (first || e.dir != previous) {
            // A step without a direction has no arrow to show.
            if (e.dir != HexDir::None) {
                if (quill::Image* icon = AddIcon(DirSprite(e.dir), "Dir" + ToString(e.dir))) lastDirIcon = icon;
            }
            previous = e.dir;
            first = false;
        }
        // A cast shows only this fixed text, without an icon or its value.
        if (e.type == ActionType::CastState) {
            AddText("SP");
        } else {
            AddIcon(ActionSprite(e.type), ToString(e.type));
            AddText(ValueText(e.value1));
        }
        // LayOut skips inactive pieces, so the hidden arrow takes no room.
        if (e.type == ActionType::Heal && lastDirIcon) lastDirIcon->gameObject()->SetActive(false);
    }
    LayOut();
}

void EnemyIntentionInfo::Close() {
    // Keeps ShowAll from revealing the strip until SetContent supplies a new plan.
    closed_ = true;
    waiting_ = false;
    entries_.clear();
    gameObject()->SetActive(false);
    ClearEntries();
}

void EnemyIntentionInfo::ClearEntries() {
    quill::Transform* tr = transform();
    // Runs backwards so that removals cannot shift children still to be visited, and stops at 1 to
    // spare the order text.
    for (int i = tr->childCount() - 1; i >= 1; --i) {
        quill::GameObject* go = tr->GetChild(i)->gameObject();
        if (go->IsDestroyRequested()) continue;
        // A destroyed piece may remain a child for a while; switching it off hides it at once and
        // keeps it out of LayOut.
        go->SetActive(false);
        quill::Destroy(go);
    }
}

quill::Image* EnemyIntentionInfo::AddIcon(const std::string& sprite, const std::string& what) {
    if (sprite.empty()) {
        // Shared by all strips, so each missing icon is logged once rather than with every plan.
        static std::set<std::string> told;
        if (told.insert(what).second) Debuger::LogWarning("意图图标缺失, 不显示 : " + what);
        return nullptr;
    }
    const quill::Template* tpl = UnitBloodInfo::LoadOverlayTemplate(intentionIcon);
    quill::GameObject* go = tpl ? quill::Instantiate(tpl, transform()) : nullptr;
    auto* image = go ? go->GetComponent<quill::Image>() : nullptr;
    if (!image) return nullptr;
    go->SetName(what);
    image->SetSprite(sprite);
    return image;
}

// The piece gets 21 units per character plus 6, but never less than the template's width: "SP"
// needs 48 and "5" needs 27.
void EnemyIntentionInfo::AddText(const std::string& content) {
    const quill::Template* tpl = UnitBloodInfo::LoadOverlayTemplate(intentionText);
    quill::GameObject* go = tpl ? quill::Instantiate(tpl, transform()) : nullptr;
    quill::Text* t = TextIn(go);
    if (!t) return;
    go->SetName("Value");
    t->SetText(content);
    // Wide enough for what it reads ("SP", a two-digit value).
    if (auto* rt = dynamic_cast<quill::RectTransform*>(go->transform()))
        rt->SetSizeDelta({std::max(rt->sizeDelta().x, 21.0f * static_cast<float>(content.size()) + 6), rt->sizeDelta().y});
}

// One row, left to right, centred on the strip: built once per plan, never per frame.
void EnemyIntentionInfo::LayOut() {
    // The order text is counted as part of the row. Two pieces 40 and 30 wide with spacing 6 make
    // a width of 76 and a backing of 88. The row starts at -38, which puts the pieces at -18 and
    // 23.
    quill::Transform* tr = transform();
    float width = 0;
    int shown = 0;
    for (int i = 0; i < tr->childCount(); ++i) {
        quill::GameObject* go = tr->GetChild(i)->gameObject();
        auto* rt = dynamic_cast<quill::RectTransform*>(go->transform());
        if (!rt || !go->activeSelf() || go->IsDestroyRequested()) continue;
        width += rt->sizeDelta().x;
        ++shown;
    }
    if (shown > 1) width += spacing * static_cast<float>(shown - 1);
    // The strip's own backing hugs what it shows.
    if (auto* self = dynamic_cast<quill::RectTransform*>(tr))
        self->SetSizeDelta({width + 2 * spacing, self->sizeDelta().y});
    float x = -width * 0.5f;
    for (int i = 0; i < tr->childCount(); ++i) {
        quill::GameObject* go = tr->GetChild(i)->gameObject();
        auto* rt = dynamic_cast<quill::RectTransform*>(go->transform());
        // Must skip the same children as the measuring loop above, or the row would no longer be
        // centred.
        if (!rt || !go->activeSelf() || go->IsDestroyRequested()) continue;
        const float w = rt->sizeDelta().x;
        rt->SetAnchoredPosition({x + w * 0.5f, 0});
        x += w + spacing;
    }
}
