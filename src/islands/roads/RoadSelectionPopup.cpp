/*
 * Drives the island's road builder from a bar of six buttons and keeps editing tied to the time
 * the bar is open. Open picks the builder, asks other overlays to close, subscribes to the same
 * request and starts with plain roads; the kind buttons then go through Begin, which switches the
 * builder and the highlight together. Confirm and cancel settle the previews first and close
 * afterwards. Closed is the common end: it stops editing that still runs, lets go of the builder
 * and unsubscribes. The builder is held by handle and looked up at each use, so a vanished builder
 * turns the buttons into plain interface.
 */
#include "islands/roads/RoadSelectionPopup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/messaging/GameEvents.h"
#include "islands/IsometricIsland.h"
#include "islands/roads/RoadBuilder.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "presentation/popups/PopupOpenAnimation.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/audio/AudioManager.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor {

namespace {
using ShouldCloseHandler = Callback<void(const OrlimShouldCloseEvent&)>;
}  // namespace

// Takes effect at the next Open, which reads the override once; a bar already open keeps its
// builder.
void RoadSelectionPopup::SetRoadBuilderOverride(RoadBuilder* builder) { _override = engine::Handle<RoadBuilder>(builder); }

// With neither an override nor a current island the handle stays empty: the bar still opens and
// its buttons highlight, but no roads are edited.
void RoadSelectionPopup::Open(PopupRequestPtr request) {
    Popup::Open(std::move(request));
    RoadBuilder* builder = _override.Get();
    if (builder == nullptr) {
        if (IsometricIsland* island = IsometricIsland::Current()) builder = island->RoadBuilder();
    }
    _roadBuilder = engine::Handle<RoadBuilder>(builder);
    // The world map's island overlays close while roads are laid.
    GameEvents::Invoke(OrlimShouldCloseEvent{this});
    // Subscribed after the popup's own request went out, and only once however often Open runs, so
    // a single Unsubscribe is enough.
    if (!_listening) {
        GameEvents::Subscribe<OrlimShouldCloseEvent>(ShouldCloseHandler::Bind(this, &RoadSelectionPopup::OnShouldClose));
        _listening = true;
    }
    // Editing starts at once with plain roads, so the first tap on the island works without
    // choosing a kind.
    SelectRoad();
}

void RoadSelectionPopup::OnShouldClose(const OrlimShouldCloseEvent& event) {
    // The popup's own request reaches this handler if Open runs while it is already listening; the
    // sender check keeps the bar from closing itself.
    if (event.Sender == this || !IsOpen()) return;
    // Closed the way the back key closes it: editing ends, the previews wait for confirm or cancel.
    if (PopupManager* manager = Manager()) manager->ClosePopup(Request(), false);
    else Closed();
}

// Runs from both Closed and OnDestroy, so the flag makes the second call do nothing. The handler
// is bound anew from the same object and method to name the subscription made in Open.
void RoadSelectionPopup::StopListening() {
    if (!_listening) return;
    GameEvents::Unsubscribe<OrlimShouldCloseEvent>(ShouldCloseHandler::Bind(this, &RoadSelectionPopup::OnShouldClose));
    _listening = false;
}

// A popup destroyed without being closed must still unsubscribe, or the event would call into a
// dead object.
void RoadSelectionPopup::OnDestroy() {
    StopListening();
    Popup::OnDestroy();
}

// The highlight follows the choice even when no builder is there. Previews made with an earlier
// kind stay, so one batch can mix roads, rivers and demolition.
void RoadSelectionPopup::Begin(RoadType type) {
    if (RoadBuilder* builder = _roadBuilder.Get()) builder->BeginRoad(type);
    SetButtonSelected(type);
}

void RoadSelectionPopup::PlayClick() {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ButtonClick, false, 1.0f, 0.0f);
}

void RoadSelectionPopup::SelectRoad() { Begin(RoadType::Road); }

void RoadSelectionPopup::OnRoadClicked() {
    PlayClick();
    SelectRoad();
}

void RoadSelectionPopup::OnWalkwayClicked() {
    PlayClick();
    Begin(RoadType::Path);
}

void RoadSelectionPopup::OnRiverClicked() {
    PlayClick();
    Begin(RoadType::River);
}

void RoadSelectionPopup::OnDemolishClicked() {
    PlayClick();
    Begin(RoadType::None);
}

// Exactly the buttons of the given kind get the selected picture and all other kinds the
// deselected one. None highlights demolition; confirm and cancel are not in the list and keep
// their faces.
void RoadSelectionPopup::SetButtonSelected(RoadType roadType) {
    for (const RoadButton& button : _roadButtons) {
        if (button._buttonImage == nullptr) continue;
        button._buttonImage->SetSprite(button._roadType == roadType ? _selectedSprite : _deselectedSprite);
    }
}

void RoadSelectionPopup::OnConfirmRoadBuildClicked() {
    PlayClick();
    // Must come before the close: Closed drops the builder handle, and ApplyRoads has by then
    // ended editing, so Closed finds nothing left to stop.
    if (RoadBuilder* builder = _roadBuilder.Get()) builder->ApplyRoads();
    // The close button's way saves the game and uploads the save.
    OnCloseClicked();
}

void RoadSelectionPopup::OnCancelRoadBuildClicked() {
    PlayClick();
    RoadBuilder* builder = _roadBuilder.Get();
    // Without pending previews or marks there is nothing to lose, so the bar closes without
    // asking.
    if (builder == nullptr || !builder->HasChanges()) {
        CancelRoads();
        return;
    }
    auto confirm = std::make_shared<GenericPopupRequest>(std::string(ConfirmScreenName), false);
    // The question may outlive this popup, so its answer goes through a handle and does nothing
    // once the popup is gone.
    engine::Handle<RoadSelectionPopup> self(this);
    confirm->SetTexts(Localization::Key("conflict_title"), Localization::Key("confirm_undo"), nullptr)
        .SetGreenButton(Localization::Key("timewarp_confirm"), nullptr,
                        [self] {
                            if (RoadSelectionPopup* popup = self.Get()) popup->CancelRoads();
                        })
        .SetRedButton(Localization::Key("timewarp_cancel"));
    // Previews and the bar stay as they are until the green button is pressed; the red one only
    // dismisses the question.
    if (PopupManager* manager = Manager()) manager->RequestPopup(confirm);
}

void RoadSelectionPopup::CancelRoads() {
    if (RoadBuilder* builder = _roadBuilder.Get()) builder->CancelRoads();
    OnCloseClicked();
}

void RoadSelectionPopup::Closed() {
    // Closed by any other way than confirm or cancel: editing ends with its popup (the previews
    // stay for the next confirm or cancel).
    if (RoadBuilder* builder = _roadBuilder.Get(); builder != nullptr && builder->IsBuildingRoad()) builder->StopBuilding();
    // Reset only after the stop above, which needs the builder. The next Open chooses again,
    // perhaps for another island.
    _roadBuilder.Reset();
    StopListening();
    Popup::Closed();
}

// Null for a popup that was not made by Create, since only Create loads the pictures.
const engine::Sprite* RoadSelectionPopup::Icon(std::string_view name) const {
    return _icons != nullptr ? _icons->Get(name) : nullptr;
}

// Builds the whole bar in code: a full-screen root, the view at its bottom edge, then one button
// per table row from left to right. The caller gets a popup that is wired up but not opened.
RoadSelectionPopup& RoadSelectionPopup::Create(engine::GameObject& parent) {
    engine::GameObject& root = kit::Element::Create("RoadSelectionPopup", parent, {0, 0}, {1, 1}).GetGameObject();
    auto& popup = root.AddComponent<RoadSelectionPopup>();
    // Only the bar takes taps: the island above it stays reachable.
    constexpr float BarHeight = 150;
    engine::GameObject& view =
        kit::Element::Filled("View", root, {0, 0}, {1, 0}, kit::Palette::HudCapsule, {0, BarHeight}, {0, BarHeight / 2})
            .GetGameObject();
    popup.SetView(&view);
    // The bar's buttons read from the right in right-to-left languages.
    view.AddComponent<kit::Mirror>();
    // The bar rises from below the screen's edge.
    PopupOpenAnimation::SlideUp(popup, view, BarHeight);

    popup._icons = std::make_shared<SpriteLibrary>();
    SpriteLibrary& icons = *popup._icons;
    popup.SetButtonSprites(icons.Get("ui/button_yellow_normal"), icons.Get("ui/button_blue_normal"));

    // An empty kind marks a plain action button. Demolition carries RoadType::None, which is a
    // present value, so it counts as a kind and takes part in the highlight.
    struct Entry {
        const char* name;
        const char* icon;
        const char* background;
        void (RoadSelectionPopup::*click)();
        std::optional<RoadType> kind;
    };
    const Entry entries[]{
        {"RoadButton", "ui/icon_roads", "ui/button_blue_normal", &RoadSelectionPopup::OnRoadClicked, RoadType::Road},
        {"WalkwayButton", "ui/icon_walkway", "ui/button_blue_normal", &RoadSelectionPopup::OnWalkwayClicked, RoadType::Path},
        {"RiverButton", "ui/icon_river", "ui/button_blue_normal", &RoadSelectionPopup::OnRiverClicked, RoadType::River},
        {"DemolishButton", "ui/icon_demolish", "ui/button_blue_normal", &RoadSelectionPopup::OnDemolishClicked, RoadType::None},
        {"CancelRoadsButton", "ui/icon_close", "ui/button_red_normal", &RoadSelectionPopup::OnCancelRoadBuildClicked, std::nullopt},
        {"ConfirmRoadsButton", "ui/icon_confirm", "ui/button_green_normal", &RoadSelectionPopup::OnConfirmRoadBuildClicked,
         std::nullopt},
    };
    const float count = static_cast<float>(std::size(entries));
    float slot = 0;
    for (const Entry& entry : entries) {
        // Centres the button in its share of the width: with six entries the first sits at 0.5 / 6
        // = 0.083 and the last at 5.5 / 6 = 0.917.
        const float x = (slot + 0.5f) / count;
        slot += 1;
        // The face is the button's picture (the chosen kind's turns yellow); its icon lies over it.
        const kit::Button button =
            kit::Button::Create(entry.name, view, {x, 0.5f}, {120, 120}, kit::Palette::White,
                                [handle = engine::Handle<RoadSelectionPopup>(&popup), click = entry.click] {
                                    if (RoadSelectionPopup* target = handle.Get()) (target->*click)();
                                },
                                {.greyWhenDisabled = false, .label = false});
        // A kind's face turns yellow when chosen, so only the cancel and confirm buttons show their
        // pressed picture.
        std::string pressed = entry.background;
        // Gives "ui/button_red_pressed" for "ui/button_red_normal". Every background in the table
        // must contain "_normal", because replace throws when rfind finds nothing.
        pressed.replace(pressed.rfind("_normal"), std::string_view("_normal").size(), "_pressed");
        button.SetFace(icons.Get(entry.background), entry.kind || !icons.Contains(pressed) ? nullptr : icons.Get(pressed));
        kit::Icon::Create("Icon", *button.Object, {0.15f, 0.15f}, {0.85f, 0.85f}).SetSprite(icons.Get(entry.icon));
        if (entry.kind) popup.AddRoadButton({*entry.kind, button.Face});
    }
    return popup;
}

}  // namespace kor
