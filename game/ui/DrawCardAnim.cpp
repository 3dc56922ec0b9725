#include "game/ui/DrawCardAnim.h"

#include <algorithm>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace {
constexpr float kGlide = 6.5f;
}

void DrawCardAnim::Deserialize(const quill::ContentReader& r) { toHandIndex = r.GetInt("toHandIndex", toHandIndex); }

// Counted from the end among the hand's living cards: a hand rebuilt this frame keeps its old
// cards as children until the frame ends.
quill::Transform* DrawCardAnim::FindTarget() const {
    if (!hand || toHandIndex < 1) return nullptr;
    int left = toHandIndex;
    for (int i = hand->childCount() - 1; i >= 0; --i)
        if (quill::IsAlive(hand->GetChild(i)->gameObject()) && --left == 0) return hand->GetChild(i);
    return nullptr;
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
    quill::World::Instance().NoteActivity();
    const quill::Vector3 from = transform()->position();
    // Clamped: a long frame (or a fast game speed) lands the card instead of flinging it past.
    const float k = std::min(1.f, quill::Time::deltaTime() * kGlide);
    transform()->SetPosition(quill::Vector3::Lerp(from, toCard->position(), k));
}
