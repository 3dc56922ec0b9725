/*
 * Tells the type registry which C++ class stands behind each interface component name. One
 * function takes the registry singleton and registers the classes one after another. It keeps no
 * state of its own, so its whole effect is the entries left in the registry.
 */
#include "engine/ui/UITypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIGalleryController.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace quill {

// The class and its string are given separately and nothing here checks that they match. Content
// refers to the string, so renaming a class must leave the string as it is, and a new component
// needs both its header above and a line here.
void RegisterUITypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterComponent<RectTransform>("RectTransform");
    r.RegisterComponent<Canvas>("Canvas");
    r.RegisterComponent<Image>("Image");
    r.RegisterComponent<Text>("Text");
    r.RegisterComponent<CanvasGroup>("CanvasGroup");
    r.RegisterComponent<Mask>("Mask");
    r.RegisterComponent<Button>("Button");
    r.RegisterComponent<Toggle>("Toggle");
    r.RegisterComponent<ToggleGroup>("ToggleGroup");
    r.RegisterComponent<ScrollRect>("ScrollRect");
    r.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    r.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.RegisterComponent<LayoutElement>("LayoutElement");
    r.RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    r.RegisterComponent<EventTrigger>("EventTrigger");
    r.RegisterComponent<UIGalleryController>("UIGalleryController");
}

}  // namespace quill
