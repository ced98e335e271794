/*
 * Offers a locked island for cash, as a timed travel, or for gold, as an instant one. Initialize
 * stores the map and the island and passes the prices and the duration to OverrideData, which can
 * also be called later to replace them; both end in ShowData. A click sends a request to the
 * airship, and the answer comes back to OnAnswer together with the price that was sent. A success
 * is recorded in the statistics before the overlays are told to close.
 */
#include "islands/worldmap/IslandUnlockOverlay.h"

#include <algorithm>
#include <memory>

#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/values/TimeSpan.h"
#include "islands/worldmap/IslandSelectedOverlay.h"
#include "islands/worldmap/OrlimShouldCloseEvent.h"
#include "islands/worldmap/WorldMap.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/KeepOnScreen.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

using kit::Palette;

namespace {

// A price button's currency icon at its left end, the amount beside it.
void AddCurrencyIcon(const kit::Button& button, CurrencyType type) {
    // The icon gets a function instead of a sprite, so the collection is looked up when the
    // function is called; without a collection it yields no sprite.
    engine::Image& icon = kit::Icon::Provided("Icon", *button.Object, {0, 0.5f}, {44, 44}, [type] {
        const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
        return sprites != nullptr ? sprites->GetCurrencySprite(type, CurrencySpriteSize::Smallest) : nullptr;
    });
    icon.GetRectTransform()->SetAnchoredPosition({34, 2});
    // Moves the label's left edge to 30% of its parent's width, which keeps the amount clear of
    // the icon.
    button.Label->GetRectTransform()->SetAnchorMin({0.3f, 0});
}

}  // namespace

OverlayTemplate IslandUnlockOverlay::Template() {
    return {"IslandUnlock", [](engine::GameObject& object) {
                auto& area = object.AddComponent<engine::RectTransform>();
                area.SetAnchorMin({0, 0});
                area.SetAnchorMax({1, 1});
                auto& overlay = object.AddComponent<IslandUnlockOverlay>();
                // Beside the island's panel, level with its Unlock button, and moved with that panel to
                // stay inside the screen.
                engine::Image& back =
                    kit::Element::Filled("Panel", object, {0.5f, 0.0f}, {0.5f, 0.0f}, Palette::CreamPanel, {420, 170});
                // The last argument repeats the panel's height above and must change with it. With
                // 170 the strip's top is at -6 - 330 * (1 - 0.47) + 85 = -95.9, measured from the
                // bottom of the island's box.
                IslandSelectedOverlay::PlaceBeside(*back.GetRectTransform(), IslandSelectedOverlay::UnlockButtonY, 170);
                back.GetGameObject().AddComponent<kit::KeepOnScreen>(IslandSelectedOverlay::IslandPanelMargins(),
                                                                     IslandSelectedOverlay::IslandPanelGroup);
                engine::GameObject& panel = back.GetGameObject();
                // Its buttons (and their icons) read from the right in right-to-left languages.
                panel.AddComponent<kit::Mirror>();
                overlay._durationText = &kit::Label::Localized("Duration", panel, {0.04f, 0.66f}, {0.96f, 0.96f}, 26);
                const kit::Button cash = kit::Button::Create(
                    "CashButton", panel, {0.27f, 0.32f}, {190, 70}, Palette::Green,
                    [&overlay] { overlay.OnCashButtonClicked(); }, kit::Button::OverlayLook());
                overlay._cashButton = cash.Control;
                overlay._cashAmountText = cash.Localized;
                AddCurrencyIcon(cash, CurrencyType::Cash);
                const kit::Button gold = kit::Button::Create(
                    "GoldButton", panel, {0.73f, 0.32f}, {190, 70}, Palette::Gold,
                    [&overlay] { overlay.OnGoldButtonClicked(); }, kit::Button::OverlayLook());
                overlay._goldButton = gold.Control;
                overlay._goldAmountText = gold.Localized;
                AddCurrencyIcon(gold, CurrencyType::Gold);
            }};
}

void IslandUnlockOverlay::Initialize(GameStats* gameStats, WorldMap& worldMap, IslandId islandId, Currency cashCost,
                                     Currency goldCost, std::int32_t duration) {
    _gameStats = gameStats;
    _worldMap = &worldMap;
    _islandId = islandId;
    OverrideData(std::move(cashCost), std::move(goldCost), duration);
}

// Replaces the prices and the duration but keeps the island and the map, and refreshes the texts
// at once, so that the amounts shown are those the next click will send.
void IslandUnlockOverlay::OverrideData(Currency cashCost, Currency goldCost, std::int32_t duration) {
    _cashCost = std::move(cashCost);
    _goldCost = std::move(goldCost);
    _duration = duration;
    ShowData();
}

void IslandUnlockOverlay::ShowData() {
    if (_cashAmountText != nullptr) _cashAmountText->SetLocalizedString(Localization::Integer(_cashCost.Value()));
    if (_goldAmountText != nullptr) _goldAmountText->SetLocalizedString(Localization::Integer(_goldCost.Value()));
    // No travel is possible (-1) shows as no time rather than a negative one.
    if (_durationText != nullptr) {
        _durationText->SetLocalizedString(
            Localization::TimeSpan(TimeSpan::FromSeconds(std::max<std::int32_t>(0, _duration)), true));
    }
}

void IslandUnlockOverlay::OnCashButtonClicked() {
    // A negative duration means that there is no travel to start, so the click is ignored,
    // although the text shows it as zero time.
    if (_worldMap == nullptr || _duration < 0) return;
    engine::Handle<IslandUnlockOverlay> self(this);
    // Copied now because OverrideData may change _cashCost before the answer comes; the statistics
    // must get the price this request was made with.
    const Currency paid = _cashCost;
    _worldMap->Airship().StartTravelling(_islandId, _duration, _cashCost, CurrenciesSpentReason::IslandUnlock,
                                         [self, paid](bool success) {
                                             if (IslandUnlockOverlay* overlay = self.Get()) overlay->OnAnswer(success, paid);
                                         });
}

// Unlike the cash handler this one does not look at _duration, and InstantTravel is not given one:
// with a duration of -1 the request is still made.
void IslandUnlockOverlay::OnGoldButtonClicked() {
    if (_worldMap == nullptr) return;
    engine::Handle<IslandUnlockOverlay> self(this);
    const Currency paid = _goldCost;
    _worldMap->Airship().InstantTravel(_islandId, _goldCost, CurrenciesSpentReason::IslandUnlock,
                                       [self, paid](bool success) {
                                           if (IslandUnlockOverlay* overlay = self.Get()) overlay->OnAnswer(success, paid);
                                       });
}

void IslandUnlockOverlay::OnAnswer(bool success, const Currency& paid) {
    // A refused request leaves the overlay as it is and records no purchase.
    if (!success) return;
    // Recorded before the event is raised, because closing the overlays can remove this one, and
    // _gameStats and _islandId are read from it. Without statistics the unlock still goes through
    // and only the record is left out.
    if (_gameStats != nullptr) _gameStats->IslandPurchased(ToString(_islandId), paid);
    GameEvents::Invoke(OrlimShouldCloseEvent{this});
}

}  // namespace kor
