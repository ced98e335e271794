// The bare interface element every widget of the kit stands on: an object with a rectangle placed
// by its anchors inside the parent's (stretched between two anchors, or of a fixed size at one),
// optionally painted in one colour. The loader scenes' primitives, which sit below this library, do
// the same for the splash and the loading screen.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kor::kit {

class Element {
public:
    Element() = delete;

    // An element placed by its anchors inside the parent's rectangle, grown by sizeDelta and moved
    // by anchoredPosition.
    static engine::RectTransform& Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                         engine::Vector2 anchorMax, engine::Vector2 sizeDelta = {0, 0},
                                         engine::Vector2 anchoredPosition = {0, 0});
    // An element of `size` pixels at one anchor of the parent.
    static engine::RectTransform& At(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                     engine::Vector2 size, engine::Vector2 anchoredPosition = {0, 0});
    // An element filled with one colour (it takes taps unless told otherwise); a palette role that has
    // a picture of the kit (the panel, a row, the capsule, a bar) is drawn with that picture.
    static engine::Image& Filled(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, engine::Color color, engine::Vector2 sizeDelta = {0, 0},
                                 engine::Vector2 anchoredPosition = {0, 0});
};

}  // namespace kor::kit
