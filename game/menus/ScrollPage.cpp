/*
 * Maps the active children of a scroll view's content to evenly spaced scroll positions from 0 to
 * 1 and steers the view to one of them. SetPage and the end of a drag choose a page and its
 * targetValue; Update then moves the view and reports the arrival, except that an immediate
 * SetPage does both itself. Nothing glides until the first SetPage or drag sets `begin`, nor while
 * a drag is going on.
 */
#include "game/menus/ScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ScrollPage::Awake() {
    rect_ = gameObject()->GetComponent<quill::ScrollRect>();
    startime = quill::Time::unscaledTime();
    // A vertical pager starts from the child count, which UpdatePages clamps to the last page, so
    // its first target is the far end of the range instead of 0.
    if (!IsHorizontal && rect_)
        if (quill::RectTransform* content = rect_->content()) currentPageIndex = content->childCount();
    UpdatePages();
}

float ScrollPage::Position() const {
    if (!rect_) return 0;
    return IsHorizontal ? rect_->horizontalNormalizedPosition() : rect_->verticalNormalizedPosition();
}

void ScrollPage::SetPosition(float v) {
    if (!rect_) return;
    if (IsHorizontal) rect_->SetHorizontalNormalizedPosition(v);
    else rect_->SetVerticalNormalizedPosition(v);
}

void ScrollPage::UpdatePages() {
    quill::RectTransform* content = rect_ ? rect_->content() : nullptr;
    if (!content) return;
    int count = 0;
    for (quill::Transform* child : content->children())
        if (child->gameObject()->activeSelf()) ++count;
    // Only the number of active children is compared: swapping one page for another leaves
    // positions and target as they are.
    if (count == PageCount()) return;
    pages.clear();
    // Three pages give 0, 0.5 and 1. A single page is set apart because count - 1 would be a zero
    // divisor.
    if (count == 1) pages.push_back(0);
    else
        for (int i = 0; i < count; ++i) pages.push_back(static_cast<float>(i) / static_cast<float>(count - 1));
    // A page count that changed under a drag ends the drag where it stands; the current page
    // stays the current one (clamped), never turned by the rebuild itself.
    isDrag = false;
    if (!pages.empty()) {
        currentPageIndex = std::clamp(currentPageIndex, 0, PageCount() - 1);
        targetValue = pages[static_cast<size_t>(currentPageIndex)];
    }
}

void ScrollPage::Update() {
    if (quill::Time::unscaledTime() - startime < delay) return;
    UpdatePages();
    if (!begin || isDrag || pages.empty()) return;
    // Unscaled: the menu pages also after a battle left the clock paused.
    const float k = std::min(1.0f, quill::Time::unscaledDeltaTime() * smooting);
    // With smooting 4, a frame of 0.05 s covers a fifth of the remaining way; the cap of 1 keeps a
    // long frame from overshooting.
    const float now = Position();
    SetPosition(now + (targetValue - now) * k);
    if (inChanging && std::fabs(Position() - targetValue) < 0.01f) {
        inChanging = false;
        OnChangeFinish.Invoke(PageCount(), currentPageIndex);
    }
}

void ScrollPage::SetPage(int x, bool now) {
    if (x < 0 || x >= PageCount()) return;
    begin = true;
    currentPageIndex = x;
    targetValue = pages[static_cast<size_t>(x)];
    if (now) {
        if (rect_) rect_->StopMovement();
        SetPosition(targetValue);
        OnPageChanged.Invoke(PageCount(), currentPageIndex);
        OnChangeFinish.Invoke(PageCount(), currentPageIndex);
        return;
    }
    OnPageChanged.Invoke(PageCount(), currentPageIndex);
    inChanging = true;
}

void ScrollPage::OnBeginDrag(quill::PointerEventData& e) {
    isDrag = true;
    // From where the finger went down: the drag threshold's few pixels count towards the turn.
    DragStartPoint = {e.pressPosition.x, e.pressPosition.y, 0};
    begin = true;
}

void ScrollPage::OnEndDrag(quill::PointerEventData& e) { EndDragAt(e.position); }

void ScrollPage::EndDragAt(quill::Vector2 pointer) {
    isDrag = false;
    if (rect_) rect_->StopMovement();
    const float dx = pointer.x - DragStartPoint.x, dy = pointer.y - DragStartPoint.y;
    if (std::sqrt(dx * dx + dy * dy) < dragLimit) return;
    // Screen y grows downwards; a vertical pager's next page lies below, as on screen.
    const float along = IsHorizontal ? dx : -dy;
    // A horizontal drag from x = 400 to x = 330 has along = -70 and picks the next page. At the
    // first or last page `next` may stay put; then no event is raised and the view glides back.
    int next = currentPageIndex;
    if (along < 0) {
        if (currentPageIndex + 1 < PageCount()) next = currentPageIndex + 1;
    } else if (currentPageIndex > 0) {
        next = currentPageIndex - 1;
    }
    if (next == currentPageIndex) return;
    currentPageIndex = next;
    targetValue = pages[static_cast<size_t>(next)];
    OnPageChanged.Invoke(PageCount(), currentPageIndex);
    inChanging = true;
}

void ScrollPage::Deserialize(const quill::ContentReader& r) {
    IsHorizontal = r.GetBool("IsHorizontal", IsHorizontal);
    smooting = r.GetFloat("smooting", smooting);
    dragLimit = r.GetFloat("dragLimit", dragLimit);
    delay = r.GetFloat("delay", delay);
}
