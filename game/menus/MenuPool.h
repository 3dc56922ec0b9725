#pragma once
// The card pool tab: every card of the four grade pools in a scrolling grid, base cards on
// page 1 and their upgraded versions on page 2, switched by a toggle.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace quill {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace quill
class Card;
class CardSimple;

class MenuPool : public quill::Component {
public:
    quill::Ref<quill::ScrollRect> SR;
    quill::Ref<quill::GridLayoutGroup> GLayout;
    quill::Ref<quill::RectTransform> contentRect;
    quill::Ref<quill::Button> upgradeToggle;
    std::string cardSimplePrefab = "Prefabs/MenuPool/CardSimple";
    quill::Ref<quill::Button> DescrBtn;
    quill::Ref<quill::GameObject> DescrPanel;

    std::vector<quill::Ref<quill::GameObject>> cardSimpleGoList;
    std::vector<quill::Ref<CardSimple>> cardSimpleList;
    std::vector<Card*> cardGrade1Array, cardGrade2Array, cardGrade3Array, cardGrade4Array;
    std::vector<Card*> upgradeGrade1Array, upgradeGrade2Array, upgradeGrade3Array, upgradeGrade4Array;
    bool AllLoad = false;
    int currDisplayPage = 0;

    void Init();
    bool inited() const { return inited_; }
    void Open();
    void OnUpgradeToggleClick();
    void RefeshPage(int page);
    /// The back key on this tab: closes the description; false when it was not open.
    bool Back();
    /// The cards page 1 (base) or 2 (upgraded) shows, grade by grade.
    std::vector<Card*> PageCards(int page) const;
    /// Entries showing now, in grid order.
    int ShownEntries() const;

    const char* TypeName() const override { return "MenuPool"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void FindParts();
    void LoadBaseGrades();
    void LoadUpgrades();
    quill::Routine LoadRest();
    quill::Routine FitHeight();
    CardSimple* Entry(size_t index);
    /// Shows the faces of the entries inside the view (and a row beyond) only: a face out of
    /// sight costs every frame and is seen by nobody.
    void CullFaces();
    bool inited_ = false;
    bool baseLoaded_ = false;
};
