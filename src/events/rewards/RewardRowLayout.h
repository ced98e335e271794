// How the reward views are laid out in code: a reward row (a clipped viewport with the moving content
// and the tap catcher over it) and the slide-in of an item (its scale container grows from nothing).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace kor {

class RewardScrollRectItem;
class RewardsScrollRectBase;

namespace reward_layout {

struct Row {
    engine::GameObject* Object = nullptr;   // the row's area, which carries the row component
    engine::GameObject* Content = nullptr;  // the moving content the items go under
};

// Makes the row component T on a new clipped area between the anchors of the parent.
template <class T>
T& CreateRow(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
             Row& parts);
// How far below its place an item starts its slide-in.
inline constexpr float SlideDistance = 420;
// The item's object: a scale container ("Scale") the row scales, and in it the part that slides up
// into place over `duration` seconds ("Slide"), which the item's contents go under; returns that part.
engine::GameObject& AddSlideIn(RewardScrollRectItem& item, float duration = 0.3f);

// The shared part of CreateRow.
void BuildRow(RewardsScrollRectBase& row, engine::GameObject& area, Row& parts);
engine::GameObject& CreateRowArea(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax);

template <class T>
T& CreateRow(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
             Row& parts) {
    engine::GameObject& area = CreateRowArea(name, parent, anchorMin, anchorMax);
    T& row = area.AddComponent<T>();
    BuildRow(row, area, parts);
    return row;
}

}  // namespace reward_layout
}  // namespace kor
