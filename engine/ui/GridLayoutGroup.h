#pragma once
// Children in a grid of equal cells, row by row (or column by column).
#include "engine/ui/LayoutGroup.h"

namespace quill {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // fill a row first
    Constraint constraint = Constraint::Flexible;  // flexible: as many columns as the width holds
    int constraintCount = 2;

    /// Columns and rows for `count` children at the current width.
    void GridShape(int count, int& columns, int& rows) const;
    void SetLayout() override;
    Vector2 PreferredSize() override;
    const char* TypeName() const override { return "GridLayoutGroup"; }
    void Deserialize(const ContentReader& r) override;
};

}  // namespace quill
