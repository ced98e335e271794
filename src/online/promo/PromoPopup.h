// The promotion popup: one of the maker's other games, its promotion image (shrunk to fit 750 by 500,
// never enlarged) and a button that opens its page in the app store. Opening tells the scheduler the
// popup is shown; closing frees the image at once.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/promo/BrightcoGame.h"
#include "presentation/popups/Popup.h"

namespace kor {

class PromoPopup final : public Popup {
public:
    static constexpr float MaxImageWidth = 750.0f;
    static constexpr float MaxImageHeight = 500.0f;

    // Builds the popup's view under the popup canvas.
    static PromoPopup& Create(engine::GameObject& popupCanvas);

    // The image's laid-out size for a texture: scaled by min(750 / width, 500 / height, 1).
    static engine::Vector2 ImageSize(int width, int height);

    // Scene-side parts (not owned).
    void SetImage(engine::Image* image) { _image = image; }
    void SetTitle(engine::Text* title) { _title = title; }

    std::string AnalyticsScreenName() const override { return "cross_promo"; }
    void Open(PopupRequestPtr request) override;
    void OnPromoClicked();

    // What shows now (tests and play checks): the game, and the image's sprite.
    const BrightcoGame* Game() const { return _game.get(); }
    const engine::Sprite* ShownSprite() const { return _sprite.get(); }

protected:
    void Closed() override;

private:
    engine::Handle<engine::Image> _image;
    engine::Handle<engine::Text> _title;
    BrightcoGamePtr _game;
    std::unique_ptr<engine::Sprite> _sprite;
};

}  // namespace kor
