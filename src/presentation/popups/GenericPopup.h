// The view of the message popup: title, subtitle and body labels, a green and a red button (each with
// an upper label and an icon), an icon area and a close button, filled from its GenericPopupRequest
// when it opens. Each button first closes the popup, then runs its action, so an action sees the
// queue without this request (and after the next popup, if any, has opened).
#pragma once

#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/Popup.h"

namespace kor {

class GenericPopup final : public Popup {
public:
    // One answer button's scene objects (not owned; the upper label and the icon may be null).
    struct ButtonView {
        engine::GameObject* Root = nullptr;
        engine::Text* Label = nullptr;
        engine::Text* UpperLabel = nullptr;
        engine::Image* Icon = nullptr;
    };

    // Scene-side references (not owned).
    void SetTitleLabel(engine::Text* label) { _title = label; }
    // The ribbon under the title (none: a title without one); it moves beside the icon with the title,
    // so the icon never covers it.
    void SetTitleRibbon(engine::RectTransform* ribbon) { _titleRibbon = ribbon; }
    void SetSubtitleLabel(engine::Text* label) { _subtitle = label; }
    void SetBodyLabel(engine::Text* label) { _body = label; }
    void SetGreenButton(const ButtonView& button) { _green = Handles(button); }
    void SetRedButton(const ButtonView& button) { _red = Handles(button); }
    void SetCloseButton(engine::GameObject* closeButton) { _closeButton = closeButton; }
    // The icon area: its root, the large image (a sprite or a building), its background and the
    // small icon.
    void SetIconArea(engine::GameObject* root, engine::Image* mainImage, engine::Image* background,
                     engine::Image* smallImage) {
        _iconArea = root;
        _mainImage = mainImage;
        _iconBackground = background;
        _smallImage = smallImage;
    }
    // How a building's image is shown in the icon area (the buildings' view; may be empty).
    void SetBuildingImageShower(GenericPopupRequest::IconSettings::BuildingImageShower shower) {
        _showBuilding = std::move(shower);
    }
    // Beside a shown icon area the texts start at this left anchor of their parent instead of their
    // own (none: they keep their place).
    void SetTextLeftBesideIcon(float anchorMinX) { _textLeftBesideIcon = anchorMinX; }
    // How a large sprite is shown there, in the same picture (may be empty: the images are filled).
    void SetSpriteImageShower(GenericPopupRequest::IconSettings::SpriteImageShower shower) {
        _showSprite = std::move(shower);
    }

    std::string AnalyticsScreenName() const override { return _analyticsScreenName; }
    void Open(PopupRequestPtr request) override;
    // The close button and a background tap: closes, then runs the close action.
    void OnCloseClicked() override;

    // Button handlers.
    void OnGreenButtonClicked();
    void OnRedButtonClicked();
    // Closes without any action.
    void ClosePopup() { Popup::OnCloseClicked(); }

private:
    struct ButtonHandles {
        engine::Handle<engine::GameObject> Root;
        engine::Handle<engine::Text> Label;
        engine::Handle<engine::Text> UpperLabel;
        engine::Handle<engine::Image> Icon;
    };
    static ButtonHandles Handles(const ButtonView& view) { return {view.Root, view.Label, view.UpperLabel, view.Icon}; }
    static void Apply(const std::optional<GenericPopupRequest::ButtonSettings>& settings, const ButtonHandles& button,
                      GenericPopupRequest::Action& action);
    void ApplyIcon(const GenericPopupRequest& request);

    engine::Handle<engine::Text> _title;
    engine::Handle<engine::RectTransform> _titleRibbon;
    std::optional<float> _ribbonLeft;  // the ribbon's own left anchor, taken at the first icon
    engine::Handle<engine::Text> _subtitle;
    engine::Handle<engine::Text> _body;
    ButtonHandles _green;
    ButtonHandles _red;
    engine::Handle<engine::GameObject> _closeButton;
    engine::Handle<engine::GameObject> _iconArea;
    engine::Handle<engine::Image> _mainImage;
    engine::Handle<engine::Image> _iconBackground;
    engine::Handle<engine::Image> _smallImage;
    GenericPopupRequest::IconSettings::BuildingImageShower _showBuilding;
    GenericPopupRequest::IconSettings::SpriteImageShower _showSprite;
    std::optional<float> _textLeftBesideIcon;
    // The texts' own left anchors, taken when the popup first moves them.
    std::optional<std::array<float, 3>> _textLeft;
    std::string _analyticsScreenName;
    GenericPopupRequest::Action _greenAction;
    GenericPopupRequest::Action _redAction;
    GenericPopupRequest::Action _closeAction;
};

}  // namespace kor
