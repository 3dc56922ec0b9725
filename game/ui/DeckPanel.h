#pragma once
// The scrolling deck viewer: every card of a list as a face in a grid, and a back button.
// Entries are made on demand and reused, never destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/cards/Card.h"
#include "game/foundations/Callbacks.h"

class CardUI;
namespace quill {
class Button;
class GridLayoutGroup;
class RectTransform;
}  // namespace quill

class DeckPanel : public quill::Component {
public:
    quill::Ref<quill::GridLayoutGroup> GLayout;
    quill::Ref<quill::RectTransform> contentRect;
    quill::Ref<quill::Button> btnBack;
    std::vector<quill::Ref<CardUI>> cardSimpleList;
    Function callBack;

    /// Shows the cards in list order; missing cards are skipped. `back` runs on the back button.
    void Open(const CardList& cards, Function back);
    void Back();
    int ShownCount() const;

    const char* TypeName() const override { return "DeckPanel"; }

protected:
    void OnEnable() override;

private:
    void Init();
    quill::Routine FitContent();
    bool inited_ = false;
};
