// The request of the reusable message popup: a title, an optional subtitle and body, up to two
// buttons (green for yes, red for no) each with an optional action, an optional icon area and an
// action for the close button. Built fluently: every setter returns the request. Opens at once, on
// top, when not enqueued. Two presets build recurring popups.
#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/messaging/Callback.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "localization/ILocalizedString.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupRequest.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace kor {

class GenericPopup;
class GridTileProperties;

class GenericPopupRequest final : public PopupRequest {
public:
    using Action = Callback<void()>;

    // Size limits of the icon area, in interface units.
    static constexpr float MinLargeIconWidth = 88;
    static constexpr float MaxLargeIconWidth = 240;
    static constexpr float MinLargeIconHeight = 88;
    static constexpr float MaxLargeIconHeight = 240;
    static constexpr float MinSmallIconWidth = 48;
    static constexpr float MaxSmallIconWidth = 128;
    static constexpr float MinSmallIconHeight = 48;
    static constexpr float MaxSmallIconHeight = 128;

    // One answer button: its label, an optional second line above it, an optional icon and the
    // action run after the popup has closed.
    class ButtonSettings {
    public:
        ButtonSettings(ILocalizedStringPtr text, ILocalizedStringPtr upperText, const engine::Sprite* icon, Action action)
            : _text(std::move(text)), _upperText(std::move(upperText)), _icon(icon), _action(std::move(action)) {}

        // Fills the button's labels and icon (any may be null) and hands over the action; the upper
        // label and the icon show only when set.
        void ApplyTo(engine::Text* text, engine::Text* upperText, engine::Image* icon, Action& action) const;

        const ILocalizedStringPtr& Text() const { return _text; }
        const ILocalizedStringPtr& UpperText() const { return _upperText; }
        const engine::Sprite* Icon() const { return _icon; }
        const Action& OnClick() const { return _action; }

    private:
        ILocalizedStringPtr _text;
        ILocalizedStringPtr _upperText;
        const engine::Sprite* _icon;
        Action _action;
    };

    // The icon area: a building's image or a large sprite over a background, with an optional small
    // icon, each clamped to its limits. Also used directly by other popups.
    class IconSettings {
    public:
        // Shows a building's image (the buildings' image view sits above this library; the popup is
        // handed the way to show one).
        using BuildingImageShower = Callback<void(const GridTileProperties& properties, float maxWidth)>;
        // Shows a large sprite over its background in the same picture, without frame (empty: the
        // main and background images are filled directly).
        using SpriteImageShower =
            Callback<void(const engine::Sprite* sprite, const engine::Sprite* background, float maxWidth)>;
        // The width a large sprite is shown at.
        static constexpr float SpriteImageMaxWidth = 200;

        // A large sprite over the background (null: the interface's default icon background).
        IconSettings(const engine::Sprite* backgroundSprite, const engine::Sprite* largeIcon, float largeIconMinWidth,
                     float largeIconMaxWidth, float largeIconMinHeight, float largeIconMaxHeight,
                     const engine::Sprite* smallIcon, float smallIconMinWidth, float smallIconMaxWidth,
                     float smallIconMinHeight, float smallIconMaxHeight);
        // A building's image, without background.
        IconSettings(const GridTileProperties* buildingProperties, float largeIconMinWidth, float largeIconMaxWidth,
                     float largeIconMinHeight, float largeIconMaxHeight, const engine::Sprite* smallIcon,
                     float smallIconMinWidth, float smallIconMaxWidth, float smallIconMinHeight, float smallIconMaxHeight);

        // Fills the icon area; false (nothing changed) when there is neither a building nor a large
        // icon. mainImage shows the large sprite (or the building), backgroundImage its background.
        bool ApplyTo(engine::Image* mainImage, engine::Image* backgroundImage, engine::Image* smallImage,
                     const BuildingImageShower& showBuilding, const SpriteImageShower& showSprite = {}) const;

        // The image's size becomes its sprite's pixel size, width and height clamped on their own
        // (so a sprite outside the limits is stretched); nothing without a sprite.
        static void ClampIconSize(engine::Image& image, float minWidth, float maxWidth, float minHeight,
                                  float maxHeight);

        const GridTileProperties* BuildingProperties() const { return _buildingProperties; }
        const engine::Sprite* LargeIcon() const { return _largeIcon; }
        const engine::Sprite* SmallIcon() const { return _smallIcon; }
        const engine::Sprite* BackgroundSprite() const { return _backgroundSprite; }

    private:
        const GridTileProperties* _buildingProperties = nullptr;
        const engine::Sprite* _largeIcon = nullptr;
        float _largeIconMinWidth, _largeIconMaxWidth, _largeIconMinHeight, _largeIconMaxHeight;
        const engine::Sprite* _smallIcon = nullptr;
        float _smallIconMinWidth, _smallIconMaxWidth, _smallIconMinHeight, _smallIconMaxHeight;
        const engine::Sprite* _backgroundSprite = nullptr;
    };

    // The interface sprite behind a large icon when the caller names none, and the small icon of the
    // unavailable-surface preset; null until the interface sprites are loaded.
    static const engine::Sprite* DefaultIconBackground();
    static const engine::Sprite* BalloonIcon();
    // Set by the scene that loads the interface sprites (not owned; they outlive the popups).
    static void SetInterfaceSprites(const engine::Sprite* iconBackground, const engine::Sprite* balloonIcon);

    // Dismissable, over the modal background, not first in the queue. Requests are shared
    // (std::make_shared), so the builder works on the shared object.
    GenericPopupRequest(std::string analyticsScreenName, bool enqueue)
        : PopupRequest(PopupType::Of<GenericPopup>(), enqueue, true, true, false, DefaultHiddenHudRegion),
          _analyticsScreenName(std::move(analyticsScreenName)) {}

    const std::string& AnalyticsScreenName() const { return _analyticsScreenName; }
    const ILocalizedStringPtr& Title() const { return _title; }
    const ILocalizedStringPtr& Subtitle() const { return _subtitle; }
    const ILocalizedStringPtr& Body() const { return _body; }
    const std::optional<ButtonSettings>& GreenButton() const { return _greenButton; }
    const std::optional<ButtonSettings>& RedButton() const { return _redButton; }
    const Action& CloseAction() const { return _closeAction; }
    const std::optional<IconSettings>& Icon() const { return _iconSettings; }

    // Note the order: title, body, subtitle (the last two may be null).
    GenericPopupRequest& SetTexts(ILocalizedStringPtr title, ILocalizedStringPtr body, ILocalizedStringPtr subtitle) {
        _title = std::move(title);
        _body = std::move(body);
        _subtitle = std::move(subtitle);
        return *this;
    }
    // Replaces the close action too (with none when no action is given).
    GenericPopupRequest& SetDismissable(bool dismissable, Action action = {}) {
        PopupRequest::SetDismissable(dismissable);
        _closeAction = std::move(action);
        return *this;
    }
    GenericPopupRequest& SetGreenButton(ILocalizedStringPtr text, ILocalizedStringPtr upperText = nullptr,
                                        Action action = {}, const engine::Sprite* icon = nullptr) {
        _greenButton.emplace(std::move(text), std::move(upperText), icon, std::move(action));
        return *this;
    }
    // Labelled by the key "ok".
    GenericPopupRequest& SetGreenOkButton(Action action = {}, const engine::Sprite* icon = nullptr) {
        return SetGreenButton(Localization::Key("ok"), nullptr, std::move(action), icon);
    }
    GenericPopupRequest& SetRedButton(ILocalizedStringPtr text, ILocalizedStringPtr upperText = nullptr,
                                      Action action = {}, const engine::Sprite* icon = nullptr) {
        _redButton.emplace(std::move(text), std::move(upperText), icon, std::move(action));
        return *this;
    }
    // Labelled by the key "cancel".
    GenericPopupRequest& SetRedCancelButton(Action action = {}, const engine::Sprite* icon = nullptr) {
        return SetRedButton(Localization::Key("cancel"), nullptr, std::move(action), icon);
    }
    // Sprites within the icon limits; a missing background becomes the default icon background.
    GenericPopupRequest& SetIcon(const engine::Sprite* largeIcon, const engine::Sprite* smallIcon = nullptr,
                                 const engine::Sprite* iconBackground = nullptr) {
        _iconSettings.emplace(iconBackground, largeIcon, MinLargeIconWidth, MaxLargeIconWidth, MinLargeIconHeight,
                              MaxLargeIconHeight, smallIcon, MinSmallIconWidth, MaxSmallIconWidth, MinSmallIconHeight,
                              MaxSmallIconHeight);
        return *this;
    }
    // A building's image within the same limits, without background.
    GenericPopupRequest& SetIcon(const GridTileProperties& buildingProperties, const engine::Sprite* smallIcon = nullptr) {
        _iconSettings.emplace(&buildingProperties, MinLargeIconWidth, MaxLargeIconWidth, MinLargeIconHeight,
                              MaxLargeIconHeight, smallIcon, MinSmallIconWidth, MaxSmallIconWidth, MinSmallIconHeight,
                              MaxSmallIconHeight);
        return *this;
    }

    // The building cannot stand on any land this island has: "explore" closes every popup and the
    // island, which brings the player to the world map; "perhaps_later" only closes. The islands
    // manager and the building's properties come from above this library, so any type with
    // CloseCurrentIsland() and any properties with LocalizedName() and SurfaceType() do.
    template <class TIslandsManager, class TBuildingProperties>
    static std::shared_ptr<GenericPopupRequest> UnavailableSurfaceTypePopupRequest(
        PopupManager& popupManager, TIslandsManager& islandsManager, const TBuildingProperties& buildingProperties) {
        // The surface's name: the key "surfacetype_" and the surface's name in lower case.
        std::string surfaceKey = "surfacetype_" + ToString(buildingProperties.SurfaceType());
        std::transform(surfaceKey.begin(), surfaceKey.end(), surfaceKey.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const ILocalizedStringPtr surface = Localization::Key(std::move(surfaceKey));
        auto request = std::make_shared<GenericPopupRequest>("unavailable_surface", false);
        request
            ->SetTexts(buildingProperties.LocalizedName(), Localization::Format(Localization::Key("no_x_available_explore"), {surface}),
                       Localization::Format(Localization::Key("has_to_be_built_on_x"), {surface}))
            .SetGreenButton(Localization::Key("explore"), nullptr,
                            [&popupManager, &islandsManager] {
                                popupManager.CloseAllOpenPopups(true);
                                islandsManager.CloseCurrentIsland();
                            })
            .SetRedButton(Localization::Key("perhaps_later"))
            .SetIcon(buildingProperties, BalloonIcon());
        return request;
    }
    // An error of the social backend: the title "error", the body the given key and one "ok".
    static std::shared_ptr<GenericPopupRequest> GameSparksErrorPopup(std::string errorCodeKey) {
        auto request = std::make_shared<GenericPopupRequest>("gs_error", false);
        request->SetTexts(Localization::Key("error"), Localization::Key(std::move(errorCodeKey)), nullptr).SetGreenOkButton();
        return request;
    }

private:
    std::string _analyticsScreenName;
    ILocalizedStringPtr _title;
    ILocalizedStringPtr _subtitle;
    ILocalizedStringPtr _body;
    std::optional<ButtonSettings> _greenButton;
    std::optional<ButtonSettings> _redButton;
    Action _closeAction;
    std::optional<IconSettings> _iconSettings;
};

}  // namespace kor
