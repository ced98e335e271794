#include "islands/worldmap/IslandGoToOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/values/TimeSpan.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapWidgets.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"

namespace kor {

namespace w = worldmap_widgets;

OverlayTemplate IslandGoToOverlay::Template() {
    return {"IslandGoTo", [](engine::GameObject& object) {
                auto& area = object.AddComponent<engine::RectTransform>();
                area.SetAnchorMin({0, 0});
                area.SetAnchorMax({1, 1});
                auto& overlay = object.AddComponent<IslandGoToOverlay>();
                engine::GameObject& panel =
                    w::Panel("Panel", object, {0.5f, 1.0f}, {0.5f, 0.0f}, {460, 170}, {0, 6}).GetGameObject();
                LocalizedText* label = nullptr;
                overlay._sendButton = &w::Button("SendButton", panel, {0.2f, 0.5f}, {160, 110}, w::GreenColor,
                                                 [&overlay] { overlay.OnSendClicked(); }, &overlay._durationText);
                overlay._goldButton = &w::Button("GoldButton", panel, {0.55f, 0.5f}, {160, 110}, w::GoldColor,
                                                 [&overlay] { overlay.OnSendWithGoldClicked(); },
                                                 &overlay._goldAmountText);
                w::Button("CancelButton", panel, {0.87f, 0.5f}, {90, 110}, w::GreyColor,
                          [&overlay] { overlay.OnCancelClicked(); }, &label);
                label->SetLocalizedString(Localization::Key("cancel"));
            }};
}

void IslandGoToOverlay::Initialize(WorldMap& worldMap, IslandId islandId, std::int32_t duration) {
    _worldMap = &worldMap;
    _islandId = islandId;
    _duration = duration;
    _goldCost = worldMap.Airship().GetGoldCostForTravelDuration(std::max<std::int32_t>(0, duration));
    if (_goldAmountText != nullptr) _goldAmountText->SetLocalizedString(Localization::Integer(_goldCost.Value()));
    if (_durationText != nullptr) {
        _durationText->SetLocalizedString(
            Localization::TimeSpan(TimeSpan::FromSeconds(std::max<std::int32_t>(0, duration)), true));
    }
}

void IslandGoToOverlay::OnSendClicked() {
    if (_worldMap == nullptr || _duration < 0) return;
    engine::Handle<IslandGoToOverlay> self(this);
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

void IslandGoToOverlay::OnAnswer(bool success) {
    if (success) GameEvents::Invoke(OrlimShouldCloseEvent{this});
}

}  // namespace kor
