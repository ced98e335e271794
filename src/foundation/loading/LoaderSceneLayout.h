// Building blocks of the two loader scenes' interface: a screen-covering canvas, stretched or
// anchored elements, plain-colour images and a progress bar. Shared by the splash and loading scenes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace kor::loader_scene {

// A root canvas drawn over every other interface (sortingOrder), blocking pointers below it.
engine::GameObject& CreateCanvas(const std::string& name, int sortingOrder);

// An element placed by its anchors inside the parent's rectangle, grown by sizeDelta.
engine::RectTransform& CreateElement(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                     engine::Vector2 anchorMax, engine::Vector2 sizeDelta = {0, 0},
                                     engine::Vector2 anchoredPosition = {0, 0});

// A plain-colour image covering the anchors' span.
engine::Image& CreateImage(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Color color);

// What the composition root adds to a loader scene's progress bar once the scene is built: the
// interface kit's mirror, which makes it fill from the right in right-to-left languages (the loader
// scenes sit below the kit, so they cannot place it themselves). Empty: the bar is left as built.
using ProgressBarDressing = std::function<void(engine::Slider& bar)>;

// A horizontal bar (range 0..1, not interactable): a track and a fill that grows with the value.
engine::Slider& CreateProgressBar(engine::GameObject& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  float height, engine::Color track, engine::Color fill);

}  // namespace kor::loader_scene
