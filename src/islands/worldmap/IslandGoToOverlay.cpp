/*
 * Builds a strip beside the selected island's panel and turns its two send buttons into requests
 * to the world map's airship. Template wires the buttons; Initialize then supplies the map, the
 * island and the duration, from which the gold price is worked out. Until Initialize has run, or
 * when the duration is negative, both sends do nothing. The airship answers through a callback,
 * and a successful answer raises the event that closes the overlays.
 */
#include "islands/worldmap/IslandGoToOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/values/TimeSpan.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "islands/worldmap/WorldMap.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/KeepOnScreen.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

using kit::Palette;

OverlayTemplate IslandGoToOverlay::Template() {
    return {"IslandGoTo", [](engine::GameObject& object) {
                auto& area = object.AddComponent<engine::RectTransform>();
                // Spans the whole parent, so that the panel's anchor at {0.5, 0} is the bottom
                // middle of the island's box, the point PlaceBeside measures from.
                area.SetAnchorMin({0, 0});
                area.SetAnchorMax({1, 1});
                auto& overlay = object.AddComponent<IslandGoToOverlay>();
                // Beside the island's panel, level with its Move button, and moved with that panel to
                // stay inside the screen.
                engine::Image& back =
                    kit::Element::Filled("Panel", object, {0.5f, 0.0f}, {0.5f, 0.0f}, Palette::CreamPanel, {460, 170});
                // The 170 must match the panel's height above, because the strip is centred on the
                // button by half of it.
                IslandSelectedOverlay::PlaceBeside(*back.GetRectTransform(), IslandSelectedOverlay::MoveButtonY, 170);
                back.GetGameObject().AddComponent<kit::KeepOnScreen>(IslandSelectedOverlay::IslandPanelMargins(),
                                                                     IslandSelectedOverlay::IslandPanelGroup);
                engine::GameObject& panel = back.GetGameObject();
                // Its buttons (and their icons) read from the right in right-to-left languages.
                panel.AddComponent<kit::Mirror>();
                const kit::Button send = kit::Button::Create(
                    "SendButton", panel, {0.2f, 0.5f}, {160, 110}, Palette::Green,
                    [&overlay] { overlay.OnSendClicked(); }, kit::Button::OverlayLook());
                // The send button's own label will show the travel time and the gold button's the
                // price; Initialize fills in both.
                overlay._sendButton = send.Control;
                overlay._durationText = send.Localized;
                const kit::Button gold = kit::Button::Create(
                    "GoldButton", panel, {0.55f, 0.5f}, {160, 110}, Palette::Gold,
                    [&overlay] { overlay.OnSendWithGoldClicked(); }, kit::Button::OverlayLook());
                overlay._goldButton = gold.Control;
                overlay._goldAmountText = gold.Localized;
                kit::Button::Create(
                    "CancelButton", panel, {0.87f, 0.5f}, {90, 110}, Palette::Grey,
                    [&overlay] { overlay.OnCancelClicked(); }, kit::Button::OverlayLook())
                    .Localized->SetLocalizedString(Localization::Key("cancel"));
            }};
}

void IslandGoToOverlay::Initialize(WorldMap& worldMap, IslandId islandId, std::int32_t duration) {
    _worldMap = &worldMap;
    _islandId = islandId;
    _duration = duration;
    // A negative duration is priced and shown as zero, but _duration keeps the sign, which is what
    // makes the send handlers refuse.
    _goldCost = worldMap.Airship().GetGoldCostForTravelDuration(std::max<std::int32_t>(0, duration));
    if (_goldAmountText != nullptr) _goldAmountText->SetLocalizedString(Localization::Integer(_goldCost.Value()));
    if (_durationText != nullptr) {
        _durationText->SetLocalizedString(
            Localization::TimeSpan(TimeSpan::FromSeconds(std::max<std::int32_t>(0, duration)), true));
    }
}

void IslandGoToOverlay::OnSendClicked() {
    if (_worldMap == nullptr || _duration < 0) return;
    // A handle rather than a bare pointer, so that an answer may come after the overlay is gone:
    // Get() then gives null and the answer is dropped.
    engine::Handle<IslandGoToOverlay> self(this);
    // The free send uses the same call as a paid travel, with a price of zero cash.
    _worldMap->Airship().StartTravelling(_islandId, _duration, Currency::CashCurrency(Decimal(0)),
                                         CurrenciesSpentReason::AirshipSend, [self](bool success) {
                                             if (IslandGoToOverlay* overlay = self.Get()) overlay->OnAnswer(success);
                                         });
}

void IslandGoToOverlay::OnSendWithGoldClicked() {
    if (_worldMap == nullptr || _duration < 0) return;
    engine::Handle<IslandGoToOverlay> self(this);
    _worldMap->Airship().InstantTravel(_islandId, _goldCost, CurrenciesSpentReason::AirshipSend, [self](bool success) {
        if (IslandGoToOverlay* overlay = self.Get()) overlay->OnAnswer(success);
    });
}

// A refusal raises nothing, so the overlay stays and the player can choose again.
void IslandGoToOverlay::OnAnswer(bool success) {
    if (success) GameEvents::Invoke(OrlimShouldCloseEvent{this});
}

}  // namespace kor
