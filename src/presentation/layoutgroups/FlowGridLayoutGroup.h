// A grid layout of all its children with a fixed number of columns (or rows); the children of an
// incomplete last row are shifted right by their share of the missing cells, so a lone last child of
// two columns sits centred.
#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace kor {

class FlowGridLayoutGroup final : public engine::LayoutGroup {
public:
    enum class ConstraintType { FixedColumnCount = 0, FixedRowCount = 1 };

    engine::Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(engine::Vector2 size) {
        if (size.x == _cellSize.x && size.y == _cellSize.y) return;
        _cellSize = size;
        SetDirty();
    }
    engine::Vector2 Spacing() const { return _spacing; }
    void SetSpacing(engine::Vector2 spacing) {
        if (spacing.x == _spacing.x && spacing.y == _spacing.y) return;
        _spacing = spacing;
        SetDirty();
    }
    ConstraintType Constraint() const { return _constraint; }
    void SetConstraint(ConstraintType constraint) {
        if (constraint == _constraint) return;
        _constraint = constraint;
        SetDirty();
    }
    int ConstraintCount() const { return _constraintCount; }
    // Values below 1 become 1.
    void SetConstraintCount(int count) {
        count = std::max(count, 1);
        if (count == _constraintCount) return;
        _constraintCount = count;
        SetDirty();
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    engine::Vector2 _cellSize{100, 100};
    engine::Vector2 _spacing{0, 0};
    ConstraintType _constraint = ConstraintType::FixedColumnCount;
    int _constraintCount = 2;
};

}  // namespace kor
