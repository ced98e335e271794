/*
 * Lays out children row by row in cells of one size, with either the column or the row count fixed
 * and the other derived from the number of children. The two Calculate methods report the size the
 * grid wants. SetLayoutHorizontal then sets the widths, and SetLayoutVertical places the children
 * on both axes.
 */
#include "presentation/layoutgroups/FlowGridLayoutGroup.h"

#include <cmath>

namespace kor {

namespace {

// ceil(n / count - 0.001): a count that divides n exactly gives no extra line.
int Lines(int n, int count) {
    // 6 children at 3 per line give 2 lines, and 7 give 3. The small subtraction absorbs float
    // error in the division.
    return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(count) - 0.001f));
}

}  // namespace

void FlowGridLayoutGroup::CalculateLayoutInputHorizontal() {
    engine::LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    const int columns = _constraint == ConstraintType::FixedColumnCount ? _constraintCount : Lines(n, _constraintCount);
    // Spacing lies only between cells, so one is taken off: 3 cells of 100 with spacing 10 need
    // 320 plus padding.
    const float width = Padding().Horizontal() + static_cast<float>(columns) * (_cellSize.x + _spacing.x) - _spacing.x;
    SetLayoutInputForAxis(width, width, 0, 0);
}

void FlowGridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    const int rows = _constraint == ConstraintType::FixedRowCount ? _constraintCount : Lines(n, _constraintCount);
    const float height = Padding().Vertical() + static_cast<float>(rows) * (_cellSize.y + _spacing.y) - _spacing.y;
    SetLayoutInputForAxis(height, height, 0, 1);
}

void FlowGridLayoutGroup::SetLayoutHorizontal() {
    // Only the width counts here; SetLayoutVertical sets the final x, once it knows rows and
    // columns.
    for (engine::RectTransform* child : RectChildren()) SetChildAlongAxis(*child, 0, 0, _cellSize.x);
}

void FlowGridLayoutGroup::SetLayoutVertical() {
    const int n = static_cast<int>(RectChildren().size());
    // With no children the upper limit of the clamp below would fall under its lower limit of 1,
    // which std::clamp does not allow.
    if (n == 0) return;
    int cellsX = 0;
    int cellsY = 0;
    if (_constraint == ConstraintType::FixedColumnCount) {
        cellsX = _constraintCount;
        cellsY = Lines(n, cellsX);
    } else {
        cellsY = _constraintCount;
        cellsX = Lines(n, cellsY);
    }
    // Unused columns are dropped, so the start offset aligns the block really filled: 2 children
    // in a 5-column grid count as 2 columns.
    const int columns = std::clamp(cellsX, 1, n);
    // A fixed row count may also be more than needed: 5 children in 4 rows get 2 columns, which
    // fill only 3 rows.
    const int rows = std::clamp(cellsY, 1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsX))));
    const engine::Vector2 required{static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x,
                                   static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y};
    const engine::Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    const engine::Vector2 pitch{_cellSize.x + _spacing.x, _cellSize.y + _spacing.y};
    for (int i = 0; i < n; ++i) {
        // Children run along the row even when the row count is fixed: with 3 columns, child 4
        // lands in row 1, column 1.
        const int row = i / columns;
        const int column = i % columns;
        float shift = 0;
        if (row + 1 == rows) {
            const int inLastRow = n - columns * row;
            if (inLastRow < columns) shift = static_cast<float>(inLastRow) / static_cast<float>(columns);
        }
        engine::RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (static_cast<float>(column) + shift) * pitch.x, _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + static_cast<float>(row) * pitch.y, _cellSize.y);
    }
}

}  // namespace kor
