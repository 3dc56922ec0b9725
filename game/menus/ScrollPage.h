#pragma once
// A snapping pager beside a scroll view: a drag of `dragLimit` pixels or more turns one page,
// a shorter one glides back, and the view eases towards the current page every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace quill {
class ScrollRect;
}

class ScrollPage : public quill::Component, public quill::IBeginDragHandler, public quill::IEndDragHandler {
public:
    bool IsHorizontal = true;
    std::vector<float> pages;
    int currentPageIndex = 0;
    float smooting = 4;
    float targetValue = 0;
    bool isDrag = false;
    bool begin = false;
    bool inChanging = false;
    quill::Vector3 DragStartPoint{};
    float dragLimit = 60;
    float startime = 0;
    float delay = 0.1f;

    /// (page count, page index): a new page was chosen / the glide has arrived.
    quill::Delegate<void(int, int)> OnPageChanged;
    quill::Delegate<void(int, int)> OnChangeFinish;

    quill::ScrollRect* rect() const { return rect_.Get(); }
    int PageCount() const { return static_cast<int>(pages.size()); }
    /// Chooses page x; `now` puts the view there at once instead of gliding.
    void SetPage(int x, bool now);
    /// Counts the content's pages again (done every frame once the delay has passed).
    void UpdatePages();

    void OnBeginDrag(quill::PointerEventData& e) override;
    void OnEndDrag(quill::PointerEventData& e) override;

    const char* TypeName() const override { return "ScrollPage"; }
    void Deserialize(const quill::ContentReader& r) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Position() const;
    void SetPosition(float v);
    void EndDragAt(quill::Vector2 pointer);

    quill::Ref<quill::ScrollRect> rect_;
};
