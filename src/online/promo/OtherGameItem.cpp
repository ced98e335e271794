/*
 * Puts the item, its image and its button on one object, so the whole banner is the tap area.
 * Create comes first and leaves the entry blank; Initialize then supplies both the picture and the
 * game that a tap opens.
 */
#include "online/promo/OtherGameItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/kit/Element.h"

namespace kor {

OtherGameItem& OtherGameItem::Create(engine::GameObject& content, const std::string& name, int index, float spacing) {
    // Entries are laid downwards from the top edge: with a spacing of 20, index 0 gets y = -110
    // and index 2 gets -(110 + 2 * 240) = -590.
    engine::RectTransform& rect =
        kit::Element::At(name, content, {0.5f, 1.0f}, {Width, Height}, {0, -(Height / 2 + index * (Height + spacing))});
    engine::GameObject& object = rect.GetGameObject();
    auto& item = object.AddComponent<OtherGameItem>();
    item._gameImage = &object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<InteractableButton>();
    button.SetTargetGraphic(item._gameImage.Get());
    button.OnClick().AddListener([&item] { item.OnDownloadButtonClick(); });
    return item;
}

void OtherGameItem::Initialize(BrightcoGamePtr game) {
    _game = std::move(game);
    const engine::Texture2D* banner = _game ? _game->BannerImage() : nullptr;
    if (banner == nullptr) return;
    _sprite = engine::Sprite::Create(banner, {0.5f, 0.5f});
    if (engine::Image* image = _gameImage.Get()) image->SetSprite(_sprite.get());
}

void OtherGameItem::OnDownloadButtonClick() const {
    if (_game) _game->OpenInAppStore();
}

}  // namespace kor
