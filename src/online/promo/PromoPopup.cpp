/*
 * Builds the promotion view once and fills it from the request at each opening. The picture and
 * the download button share one handler, so a tap on either leads to the same store page. Open
 * wraps the game's texture in a sprite held here, and Closed takes that chain apart again in
 * reverse order.
 */
#include "online/promo/PromoPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "localization/LocalizedText.h"
#include "online/promo/PromoPopupRequest.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"

namespace kor {

using kit::Palette;

PromoPopup& PromoPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<PromoPopup>("PromoPopup", popupCanvas, {840, 760}, shell);
    engine::GameObject& panel = *shell.Panel;
    engine::Text& title = kit::Label::Title("Title", panel, {0.1f, 0.87f}, {0.9f, 0.98f});
    title.GetGameObject().AddComponent<LocalizedText>("cross_promo_title");
    popup.SetTitle(&title);
    // The handlers hold a handle, not a reference, so a tap arriving after the popup is destroyed
    // does nothing.
    kit::CloseButton::Create(panel, [handle = engine::Handle<PromoPopup>(&popup)] {
        if (PromoPopup* alive = handle.Get()) alive->OnCloseClicked();
    });
    // The picture sits in the middle; its size follows the texture it shows.
    engine::RectTransform& imageRect = kit::Element::At("PromoImage", panel, {0.5f, 0.53f}, {MaxImageWidth, MaxImageHeight});
    auto& image = imageRect.GetGameObject().AddComponent<engine::Image>();
    auto& tap = imageRect.GetGameObject().AddComponent<engine::Button>();
    tap.OnClick().AddListener([handle = engine::Handle<PromoPopup>(&popup)] {
        if (PromoPopup* alive = handle.Get()) alive->OnPromoClicked();
    });
    popup.SetImage(&image);
    kit::Button::Create("DownloadButton", panel, {0.5f, 0.08f}, {300, 76}, Palette::Green,
                        [handle = engine::Handle<PromoPopup>(&popup)] {
                            if (PromoPopup* alive = handle.Get()) alive->OnPromoClicked();
                        },
                        {.fontSize = kit::Sizes::LargeButtonFont, .key = "cross_promo_download"});
    return popup;
}

engine::Vector2 PromoPopup::ImageSize(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // One factor serves both sides, which keeps the proportions: 1500 by 500 gives min(0.5, 1, 1)
    // = 0.5 and so 750 by 250, while 300 by 200 stays as it is.
    const float scale = std::min({MaxImageWidth / w, MaxImageHeight / h, 1.0f});
    return {w * scale, h * scale};
}

void PromoPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    auto promo = GetRequest<PromoPopupRequest>();
    _game = promo->Game();
    // Reported before the picture is checked, so the requester hears of the opening even when
    // there is no image to show.
    promo->Showed();
    engine::Image* image = _image.Get();
    if (!image || !_game || !_game->PromoImage()) return;
    const engine::Texture2D* texture = _game->PromoImage();
    _sprite = engine::Sprite::Create(texture, {0.5f, 0.5f});
    image->SetSprite(_sprite.get());
    if (auto* rect = image->GetGameObject().GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta(ImageSize(texture->Width(), texture->Height()));
    }
}

void PromoPopup::OnPromoClicked() {
    if (_game) _game->OpenInAppStore();
}

void PromoPopup::Closed() {
    // The order matters: the image lets go of the sprite before the sprite is destroyed, and the
    // sprite goes before the game drops the texture it was made from.
    if (engine::Image* image = _image.Get()) image->SetSprite(nullptr);
    _sprite.reset();
    if (_game) _game->SetPromoImage(nullptr);
    _game.reset();
    Popup::Closed();
}

}  // namespace kor
