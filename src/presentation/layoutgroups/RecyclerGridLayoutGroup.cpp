/*
 * Lays out a few instances as a window onto a longer list. Init or Refresh fills the slots; after
 * that UpdateScrolling turns the scroll position into a start index, rotates the slots by the
 * difference and has UpdateInstances call the fill callback and place the children. The group's
 * size comes from the logical count and each cell from the element index, so an element keeps its
 * place whichever instance shows it. _instances and _indexMapping run in parallel, and sibling
 * order has to follow slot order, because SetLayoutVertical pairs child i with slot i.
 */
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace kor {

namespace {

// Lines needed for n elements at count per line, rounded up: 5 by 2 gives ceil(2.499) = 3 and 4 by
// 2 gives ceil(1.999) = 2. The small subtraction keeps float error in an even division from adding
// an empty line.
int Lines(int n, int count) {
    return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(count) - 0.001f));
}

// The engine's float tolerance.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

void WarnShortage(int expected, std::size_t found, bool asError) {
    const std::string message = "Insufficient elements available. Expected " + std::to_string(expected) +
                                " elements, found " + std::to_string(found);
    if (asError) {
        engine::Log::Error(message);
    } else {
        engine::Log::Warning(message);
    }
}

}  // namespace

// A destroyed instance stays in the result as null, so positions still line up with IndexMapping.
std::vector<engine::GameObject*> RecyclerGridLayoutGroup::Instances() const {
    std::vector<engine::GameObject*> instances;
    for (const auto& handle : _instances) instances.push_back(handle.Get());
    return instances;
}

void RecyclerGridLayoutGroup::AddSlot(engine::GameObject& instance) {
    _instances.emplace_back(&instance);
    // No element has index -1, so the next UpdateInstances sees a difference and fills the slot.
    _indexMapping.push_back(-1);
}

// Slots are appended to those already held, so starting a list again needs PushInstances first.
void RecyclerGridLayoutGroup::Init(int maxChildren, InitCallback initCallback) {
    SetMaxChildren(maxChildren);
    _initCallback = std::move(initCallback);
    _lastPosition = 0;
    _startIndex = 0;
    if (_objectPool != nullptr) {
        // Only a warning here, since Pop makes the missing copies itself; with instances from the
        // caller nothing can make up the shortage, and it is logged as an error.
        if (_objectPool->AvailableInstances() < static_cast<std::size_t>(_recyclerChildCount))
            WarnShortage(_recyclerChildCount, _objectPool->AvailableInstances(), false);
        for (int i = 0; i < _recyclerChildCount; ++i) AddSlot(_objectPool->Pop(GetTransform()));
    }
    UpdateInstances();
}

void RecyclerGridLayoutGroup::Init(int maxChildren, const std::vector<engine::GameObject*>& instances,
                                   InitCallback initCallback) {
    SetMaxChildren(maxChildren);
    _initCallback = std::move(initCallback);
    _lastPosition = 0;
    _startIndex = 0;
    if (instances.size() < static_cast<std::size_t>(_recyclerChildCount))
        WarnShortage(_recyclerChildCount, instances.size(), true);
    for (engine::GameObject* instance : instances)
        if (instance != nullptr) AddSlot(*instance);
    UpdateInstances();
}

void RecyclerGridLayoutGroup::PushInstances() {
    if (_objectPool != nullptr) {
        for (const auto& handle : _instances)
            if (engine::GameObject* instance = handle.Get()) _objectPool->Push(*instance);
    }
    _instances.clear();
    _indexMapping.clear();
}

// The new slots start unmapped, so the callback runs for each of them even though the start index
// is unchanged. Needs a pool, since the old slots are dropped either way.
void RecyclerGridLayoutGroup::Refresh() {
    PushInstances();
    if (_objectPool != nullptr)
        for (int i = 0; i < _recyclerChildCount; ++i) AddSlot(_objectPool->Pop(GetTransform()));
    UpdateInstances();
}

void RecyclerGridLayoutGroup::UpdateInstances() {
    if (_initCallback) {
        if (_instances.size() < static_cast<std::size_t>(_recyclerChildCount))
            WarnShortage(_recyclerChildCount, _instances.size(), false);
        for (std::size_t i = 0; i < _instances.size(); ++i) {
            engine::GameObject* instance = _instances[i].Get();
            if (instance == nullptr) continue;
            instance->SetActive(static_cast<int>(i) < _recyclerChildCount);
            // With more slots than elements this runs past the last element, and the callback has
            // to return false to hide the instance.
            const int element = _startIndex + static_cast<int>(i);
            // RotateSlots moves the instances but not the mapping, so after a scroll every live
            // slot differs and is filled again: with 6 slots and a start going from 0 to 2, the
            // mapping 0..5 becomes 2..7.
            if (_indexMapping[i] != element) {
                _indexMapping[i] = element;
                if (!_initCallback(*instance, element)) instance->SetActive(false);
            }
        }
    }
    // Placed at once instead of waiting for the next layout pass. The sizes are calculated first
    // because SetLayoutVertical reads the preferred height; it also sets both axes of the
    // children, so the horizontal step is not needed here.
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
}

// Turns the slots one step at a time: A B C D becomes C D A B for a shift of 2 and D A B C for -1.
// The sibling index changes along with the slot, as the placement relies on both orders being
// equal.
void RecyclerGridLayoutGroup::RotateSlots(int shift) {
    const std::size_t last = static_cast<std::size_t>(_recyclerChildCount - 1);
    if (_instances.empty()) return;
    for (int step = 0; step < std::abs(shift); ++step) {
        if (shift > 0) {
            engine::Handle<engine::GameObject> first = _instances.front();
            _instances.erase(_instances.begin());
            _instances.push_back(first);
            if (engine::GameObject* object = first.Get()) object->GetTransform().SetSiblingIndex(last);
        } else {
            // Fewer instances than the configured child count are possible, so the last real slot
            // is taken then.
            const std::size_t at = std::min(last, _instances.size() - 1);
            engine::Handle<engine::GameObject> moved = _instances[at];
            _instances.erase(_instances.begin() + static_cast<std::ptrdiff_t>(at));
            _instances.insert(_instances.begin(), moved);
            if (engine::GameObject* object = moved.Get()) object->GetTransform().SetSiblingIndex(0);
        }
    }
}

float RecyclerGridLayoutGroup::Pitch() const {
    return _constraint == RecyclerConstraint::FixedColumnCount ? _cellSize.y + _spacing.y : _cellSize.x + _spacing.x;
}

void RecyclerGridLayoutGroup::UpdateScrolling() {
    if (_recyclerChildCount == _maxChildren) return;
    const engine::RectTransform* rect = Rect();
    if (rect == nullptr) return;
    float position = 0;
    switch (_constraint) {
        case RecyclerConstraint::FixedColumnCount:
            position = rect->AnchoredPosition().y;
            break;
        case RecyclerConstraint::FixedRowCount:
            // A horizontal list scrolls forward by moving left, so the sign is turned to make the
            // position grow forward in both modes.
            position = -rect->AnchoredPosition().x;
            break;
        default:
            engine::Log::Warning("Unknown constraint '" + std::to_string(static_cast<int>(_constraint)) + "'");
            return;
    }
    if (Approximately(position, _lastPosition)) return;
    _lastPosition = position;
    const float pitch = Pitch();
    // The highest start at which the last slot still shows an existing element: 20 elements in 8
    // slots give 12.
    const int highest = std::max(0, _maxChildren - _recyclerChildCount);
    // One pitch is subtracted to keep a margin before the view, and the result counts elements,
    // not whole lines. With a pitch of 100, 2 columns and position 250 it is (250 - 100) / 100 * 2
    // = 3, so slot 0 shows element 3. Positions below one pitch come out negative and are clamped
    // to 0.
    const int start = std::clamp(
        static_cast<int>(std::floor((position - pitch) / pitch * static_cast<float>(_constraintCount))), 0, highest);
    if (start == _startIndex) return;
    // The rotation needs the old start index and UpdateInstances the new one, so the assignment
    // stays between them.
    RotateSlots(start - _startIndex);
    _startIndex = start;
    UpdateInstances();
}

// Only moves the rectangle, with the sign rule of UpdateScrolling reversed; the slots follow at
// the next UpdateScrolling.
void RecyclerGridLayoutGroup::SetPosition(float position) {
    engine::RectTransform* rect = Rect();
    if (rect == nullptr) return;
    engine::Vector2 anchored = rect->AnchoredPosition();
    switch (_constraint) {
        case RecyclerConstraint::FixedColumnCount:
            anchored.y = position;
            break;
        case RecyclerConstraint::FixedRowCount:
            anchored.x = -position;
            break;
        default:
            engine::Log::Warning("Unknown constraint '" + std::to_string(static_cast<int>(_constraint)) + "'");
            return;
    }
    rect->SetAnchoredPosition(anchored);
}

int RecyclerGridLayoutGroup::LineOf(int elementIndex) const {
    int cellsX = 0;
    int cellsY = 0;
    Cells(cellsX, cellsY);
    // The same row and column as the placement gives the element.
    const int perLine = _startAxis == Axis::Horizontal ? cellsX : cellsY;
    const int row = _startAxis == Axis::Horizontal ? elementIndex / perLine : elementIndex % perLine;
    const int column = _startAxis == Axis::Horizontal ? elementIndex % perLine : elementIndex / perLine;
    return _constraint == RecyclerConstraint::FixedColumnCount ? row : column;
}

void RecyclerGridLayoutGroup::ScrollToElement(int index, float offset) {
    // The upper bound cannot fall below 0, because SetMaxChildren keeps the count at 1 or more.
    index = std::clamp(index, 0, _maxChildren - 1);
    // By lines, not by elements: with several elements per line the element's own line is reached.
    SetPosition(static_cast<float>(LineOf(index)) * Pitch() - offset);
}

engine::GameObject* RecyclerGridLayoutGroup::ScrollToAndGetInstance(int index, float offset) {
    ScrollToElement(index, offset);
    // Recycled before the search, since the mapping still describes the old position until then.
    // The search uses the index as given, not the clamped one.
    UpdateScrolling();
    for (std::size_t i = 0; i < _instances.size(); ++i)
        if (_indexMapping[i] == index) return _instances[i].Get();
    return nullptr;
}

// The constraint fixes one direction and the logical count gives the other, so the grid covers
// elements that have no instance at the moment.
void RecyclerGridLayoutGroup::Cells(int& cellsX, int& cellsY) const {
    if (_constraint == RecyclerConstraint::FixedColumnCount) {
        cellsX = _constraintCount;
        cellsY = Lines(_maxChildren, cellsX);
    } else {
        cellsY = _constraintCount;
        cellsX = Lines(_maxChildren, cellsY);
    }
}

void RecyclerGridLayoutGroup::CalculateLayoutInputHorizontal() {
    engine::LayoutGroup::CalculateLayoutInputHorizontal();
    const int columns =
        _constraint == RecyclerConstraint::FixedColumnCount ? _constraintCount : Lines(_maxChildren, _constraintCount);
    // Each column brings one spacing and the last one is taken off again: 3 columns of 100 with
    // spacing 10 and no padding give 3 * 110 - 10 = 320.
    const float width =
        std::max(0.0f, Padding().Horizontal() + static_cast<float>(columns) * (_cellSize.x + _spacing.x) - _spacing.x);
    SetLayoutInputForAxis(width, width, 0, 0);
}

void RecyclerGridLayoutGroup::CalculateLayoutInputVertical() {
    const int rows =
        _constraint == RecyclerConstraint::FixedRowCount ? _constraintCount : Lines(_maxChildren, _constraintCount);
    // The height covers the whole list, which gives the scroll its full range: 20 elements in 2
    // columns of height 100 and spacing 10 need 10 * 110 - 10 = 1090.
    const float height =
        std::max(0.0f, Padding().Vertical() + static_cast<float>(rows) * (_cellSize.y + _spacing.y) - _spacing.y);
    SetLayoutInputForAxis(height, height, 0, 1);
}

void RecyclerGridLayoutGroup::SetLayoutHorizontal() {
    SetOwnSize(0, GetTotalPreferredSize(0));
    // Offset 0 is provisional; SetLayoutVertical puts each child into its column.
    for (engine::RectTransform* child : RectChildren()) SetChildAlongAxis(*child, 0, 0, _cellSize.x);
}

void RecyclerGridLayoutGroup::SetLayoutVertical() {
    SetOwnSize(1, GetTotalPreferredSize(1));
    const int n = static_cast<int>(RectChildren().size());
    // Without children the upper bounds of the clamps below would be 0, under their lower bound of
    // 1, which std::clamp does not allow.
    if (n == 0) return;
    int cellsX = 0;
    int cellsY = 0;
    Cells(cellsX, cellsY);
    int perLine = 0;
    int columns = 0;
    int rows = 0;
    if (_startAxis == Axis::Horizontal) {
        perLine = cellsX;
        columns = std::clamp(cellsX, 1, n);
        rows = std::clamp(cellsY, 1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsX))));
    } else {
        perLine = cellsY;
        rows = std::clamp(cellsY, 1, n);
        columns = std::clamp(cellsX, 1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsY))));
    }
    // The block that gets aligned is measured by the children present, not by the logical count: 6
    // children in 2 columns count as 3 rows even if the list has 10.
    const engine::Vector2 required{static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x,
                                   static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y};
    const engine::Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    const engine::Vector2 pitch{_cellSize.x + _spacing.x, _cellSize.y + _spacing.y};
    for (int i = 0; i < n; ++i) {
        const int mapped = static_cast<std::size_t>(i) < _indexMapping.size() ? _indexMapping[static_cast<std::size_t>(i)] : -1;
        // A child without a filled slot is placed by its own position. A mapped one goes to its
        // element's cell: element 7 in 2 columns, filled along rows, lands in column 1, row 3,
        // wherever the child stands among its siblings.
        const int element = mapped < 0 ? i : mapped;
        const int column = _startAxis == Axis::Horizontal ? element % perLine : element / perLine;
        const int row = _startAxis == Axis::Horizontal ? element / perLine : element % perLine;
        engine::RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + static_cast<float>(column) * pitch.x, _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + static_cast<float>(row) * pitch.y, _cellSize.y);
    }
}

}  // namespace kor
