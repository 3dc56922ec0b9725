#pragma once
// The keyword tips beside a card held still: one cell per keyword the card carries.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/cards/Card.h"

namespace quill {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace quill

class KeyWordDescribe : public quill::Component {
public:
    enum class KeyWord { Defense, PickUp, Push, PushBack, TwinSpell, Temp, Ghost, Abandon };
    static const char* Name(KeyWord k);
    static const char* Descr(KeyWord k);
    /// The card's keywords in the order the tips list them (one may repeat).
    static std::vector<KeyWord> KeyWordsOf(const Card& card);
    /// The descriptions of the states the card casts, in action order.
    static std::vector<std::string> StateTexts(const Card& card);

    std::vector<quill::Ref<quill::GameObject>> TipGoList;
    std::vector<quill::Ref<quill::Text>> KeyWordNameList, KeyWordDescrList;
    quill::Ref<quill::CanvasGroup> CG;
    static constexpr float PositionOffestX = 362;
    static constexpr float PositionOffestY = 103.5f;
    static constexpr float f = 0.25f;

    void SetKeyWord(quill::RectTransform* cardRect, const CardPtr& card);
    void Close();
    /// Cells showing now.
    int ShownCount() const;

    const char* TypeName() const override { return "KeyWordDescribe"; }

private:
    void Init();
    quill::Routine FadeIn();
    bool inited_ = false;
};
