// Shows a long logical list (leaderboards, friends, quests, the shop's buildings, the warehouse) with
// a few instances: the group's rectangle is sized for every logical element, and as the list scrolls
// the instances that leave the view move to its other end and are filled again by a callback. Slot i
// shows element start + i; the first line above the view stays filled as a margin.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/messaging/Callback.h"
#include "presentation/layoutgroups/ObjectPool.h"

namespace kor {

class RecyclerGridLayoutGroup final : public engine::LayoutGroup {
public:
    enum class Corner { UpperLeft = 0 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // FixedColumnCount scrolls vertically, FixedRowCount horizontally.
    enum class RecyclerConstraint { FixedColumnCount = 0, FixedRowCount = 1 };
    // Fills an instance for an element; false hides the instance.
    using InitCallback = Callback<bool(engine::GameObject& instance, int elementIndex)>;

    // Start a list from this pool (not owned), or from the group's own pool.
    void Init(int maxChildren, ObjectPool& objectPool, InitCallback initCallback) {
        _objectPool = &objectPool;
        Init(maxChildren, std::move(initCallback));
    }
    void Init(int maxChildren, InitCallback initCallback);
    // Start a list from instances the caller owns (not owned here).
    void Init(int maxChildren, const std::vector<engine::GameObject*>& instances, InitCallback initCallback);
    // Gives every instance back to the pool (if one is set) and forgets all slots.
    void PushInstances();
    // New instances from the pool, every slot filled again; the start index stays.
    void Refresh();
    void ForceLayoutRefresh() { ForceLayout(); }
    // Moves the scroll position to the line of the element, minus `offset`.
    void ScrollToElement(int index, float offset);
    // Scrolls, recycles at once and returns the instance now showing the element (null when none).
    engine::GameObject* ScrollToAndGetInstance(int index, float offset);
    // The scroll position along the scroll axis.
    void SetPosition(float position);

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
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) {
        if (corner == _startCorner) return;
        _startCorner = corner;
        SetDirty();
    }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis) {
        if (axis == _startAxis) return;
        _startAxis = axis;
        SetDirty();
    }
    RecyclerConstraint Constraint() const { return _constraint; }
    void SetConstraint(RecyclerConstraint constraint) {
        if (constraint == _constraint) return;
        _constraint = constraint;
        SetDirty();
    }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { SetAtLeastOne(_constraintCount, count); }
    int RecyclerChildCount() const { return _recyclerChildCount; }
    void SetRecyclerChildCount(int count) { SetAtLeastOne(_recyclerChildCount, count); }
    int MaxChildren() const { return _maxChildren; }
    void SetMaxChildren(int count) { SetAtLeastOne(_maxChildren, count); }
    void SetObjectPool(ObjectPool* pool) { _objectPool = pool; }

    int StartIndex() const { return _startIndex; }
    // The slots in order, and the element each was last filled for (-1: not yet).
    std::vector<engine::GameObject*> Instances() const;
    const std::vector<int>& IndexMapping() const { return _indexMapping; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // One step of recycling: what the frame's update does.
    void UpdateScrolling();

protected:
    void Update() override { UpdateScrolling(); }

private:
    void SetAtLeastOne(int& field, int value) {
        value = std::max(value, 1);
        if (value == field) return;
        field = value;
        SetDirty();
    }
    void AddSlot(engine::GameObject& instance);
    void UpdateInstances();
    void RotateSlots(int shift);
    // Cells across and along, from the logical count.
    void Cells(int& cellsX, int& cellsY) const;
    // The line of the element along the scroll axis.
    int LineOf(int elementIndex) const;
    float Pitch() const;

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    engine::Vector2 _cellSize{100, 100};
    engine::Vector2 _spacing{0, 0};
    RecyclerConstraint _constraint = RecyclerConstraint::FixedColumnCount;
    int _constraintCount = 2;
    int _recyclerChildCount = 2;
    ObjectPool* _objectPool = nullptr;  // not owned
    int _maxChildren = 1;
    InitCallback _initCallback;
    std::vector<engine::Handle<engine::GameObject>> _instances;
    std::vector<int> _indexMapping;
    float _lastPosition = 0;
    int _startIndex = 0;
};

}  // namespace kor
