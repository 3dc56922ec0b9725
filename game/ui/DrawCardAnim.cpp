#include "game/ui/DrawCardAnim.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace {
constexpr float kGlide = 6.5f;
}

void DrawCardAnim::Deserialize(const quill::ContentReader& r) { toHandIndex = r.GetInt("toHandIndex", toHandIndex); }

quill::Transform* DrawCardAnim::FindTarget() const {
    if (!hand) return nullptr;
    const int i = hand->childCount() - toHandIndex;
    return i >= 0 && i < hand->childCount() ? hand->GetChild(i) : nullptr;
}

void DrawCardAnim::OnEnable() {
    if (quill::GameObject* go = quill::GameObject::Find("Hand")) hand = go->transform();
    if (quill::GameObject* go = quill::GameObject::Find("DrawPile")) drawPile = go->transform();
    toCard = FindTarget();
    if (drawPile) transform()->SetPosition(drawPile->position());
}

void DrawCardAnim::LateUpdate() {
    // The hand is rebuilt whenever a card is dropped, so the card first aimed at may be gone:
    // aim again at whatever now stands in its place.
    if (!toCard || !quill::IsAlive(toCard->gameObject())) toCard = FindTarget();
    if (!toCard) return;
    const quill::Vector3 from = transform()->position();
    transform()->SetPosition(quill::Vector3::Lerp(from, toCard->position(), quill::Time::deltaTime() * kGlide));
}
