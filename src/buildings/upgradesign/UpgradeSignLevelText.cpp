/*
 * Draws a number as a centred row of child sprites, one for each digit. The setters keep their
 * value as well as passing it to the digits that exist, so that Layout can give it to digits made
 * or shown later. Layout runs when the text or the pictures change; it adds children when the
 * number grows longer and switches off the surplus when it shrinks, with _shown as the count in
 * use.
 */
#include "buildings/upgradesign/UpgradeSignLevelText.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace kor {

void UpgradeSignLevelText::SetDigitSprites(std::array<const engine::Sprite*, 10> digits, float advance) {
    _digitSprites = digits;
    _advance = advance;
    Layout();
}

void UpgradeSignLevelText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Layout();
}

void UpgradeSignLevelText::SetFaceColor(engine::Color color) {
    _faceColor = color;
    // Digits beyond _shown can be skipped, because Layout tints them when it shows them again.
    // Order and layer are given by Layout only at creation, so their setters go through all
    // digits.
    for (std::size_t i = 0; i < _shown; ++i)
        if (engine::SpriteRenderer* digit = _digits[i].Get()) digit->SetColor(color);
}

void UpgradeSignLevelText::SetSortingOrder(int sortingOrder) {
    _sortingOrder = sortingOrder;
    for (auto& handle : _digits)
        if (engine::SpriteRenderer* digit = handle.Get()) digit->SetSortingOrder(sortingOrder);
}

void UpgradeSignLevelText::SetSortingLayerId(int layerId) {
    if (layerId == _sortingLayerId) return;
    _sortingLayerId = layerId;
    for (auto& handle : _digits)
        if (engine::SpriteRenderer* digit = handle.Get()) digit->SetSortingLayerId(layerId);
}

// A digit whose object is gone is left out, so the result can be shorter than _shown.
std::vector<const engine::SpriteRenderer*> UpgradeSignLevelText::DigitRenderers() const {
    std::vector<const engine::SpriteRenderer*> renderers;
    for (std::size_t i = 0; i < _shown; ++i)
        if (const engine::SpriteRenderer* digit = _digits[i].Get()) renderers.push_back(digit);
    return renderers;
}

void UpgradeSignLevelText::Layout() {
    std::vector<std::size_t> values;
    // Other characters are dropped without leaving a gap: "1,200" is drawn as 1200.
    for (const char c : _text)
        if (c >= '0' && c <= '9') values.push_back(static_cast<std::size_t>(c - '0'));
    // Going from "9" to "10" makes one more child; going back to "9" only switches it off.
    while (_digits.size() < values.size()) {
        engine::GameObject& object = engine::GameObject::Create("Digit", GetTransform());
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingOrder(_sortingOrder);
        renderer.SetSortingLayerId(_sortingLayerId);
        _digits.emplace_back(&renderer);
    }
    _shown = values.size();
    // Centred on the object: the first digit half the run to the left.
    const float start = -_advance * static_cast<float>(values.size() - (values.empty() ? 0 : 1)) * 0.5f;
    for (std::size_t i = 0; i < _digits.size(); ++i) {
        engine::SpriteRenderer* digit = _digits[i].Get();
        if (digit == nullptr) continue;
        const bool shown = i < values.size();
        digit->GetGameObject().SetActive(shown);
        if (!shown) continue;
        // The filter above lets through only 0 to 9, so the index stays within the ten pictures.
        digit->SetSprite(_digitSprites[values[i]]);
        digit->SetColor(_faceColor);
        // Three digits with an advance of 2 start at -2 and stand at -2, 0 and 2; a single digit
        // stands at 0. The start subtracts 1 from the count only when there are digits, as the
        // unsigned count would wrap below zero.
        digit->GetTransform().SetLocalPosition({start + _advance * static_cast<float>(i), 0, 0});
    }
}

}  // namespace kor
