/*
 * Arranges children in equal cells. GridShape turns a child count into columns and rows;
 * SetLayout, which positions the children, and PreferredSize, which reports the room they need,
 * both go through it, so the two agree on the shape. Deserialize overwrites the settings these
 * methods read, passing each present value as the fallback.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentReader.h"
#include "engine/ui/RectTransform.h"

namespace quill {

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) return;
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = k;
            rows = (count + k - 1) / k;
            break;
        case Constraint::FixedRowCount:
            rows = k;
            columns = (count + k - 1) / k;
            break;
        case Constraint::Flexible: {
            RectTransform* rt = rectTransform();
            float avail = (rt ? rt->size().x : 0) - padding.horizontal();
            float step = cellSize.x + spacing.x;
            // n columns need n cells and n - 1 gaps, so n is at most (avail + spacing) / (cell +
            // spacing). With 320 available, cells of 100 and gaps of 10 that is 330 / 110 = 3; the
            // added 0.001 keeps a rounding error from flooring it to 2.
            columns = step > 0 ? static_cast<int>(std::floor((avail + spacing.x + 0.001f) / step)) : count;
            // At least one column even when the rectangle is narrower than a cell, since the next
            // line divides by it.
            columns = std::clamp(columns, 1, count);
            rows = (count + columns - 1) / columns;
            break;
        }
    }
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size()), cols, rows;
    GridShape(n, cols, rows);
    if (n == 0) return;
    Vector2 size = rt->size();
    float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Leftover room goes before the block in proportion to the alignment; it is negative when the
    // cells overflow.
    float offX = padding.left + (size.x - padding.horizontal() - usedW) * AlignX();
    float offY = padding.top + (size.y - padding.vertical() - usedH) * AlignY();
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns and 2 rows, child 3 lands at column 0, row 1 when rows fill first, and at
        // column 1, row 1 when columns do.
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        PlaceChild(children[i], offX + col * (cellSize.x + spacing.x), offY + row * (cellSize.y + spacing.y), cellSize.x,
                   cellSize.y);
    }
}

// In Flexible mode the shape comes from the current width, so the height reported depends on the
// width already set.
Vector2 GridLayoutGroup::PreferredSize() {
    int n = static_cast<int>(LayoutChildren().size()), cols, rows;
    GridShape(n, cols, rows);
    float w = padding.horizontal() + (cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0);
    float h = padding.vertical() + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0);
    return {w, h};
}

void GridLayoutGroup::Deserialize(const ContentReader& r) {
    DeserializeCommon(r);
    cellSize = r.GetVector2("cellSize", cellSize);
    spacing = r.GetVector2("spacing", spacing);
    startCorner = static_cast<Corner>(r.GetEnum("startCorner", static_cast<int>(startCorner),
                                                {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}));
    startAxis = static_cast<Axis>(r.GetEnum("startAxis", static_cast<int>(startAxis), {{"Horizontal", 0}, {"Vertical", 1}}));
    constraint = static_cast<Constraint>(r.GetEnum("constraint", static_cast<int>(constraint),
                                                   {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}));
    int k = r.GetInt("constraintCount", constraintCount);
    // A count below 1 is reported and the earlier one stays.
    if (k < 1) r.Problem("constraintCount", std::to_string(k), "a count of 1 or more");
    else constraintCount = k;
}

}  // namespace quill
