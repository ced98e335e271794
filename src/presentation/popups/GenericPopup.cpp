/*
 * Fills a popup's widgets from a GenericPopupRequest and runs the action tied to the button that
 * closes it. The request's setting objects write themselves into widgets handed to them, so the
 * view passes its handles down and keeps only the resulting actions. Opening the popup sets texts
 * first, then both buttons, then the icon, whose presence decides how the texts are aligned and
 * anchored. Each click handler takes its action out of the popup, closes through the base class
 * and only then runs the action. Default sprites are shared by the whole process and have to be
 * set before the requests that rely on them are built.
 */
#include "presentation/popups/GenericPopup.h"

#include <algorithm>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace kor {

namespace {

// With `hideWhenMissing` false the label stays active and is merely emptied, which also wipes the
// text of an earlier request. The translation is taken once, at this call.
void ShowText(engine::Text* target, const ILocalizedStringPtr& text, bool hideWhenMissing) {
    if (target == nullptr) return;
    if (hideWhenMissing) target->GetGameObject().SetActive(text != nullptr);
    target->SetText(text ? text->Translate() : std::string());
}

// A null sprite hides the whole object, so an image without a picture does not show as a blank
// rectangle.
void ShowSprite(engine::Image* image, const engine::Sprite* sprite) {
    if (image == nullptr) return;
    image->GetGameObject().SetActive(sprite != nullptr);
    image->SetSprite(sprite);
}

// Actions are taken out before they run, so a double tap cannot run one twice.
void Fire(GenericPopupRequest::Action action) {
    if (action) action();
}

struct InterfaceSprites {
    const engine::Sprite* IconBackground = nullptr;
    const engine::Sprite* Balloon = nullptr;
};
// Both pointers are null until SetInterfaceSprites fills them; the sprites are not owned here.
InterfaceSprites& Sprites() {
    static InterfaceSprites sprites;
    return sprites;
}

}  // namespace

// ---- Request parts

const engine::Sprite* GenericPopupRequest::DefaultIconBackground() { return Sprites().IconBackground; }
const engine::Sprite* GenericPopupRequest::BalloonIcon() { return Sprites().Balloon; }
void GenericPopupRequest::SetInterfaceSprites(const engine::Sprite* iconBackground, const engine::Sprite* balloonIcon) {
    Sprites() = {iconBackground, balloonIcon};
}

void GenericPopupRequest::ButtonSettings::ApplyTo(engine::Text* text, engine::Text* upperText, engine::Image* icon,
                                                  Action& action) const {
    ShowText(text, _text, false);
    // Copied, not moved: the settings are const, so the same request can be applied again.
    action = _action;
    ShowText(upperText, _upperText, true);
    ShowSprite(icon, _icon);
}

// The default background is looked up here, at construction, so a later SetInterfaceSprites does
// not change settings that already exist.
GenericPopupRequest::IconSettings::IconSettings(const engine::Sprite* backgroundSprite, const engine::Sprite* largeIcon,
                                                float largeIconMinWidth, float largeIconMaxWidth,
                                                float largeIconMinHeight, float largeIconMaxHeight,
                                                const engine::Sprite* smallIcon, float smallIconMinWidth,
                                                float smallIconMaxWidth, float smallIconMinHeight,
                                                float smallIconMaxHeight)
    : _largeIcon(largeIcon),
      _largeIconMinWidth(largeIconMinWidth),
      _largeIconMaxWidth(largeIconMaxWidth),
      _largeIconMinHeight(largeIconMinHeight),
      _largeIconMaxHeight(largeIconMaxHeight),
      _smallIcon(smallIcon),
      _smallIconMinWidth(smallIconMinWidth),
      _smallIconMaxWidth(smallIconMaxWidth),
      _smallIconMinHeight(smallIconMinHeight),
      _smallIconMaxHeight(smallIconMaxHeight),
      _backgroundSprite(backgroundSprite != nullptr ? backgroundSprite : DefaultIconBackground()) {}

GenericPopupRequest::IconSettings::IconSettings(const GridTileProperties* buildingProperties, float largeIconMinWidth,
                                                float largeIconMaxWidth, float largeIconMinHeight,
                                                float largeIconMaxHeight, const engine::Sprite* smallIcon,
                                                float smallIconMinWidth, float smallIconMaxWidth,
                                                float smallIconMinHeight, float smallIconMaxHeight)
    : _buildingProperties(buildingProperties),
      _largeIconMinWidth(largeIconMinWidth),
      _largeIconMaxWidth(largeIconMaxWidth),
      _largeIconMinHeight(largeIconMinHeight),
      _largeIconMaxHeight(largeIconMaxHeight),
      _smallIcon(smallIcon),
      _smallIconMinWidth(smallIconMinWidth),
      _smallIconMaxWidth(smallIconMaxWidth),
      _smallIconMinHeight(smallIconMinHeight),
      _smallIconMaxHeight(smallIconMaxHeight) {}

// Returns false, with no image touched, when there is neither a building nor a large icon; a
// building wins over a sprite. The callbacks are optional, and without `showSprite` the images are
// set directly.
bool GenericPopupRequest::IconSettings::ApplyTo(engine::Image* mainImage, engine::Image* backgroundImage,
                                                engine::Image* smallImage, const BuildingImageShower& showBuilding,
                                                const SpriteImageShower& showSprite) const {
    if (_buildingProperties != nullptr) {
        if (showBuilding) {
            showBuilding(*_buildingProperties, _largeIconMaxWidth);
        } else {
            ShowSprite(backgroundImage, nullptr);
        }
    } else if (_largeIcon == nullptr) {
        return false;
    } else if (showSprite) {
        showSprite(_largeIcon, _backgroundSprite, SpriteImageMaxWidth);
    } else {
        ShowSprite(mainImage, _largeIcon);
        ShowSprite(backgroundImage, _backgroundSprite);
    }
    // Has to follow the branches above, because the size is computed from the sprite the image
    // holds by then.
    if (mainImage != nullptr)
        ClampIconSize(*mainImage, _largeIconMinWidth, _largeIconMaxWidth, _largeIconMinHeight, _largeIconMaxHeight);
    ShowSprite(smallImage, _smallIcon);
    if (smallImage != nullptr)
        ClampIconSize(*smallImage, _smallIconMinWidth, _smallIconMaxWidth, _smallIconMinHeight, _smallIconMaxHeight);
    return true;
}

void GenericPopupRequest::IconSettings::ClampIconSize(engine::Image& image, float minWidth, float maxWidth,
                                                      float minHeight, float maxHeight) {
    const engine::Sprite* sprite = image.GetSprite();
    engine::RectTransform* rect = image.GetRectTransform();
    // Without a sprite there is no pixel size to start from, so the rectangle keeps its current
    // size.
    if (sprite == nullptr || rect == nullptr) return;
    const engine::Rect pixels = sprite->TextureRect();
    // Width and height are limited separately, so the proportions can change: 300x100 pixels with
    // both ranges 50 to 200 becomes 200x100. Each minimum must not exceed its maximum, as
    // std::clamp requires.
    rect->SetSizeDelta({std::clamp(pixels.width, minWidth, maxWidth), std::clamp(pixels.height, minHeight, maxHeight)});
}

// ---- The view

void GenericPopup::Apply(const std::optional<GenericPopupRequest::ButtonSettings>& settings, const ButtonHandles& button,
                         GenericPopupRequest::Action& action) {
    if (engine::GameObject* object = button.Root.Get()) object->SetActive(settings.has_value());
    if (!settings) {
        // Clears the action of an earlier request, which would otherwise stay behind the hidden
        // button.
        action = {};
        return;
    }
    settings->ApplyTo(button.Label.Get(), button.UpperLabel.Get(), button.Icon.Get(), action);
}

void GenericPopup::ApplyIcon(const GenericPopupRequest& request) {
    // The area is shown only if the request has an icon and that icon had something to show;
    // `shown` then drives the whole text layout below.
    const bool shown = request.Icon().has_value() &&
                       request.Icon()->ApplyTo(_mainImage.Get(), _iconBackground.Get(), _smallImage.Get(), _showBuilding, _showSprite);
    if (engine::GameObject* area = _iconArea.Get()) area->SetActive(shown);
    // Beside an icon the texts line up on its right; alone they are centred.
    const engine::TextAnchor alignment = shown ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter;
    // A title on a ribbon stays centred on it: the ribbon moves beside the icon with it.
    if (engine::Text* title = _title.Get())
        title->SetAlignment(_titleRibbon.Get() != nullptr ? engine::TextAnchor::MiddleCenter : alignment);
    if (engine::Text* body = _body.Get()) body->SetAlignment(alignment);
    if (!_textLeftBesideIcon) return;
    const std::array<engine::Text*, 3> texts{_title.Get(), _subtitle.Get(), _body.Get()};
    // The template's anchors are recorded once, before the first move. Recorded on every call,
    // they would pick up shifted values: with a template anchor of 0.1 and 0.4 beside an icon, a
    // popup opened with an icon and then without one must return to 0.1.
    if (!_textLeft) {
        _textLeft.emplace();
        for (std::size_t i = 0; i < texts.size(); ++i)
            (*_textLeft)[i] = texts[i] != nullptr ? texts[i]->GetRectTransform()->AnchorMin().x : 0.0f;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == nullptr) continue;
        engine::RectTransform& rect = *texts[i]->GetRectTransform();
        rect.SetAnchorMin({shown ? *_textLeftBesideIcon : (*_textLeft)[i], rect.AnchorMin().y});
    }
    if (engine::RectTransform* ribbon = _titleRibbon.Get()) {
        if (!_ribbonLeft) _ribbonLeft = ribbon->AnchorMin().x;
        ribbon->SetAnchorMin({shown ? *_textLeftBesideIcon : *_ribbonLeft, ribbon->AnchorMin().y});
    }
}

void GenericPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const auto* generic = dynamic_cast<const GenericPopupRequest*>(request.get());
    // For any other request type the base class has opened the popup, but the widgets and actions
    // stay as they were.
    if (generic == nullptr) return;
    _analyticsScreenName = generic->AnalyticsScreenName();
    _closeAction = generic->CloseAction();
    ShowText(_title.Get(), generic->Title(), false);
    ShowText(_subtitle.Get(), generic->Subtitle(), true);
    ShowText(_body.Get(), generic->Body(), true);
    Apply(generic->GreenButton(), _green, _greenAction);
    Apply(generic->RedButton(), _red, _redAction);
    ApplyIcon(*generic);
    if (engine::GameObject* close = _closeButton.Get()) close->SetActive(generic->Dismissable());
}

void GenericPopup::OnCloseClicked() {
    // Held in a local, so nothing after the base call reads a member of this popup, and the action
    // starts once the closing call has returned.
    GenericPopupRequest::Action action = std::exchange(_closeAction, {});
    Popup::OnCloseClicked();
    Fire(std::move(action));
}

void GenericPopup::OnGreenButtonClicked() {
    GenericPopupRequest::Action action = std::exchange(_greenAction, {});
    // Calls the base version explicitly: this class's own OnCloseClicked would also run the close
    // action, which belongs to the close button alone.
    Popup::OnCloseClicked();
    Fire(std::move(action));
}

void GenericPopup::OnRedButtonClicked() {
    GenericPopupRequest::Action action = std::exchange(_redAction, {});
    Popup::OnCloseClicked();
    Fire(std::move(action));
}

}  // namespace kor
