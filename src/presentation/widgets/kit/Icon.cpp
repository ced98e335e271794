/*
 * Creates images that show a sprite and let taps through to what lies behind them. At, Fitted and
 * Provided all build on Create and differ in where size and sprite come from: given directly,
 * scaled into a box, or left to a provider.
 */
#include "presentation/widgets/kit/Icon.h"

#include <algorithm>
#include <utility>

#include "engine/render/Sprite.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/SpriteOnStart.h"

namespace kor::kit {

engine::Image& Icon::Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 sizeDelta, engine::Vector2 anchoredPosition) {
    auto& image = Element::Create(name, parent, anchorMin, anchorMax, sizeDelta, anchoredPosition)
                      .GetGameObject()
                      .AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Icon::At(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                        engine::Vector2 size, const engine::Sprite* sprite, engine::Vector2 anchoredPosition) {
    engine::Image& image = Create(name, parent, anchor, anchor, size, anchoredPosition);
    image.SetSprite(sprite);
    return image;
}

engine::Image& Icon::Fitted(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                            engine::Vector2 box, const engine::Sprite* sprite) {
    engine::Vector2 size = box;
    if (sprite != nullptr && sprite->Size().x > 0 && sprite->Size().y > 0) {
        // The smaller ratio keeps the proportions and fits both sides: a 200 by 100 sprite in an
        // 80 by 80 box gets min(0.4, 0.8) = 0.4 and becomes 80 by 32. A null sprite or one with an
        // empty side takes the whole box, which also avoids dividing by zero.
        const float scale = std::min(box.x / sprite->Size().x, box.y / sprite->Size().y);
        size = {sprite->Size().x * scale, sprite->Size().y * scale};
    }
    return At(name, parent, anchor, size, sprite);
}

engine::Image& Icon::Provided(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                              engine::Vector2 size, std::function<const engine::Sprite*()> provider) {
    engine::Image& image = Create(name, parent, anchor, anchor, size);
    // No sprite is set here; the provider is handed to the added component.
    image.GetGameObject().AddComponent<SpriteOnStart>(std::move(provider));
    return image;
}

}  // namespace kor::kit
