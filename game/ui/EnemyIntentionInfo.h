#pragma once
// An enemy's intention strip, under its health overlay: the enemy's place in this turn's
// acting order, then its planned steps as icons and values, with a direction icon wherever the
// direction changes. The HUD's eye button hides and shows every strip at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundations/EnemyIntentStruct.h"
#include "game/foundations/Enums.h"

namespace quill {
class Image;
class Text;
class Transform;
}  // namespace quill

class EnemyIntentionInfo : public quill::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/UI/Info";
    /// The strip's object name under a health overlay: the eye button looks for it.
    static constexpr const char* ObjectName = "Intent";

    float yOffest = 0;
    quill::Ref<quill::Text> orderText;
    /// Templates of one icon (an image) and one value (a text).
    std::string intentionIcon = "Prefabs/UI/IntentIcon";
    std::string intentionText = "Prefabs/UI/IntentValue";
    /// Room between the pieces of the strip.
    float spacing = 6;

    /// A strip under `bloodTr` (a health overlay), named "Intent"; null when the template is missing.
    static EnemyIntentionInfo* Create(quill::Transform* bloodTr);
    /// Shows or hides the strip of every overlay under `bloodPanel`; overlays without one (the
    /// hero's) are left alone, and a strip whose intention has ended stays hidden.
    static void ShowAll(quill::Transform* bloodPanel, bool show);
    /// Whether the HUD has hidden the intentions.
    static bool IntentionsHidden();

    void Init();
    /// Shows `number` and the entries, in place of what the strip showed before. While the
    /// interface is not shown (see Onscreen) the entries' pieces wait to be built.
    void SetContent(int number, const std::vector<EnemyIntentStruct>& entries);
    /// Hides the strip and empties it (the order text stays).
    void Close();
    bool IsClosed() const { return closed_; }

    /// The sprite of an action type or a direction; empty when the table has none.
    const std::string& ActionSprite(ActionType t) const;
    const std::string& DirSprite(HexDir d) const;

    const char* TypeName() const override { return "EnemyIntentionInfo"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void LateUpdate() override;

private:
    void BuildEntries();
    quill::Image* AddIcon(const std::string& sprite, const std::string& what);
    void AddText(const std::string& content);
    void ClearEntries();
    void LayOut();

    std::vector<std::pair<ActionType, std::string>> actionSp_;
    std::vector<std::pair<HexDir, std::string>> dirSp_;
    bool closed_ = true;
    bool waiting_ = false;
    std::vector<EnemyIntentStruct> entries_;
};
