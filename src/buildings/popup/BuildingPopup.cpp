/*
 * Fills and runs the popup that opens for a placed building or for one on offer. Open takes
 * building, properties and content kind from the request, Describe turns them into a plain
 * ContentState, and Fill pushes that state into the parts, which may each be missing. A commercial
 * building's conversion event leads back into Fill when a conversion starts and closes the popup
 * when it ends. The button handlers share _isBusy, which blocks a second action while one is under
 * way, and Closed resets it for the next opening. Buildings are held through handles, since one
 * can vanish while the popup or a follow-up popup is still open.
 */
#include "buildings/popup/BuildingPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analytics/IVideoAdPlacement.h"
#include "buildings/Builder.h"
#include "buildings/BuildingWarehouseManager.h"
#include "city/commands/StoreBuilding.h"
#include "buildings/KorBuilding.h"
#include "buildings/KorCommercialBuilding.h"
#include "buildings/confirm/BuildConfirmPopupRequest.h"
#include "buildings/conversion/CurrencyConversionButton.h"
#include "buildings/conversion/CurrencyConversionLine.h"
#include "buildings/popup/BuildingPopupIconContainer.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/state/CurrencyConversionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandsManager.h"
#include "presentation/UISpriteAssetCollection.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {

// The conversion offers are drawn smaller than their own size, four to the container.
constexpr float ConversionButtonScale = 0.55f;

// A layout without the button is accepted, so callers pass parts straight through without checking
// them.
void SetInteractable(engine::Button* button, bool interactable) {
    if (button != nullptr) button->SetInteractable(interactable);
}

// A null value hides the whole text object instead of leaving an empty line, and a later non-null
// value shows it again. This is how a content kind without a subtitle loses that row.
void SetText(engine::Text* text, const ILocalizedStringPtr& value) {
    if (text == nullptr) return;
    text->GetGameObject().SetActive(value != nullptr);
    text->SetText(value != nullptr ? value->Translate() : std::string());
}

}  // namespace

// The stats container receives its share of the services here and nowhere else in this code, so
// the parts have to be in place before this call and the call has to come before the first Fill.
void BuildingPopup::SetServices(Services services) {
    _services = std::move(services);
    if (_parts.stats != nullptr)
        _parts.stats->Initialize({.gameState = _services.gameState,
                                  .gameStats = _services.gameStats,
                                  .warehouse = _services.warehouse,
                                  .multipliers = _services.multipliers});
}

// Works from its arguments alone and touches no widget. A field that a branch does not set keeps
// ContentState's default, so each branch names just what it switches on.
BuildingPopup::ContentState BuildingPopup::Describe(const KorBuilding* building, const BuildingProperties& properties,
                                                    BuildingPopupContent content, std::int32_t vacantWarehouseSlots) {
    ContentState state;
    switch (content) {
        case BuildingPopupContent::Upgrade: {
            state.ManagementShown = true;
            state.MoveInteractable = properties.Movable();
            // A running conversion takes over the view: the return below skips level, warehouse,
            // demolish and stats. Moving was decided above and so remains possible during a
            // conversion.
            const auto* commercial = dynamic_cast<const KorCommercialBuilding*>(building);
            if (commercial != nullptr && commercial->CurrencyConversionProcess() != nullptr) {
                state.Subtitle = Localization::Key("exchanging");
                state.ExchangingShown = true;
                return state;
            }
            const std::int32_t level = building != nullptr ? building->CurrentLevel() : 0;
            // An activatable building's first level is not counted in what the player reads. At
            // level 3 it displays as 2 and the subtitle offers an upgrade to level 3, while a
            // building that is not activatable displays 3 and offers level 4.
            const std::int32_t displayLevel = properties.Activatable() ? level - 1 : level;
            // Compared with the raw level, not the displayed one, because MaximumLevel counts the
            // activation level too. An activatable building with a maximum of 5 reads as level 4
            // once it is finished.
            const bool maxLevel = level >= properties.MaximumLevel();
            state.Subtitle = maxLevel ? Localization::Format(Localization::Key("level_x"), {Localization::Integer(displayLevel)})
                                      : Localization::Format(Localization::Key("upgrade_to_level_x"),
                                                             {Localization::Integer(displayLevel + 1)});
            // A building can go into the warehouse when it may be moved and no construction or
            // demolition is under way.
            const BuildingState life = building != nullptr ? building->State() : BuildingState::Demolishing;
            // With no building, life was set to Demolishing above, so this comes out false without
            // a separate null check.
            const bool canMoveToWarehouse = properties.Movable() && life != BuildingState::Constructing &&
                                            life != BuildingState::WaitingForConstructionFinish &&
                                            life != BuildingState::Demolishing;
            // A movable building still needs a free unlocked slot; Fill passes 0 when there is no
            // warehouse service, which turns the button off.
            state.WarehouseInteractable = canMoveToWarehouse && vacantWarehouseSlots > 0;
            state.DemolishInteractable = properties.Destructible();
            state.StatsShown = true;
            return state;
        }
        case BuildingPopupContent::Activate:
            state.Subtitle = Localization::Key("building_activate");
            state.StatsShown = true;
            return state;
        case BuildingPopupContent::Preview:
        case BuildingPopupContent::LandmarkPreview:
            // A building that may stand on any land gets no subtitle, so the row is hidden.
            if (properties.SurfaceType() != SurfaceType::AnyTypeOfLand) {
                std::string key = "surfacetype_" + ToString(properties.SurfaceType());
                // The localization keys are lower case while the enum's name need not be. The cast
                // to unsigned char is required because tolower is undefined for negative char
                // values.
                for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                state.Subtitle = Localization::Format(Localization::Key("must_be_built_on"), {Localization::Key(key)});
            }
            state.StatsShown = true;
            return state;
    }
    return state;
}

// Also serves a popup object that is opened again for another building, so state from the previous
// opening is reset before Fill reads any of it.
void BuildingPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    auto typed = GetRequest<BuildingPopupRequest>();
    _building = typed->Building();
    _properties = typed->BuildingProperties();
    _content = typed->Content();
    _isBusy = false;
    // Must come before the new subscription: it unbinds from the building remembered in
    // _commercialBuilding, which is overwritten just below. Without it the former building would
    // keep reporting to this popup.
    StopListening();
    // A commercial building's conversion starting or ending changes what the popup shows.
    if (auto* commercial = dynamic_cast<KorCommercialBuilding*>(_building.Get())) {
        // Remembered apart from _building, so that StopListening unbinds from exactly the object
        // that was bound here. It stays null for other kinds of building.
        _commercialBuilding = commercial;
        commercial->CurrencyConversionStateChangedEvent +=
            KorCommercialBuilding::CurrencyConversionStateChangedEventHandler::Bind(
                this, &BuildingPopup::OnCurrencyConversionStateChanged);
    }
    Fill();
}

// Can be called repeatedly: the handle is cleared at the end, so a second call finds nothing to
// unbind. The binding is rebuilt from the same object and method as in Open, which is what
// identifies it for removal.
void BuildingPopup::StopListening() {
    if (KorCommercialBuilding* commercial = _commercialBuilding.Get()) {
        commercial->CurrencyConversionStateChangedEvent -=
            KorCommercialBuilding::CurrencyConversionStateChangedEventHandler::Bind(
                this, &BuildingPopup::OnCurrencyConversionStateChanged);
    }
    _commercialBuilding = nullptr;
}

// Reacts to the building, not to the click, so a conversion started from an offer button switches
// the view by this same route.
void BuildingPopup::OnCurrencyConversionStateChanged(bool active) {
    if (!IsOpen()) return;
    if (active) {
        // Now the running conversion shows.
        Fill();
    } else if (PopupManager* manager = Manager(); manager != nullptr && Request() != nullptr) {
        // When the conversion ends the popup is closed rather than refilled with new offers.
        manager->ClosePopup(Request(), false);
    }
}

// Brings both conversion views back to hidden and empty. Fill calls it before showing either one,
// as ShowExchange appends buttons and ShowExchanging starts a coroutine; without this step a
// refill would double the offers or leave an old countdown running.
void BuildingPopup::ClearExchange() {
    // The buttons were created at run time for this popup, so their objects are destroyed, not
    // hidden. A handle whose button is already gone is skipped.
    for (auto& button : _conversionButtons)
        if (CurrencyConversionButton* b = button.Get()) engine::Object::Destroy(b->GetGameObject());
    _conversionButtons.clear();
    if (_parts.exchange != nullptr) _parts.exchange->GetGameObject().SetActive(false);
    if (_parts.exchanging != nullptr) _parts.exchanging->SetActive(false);
    if (_timeLeftRefresh.IsRunning()) StopCoroutine(_timeLeftRefresh);
    _timeLeftRefresh = engine::Coroutine();
}

// Offers appear just for a commercial building with no conversion running and with the feature
// enabled. In every other case the container stays hidden, as ClearExchange left it.
void BuildingPopup::ShowExchange(KorCommercialBuilding* commercial) {
    const CurrencyConversionManager* conversions = _services.conversions;
    if (commercial == nullptr || commercial->CurrencyConversionProcess() != nullptr || conversions == nullptr ||
        !conversions->FeatureEnabled() || _services.gameState == nullptr || _parts.exchange == nullptr)
        return;
    _parts.exchange->GetGameObject().SetActive(true);
    for (const CurrencyConversionProperties* conversion : conversions->ConversionProperties()) {
        if (conversion == nullptr) continue;
        CurrencyConversionButton& button = CurrencyConversionButton::Create(*_parts.exchange);
        // Two to a row, from the container's top left, at a size that lets four share it.
        if (engine::RectTransform* rect = button.GetGameObject().GetComponent<engine::RectTransform>()) {
            // The number of buttons made so far is the cell index, which is why the button is
            // added to the list after it is placed. Null conversions are skipped earlier and leave
            // no gap.
            const auto index = static_cast<float>(_conversionButtons.size());
            const float column = std::fmod(index, 2.0f), row = std::floor(index / 2.0f);
            // Both anchors sit on the top left corner of a half-by-half cell. Index 0 gives (0,
            // 1), index 1 gives (0.5, 1), index 2 gives (0, 0.5) and index 3 gives (0.5, 0.5).
            rect->SetAnchorMin({column * 0.5f, 1.0f - row * 0.5f});
            rect->SetAnchorMax({column * 0.5f, 1.0f - row * 0.5f});
            // The pivot is the button's own top left corner, so it hangs right and down from the
            // anchor and the scaling below shrinks it towards that corner.
            rect->SetPivot({0, 1});
            rect->SetAnchoredPosition({4, -2});
            rect->GetTransform().SetLocalScale({ConversionButtonScale, ConversionButtonScale, 1});
        }
        button.Initialize(*_services.gameState, *commercial, *conversion,
                          CurrencyConversionButton::OnClickHandler::Bind(
                              this, &BuildingPopup::OnCurrencyConversionButtonClicked));
        _conversionButtons.emplace_back(&button);
    }
}

// Needs a running process and otherwise leaves the view hidden. The time is written once here
// because the coroutine waits before its first update, and the row would otherwise show stale text
// until then.
void BuildingPopup::ShowExchanging(KorCommercialBuilding* commercial) {
    const kor::CurrencyConversionProcess* process =
        commercial != nullptr ? commercial->CurrencyConversionProcess() : nullptr;
    if (process == nullptr || _parts.exchanging == nullptr) return;
    _parts.exchanging->SetActive(true);
    if (_parts.exchangingLine != nullptr) _parts.exchangingLine->Initialize(process->FromCurrencies(), process->ToCurrencies());
    RefreshVideoButton();
    SetText(_parts.exchangingTimeLeft, Localization::TimeSpan(TimeSpan::FromSeconds(std::max(0.0, process->TimeLeft())), true));
    _timeLeftRefresh = StartCoroutine(RefreshTimeLeft());
}

// Looks up the building and its process again after each wait, since either may have gone in the
// meantime; it then ends by itself. Time left is clamped at zero, so a process that is overdue
// shows 0 and not a negative time.
engine::Routine BuildingPopup::RefreshTimeLeft() {
    for (;;) {
        co_yield engine::WaitForSeconds(TimeLeftRefreshSeconds);
        KorCommercialBuilding* commercial = _commercialBuilding.Get();
        const kor::CurrencyConversionProcess* process =
            commercial != nullptr ? commercial->CurrencyConversionProcess() : nullptr;
        if (process == nullptr) co_return;
        SetText(_parts.exchangingTimeLeft,
                Localization::TimeSpan(TimeSpan::FromSeconds(std::max(0.0, process->TimeLeft())), true));
    }
}

// _isBusy is not set here, because no follow-up popup or callback has to be waited for.
void BuildingPopup::OnCurrencyConversionButtonClicked(KorCommercialBuilding& building,
                                                      const CurrencyConversionProperties& conversion) {
    if (_isBusy) return;
    // The building pays and starts it; its start event switches this popup to the running view.
    building.StartCurrencyConversion(conversion);
}

// Evaluated when the view is filled and around an ad. Between those moments the button does not
// follow a change in the ad's readiness.
void BuildingPopup::RefreshVideoButton() {
    IVideoAdPlacement* video = _services.conversionVideo;
    SetInteractable(_parts.exchangingVideo, video != nullptr && video->IsReady() && !_isBusy);
}

// Plays a video ad and speeds the conversion up if it was watched successfully. The callback may
// arrive long after this method returns, so it captures handles to popup and building instead of
// raw pointers.
void BuildingPopup::OnSpeedupCurrencyConversionClicked() {
    IVideoAdPlacement* video = _services.conversionVideo;
    KorCommercialBuilding* commercial = _commercialBuilding.Get();
    if (_isBusy || video == nullptr || commercial == nullptr || commercial->CurrencyConversionProcess() == nullptr)
        return;
    // Set before ShowAd, so that a callback arriving during the call itself can clear it without
    // being overwritten afterwards.
    _isBusy = true;
    const engine::Handle<BuildingPopup> self(this);
    const engine::Handle<KorCommercialBuilding> building(commercial);
    const bool started = video->ShowAd(
        [self, building](bool success, bool) {
            // The building, not the popup, gets the speed-up: the player may have closed the popup.
            if (KorCommercialBuilding* b = building.Get(); success && b != nullptr) {
                // The process is fetched anew, as the conversion may have finished while the ad
                // was playing; then there is nothing left to speed up.
                if (kor::CurrencyConversionProcess* process = b->CurrencyConversionProcess()) process->FreeSpeedup();
            }
            if (BuildingPopup* popup = self.Get()) {
                popup->_isBusy = false;
                if (popup->IsOpen()) popup->RefreshVideoButton();
            }
        },
        VideoSource::CurrencyConversionSpeedup);
    // An ad that did not start must release the popup here, or its buttons would stay blocked. The
    // refresh that follows then enables the video button again if an ad is ready, or disables it
    // while one plays.
    if (!started) _isBusy = false;
    RefreshVideoButton();
}

// Redraws everything from the current state and can be repeated while the popup is open. The
// result of Describe is kept in _shown because the click handlers check the same flags again
// before acting.
void BuildingPopup::Fill() {
    if (_properties == nullptr) return;
    KorBuilding* building = _building.Get();
    const std::int32_t vacant = _services.warehouse != nullptr ? _services.warehouse->VacantUnlockedSlots() : 0;
    _shown = Describe(building, *_properties, _content, vacant);
    SetText(_parts.title, _properties->LocalizedName());
    SetText(_parts.subtitle, _shown.Subtitle);
    // A placed building at its level, an offered one as the shop shows it.
    if (BuildingPopupIconContainer* icon = _parts.icon) {
        if (building != nullptr) {
            icon->Show(*building);
        } else {
            icon->Show(*_properties);
        }
    }
    if (_parts.management != nullptr) _parts.management->SetActive(_shown.ManagementShown);
    SetInteractable(_parts.move, _shown.MoveInteractable);
    SetInteractable(_parts.warehouse, _shown.WarehouseInteractable);
    SetInteractable(_parts.demolish, _shown.DemolishInteractable);
    // Buying and upgrading are off while the world map shows. An unset callback counts as not
    // visible, so the buttons stay on; BuyOrUpgrade repeats the check at the click, since the
    // map's state can change after filling.
    const bool buildButtons = !(_services.worldMapVisible && _services.worldMapVisible());
    SetInteractable(_parts.cash, buildButtons);
    SetInteractable(_parts.instant, buildButtons);
    // Upgrade and activation stats need a placed building. If it is missing, those kinds fall
    // through to the plain preview, which gets by with the properties.
    if (BuildingPopupStatsContainer* stats = _parts.stats) {
        stats->SetSaveUploadRequest(GetSaveUploadRequest());
        if (!_shown.StatsShown) {
            stats->Hide();
        } else if (_content == BuildingPopupContent::Upgrade && building != nullptr) {
            stats->ShowUpgradeContent(*building, building->CurrentLevel() >= _properties->MaximumLevel());
        } else if (_content == BuildingPopupContent::Activate && building != nullptr) {
            stats->ShowActivateContent(*building);
        } else if (_content == BuildingPopupContent::LandmarkPreview) {
            stats->ShowLandmarkPreviewContent(*_properties);
        } else {
            stats->ShowPreviewContent(*_properties);
        }
    }
    // Runs for every content kind, so offers left from an earlier fill also disappear when the new
    // content has no conversion part.
    ClearExchange();
    if (_content == BuildingPopupContent::Upgrade) {
        auto* commercial = dynamic_cast<KorCommercialBuilding*>(building);
        if (_shown.ExchangingShown) {
            ShowExchanging(commercial);
        } else {
            ShowExchange(commercial);
        }
    }
}

// Releases whatever is tied to this opening: the countdown, the offer buttons, the event binding
// and the building handle. Clearing _isBusy here matters because several handlers set it and leave
// it set when they close the popup.
void BuildingPopup::Closed() {
    if (_parts.stats != nullptr) _parts.stats->Hide();
    ClearExchange();
    StopListening();
    _building = nullptr;
    _isBusy = false;
    Popup::Closed();
}

// Covers a popup destroyed without having been closed; a building that outlives it must not keep a
// binding to it. After a normal close this does nothing.
void BuildingPopup::OnDestroy() {
    StopListening();
    Popup::OnDestroy();
}

// Building and manager are taken into locals before closing, because Closed clears _building and
// the move request is made afterwards.
void BuildingPopup::OnMoveButtonClicked() {
    KorBuilding* building = _building.Get();
    if (_isBusy || building == nullptr || !_shown.MoveInteractable || Manager() == nullptr) return;
    _isBusy = true;
    PopupManager* manager = Manager();
    OnCloseClicked();
    manager->RequestPopup(std::make_shared<BuildConfirmMovePopupRequest>(*building, true));
}

// Returns false without changing anything when the building has no grid, the grid has no Builder
// above it, or the grid holds no record of the building. The popup state is not used; everything
// comes from the arguments.
bool BuildingPopup::StoreInWarehouse(KorBuilding& building, BuildingWarehouseManager& warehouse) {
    IsometricGrid* grid = building.Grid();
    const Builder* builder = grid != nullptr ? grid->GetGameObject().GetComponentInParent<Builder>() : nullptr;
    if (grid == nullptr || builder == nullptr || grid->RecordOf(building) == nullptr) return false;
    // Into the warehouse and off the island's model and save in one go; the island's view takes the
    // building down as it hears of it (its happiness, people, jobs and any upgrade's cranes given
    // back).
    // The record holds what the building keeps in memory (its level among it) before it is stored.
    building.Serialize();
    // The command finds the building by its unique identifier in the grid's model, not by this
    // object. Its verdict is passed on, so a refusal by the command also returns false.
    StoreBuilding store(grid->Model(), warehouse, builder->Services(), building.UniqueIdentifier());
    return store.Execute().Allowed();
}

// The popup is closed before the building is stored, so a failure is logged and not shown to the
// player.
void BuildingPopup::OnWarehouseButtonClicked() {
    KorBuilding* building = _building.Get();
    if (_isBusy || building == nullptr || !_shown.WarehouseInteractable || _services.warehouse == nullptr) return;
    _isBusy = true;
    OnCloseClicked();
    if (!StoreInWarehouse(*building, *_services.warehouse)) engine::Log::Warning("The building could not be stored");
}

// Asks for confirmation first and leaves this popup open beneath the question. _isBusy stays set
// meanwhile, so move, upgrade and a second demolish are ignored until the player answers.
void BuildingPopup::OnDemolishButtonClicked() {
    KorBuilding* building = _building.Get();
    if (_isBusy || building == nullptr || !_shown.DemolishInteractable || Manager() == nullptr) return;
    _isBusy = true;
    engine::Handle<KorBuilding> target(building);
    engine::Handle<BuildingPopup> self(this);
    // Used both for the cancel button and for dismissing the question. Each has to release the
    // popup, or it would stay open with its actions blocked.
    auto clearBusy = [self] {
        if (BuildingPopup* popup = self.Get()) popup->_isBusy = false;
    };
    const engine::Sprite* icon = UISpriteAssetCollection::IsAvailable()
                                     ? UISpriteAssetCollection::Instance()->GetSprite(UISpriteType::DemolishIcon)
                                     : nullptr;
    auto request = std::make_shared<GenericPopupRequest>("building_demolish_confirm", false);
    request->SetTexts(_properties->LocalizedName(), Localization::Key("destroy_building_confirm"), Localization::Key("demolish"))
        .SetGreenOkButton([self, target] {
            // Both handles are checked before anything happens: if the popup or the building has
            // gone while the question was open, confirming does nothing. The building is held in a
            // local, so closing the popup first does not lose it.
            BuildingPopup* popup = self.Get();
            KorBuilding* building = target.Get();
            if (popup == nullptr || building == nullptr) return;
            if (PopupManager* manager = popup->Manager(); manager != nullptr && popup->Request())
                manager->ClosePopup(popup->Request(), false);
            // The building's timed demolition: it gives back its happiness, people and jobs when it
            // starts and leaves the grid when its timer ends (a tap on it offers the speed-up).
            building->StartDemolishing();
        })
        .SetRedCancelButton(clearBusy)
        .SetDismissable(true, clearBusy)
        .SetIcon(*_properties, icon);
    Manager()->RequestPopup(std::move(request));
}

// Serves both the timed and the instant upgrade. If the building refuses, this popup stays open
// and the reason is shown on top of it.
void BuildingPopup::Upgrade(KorBuilding& building, bool instant) {
    if (building.CanUpgrade()) {
        // Closed first: the upgrade may ask for a crane hire or more currency in popups of its own.
        OnCloseClicked();
        if (instant) {
            building.UpgradeImmediately();
        } else {
            building.StartUpgrade();
        }
        return;
    }
    // BuyOrUpgrade set the flag before calling; on a refusal the popup stays open and must accept
    // clicks again.
    _isBusy = false;
    ILocalizedStringPtr reason = building.ReasonWhyCantUpgrade();
    // A refusal without a readable reason ends silently, as an empty popup would tell the player
    // nothing.
    if (reason == nullptr || reason->Translate().empty() || Manager() == nullptr) return;
    auto request = std::make_shared<GenericPopupRequest>("building_cant_upgrade", false);
    request->SetTexts(_properties->LocalizedName(), std::move(reason), nullptr).SetGreenOkButton();
    Manager()->RequestPopup(std::move(request));
}

// Shared by the normal and the instant button. Content other than Preview acts on the placed
// building, so activation goes through Upgrade as well; Preview leads to a purchase confirmation.
void BuildingPopup::BuyOrUpgrade(bool instant) {
    if (_isBusy || _properties == nullptr || Manager() == nullptr) return;
    if (_services.worldMapVisible && _services.worldMapVisible()) return;
    _isBusy = true;
    if (_content != BuildingPopupContent::Preview) {
        if (KorBuilding* building = _building.Get()) {
            Upgrade(*building, instant);
        } else {
            // Without a building, as can be the case for a preview of a landmark, there is nothing
            // to upgrade, so the click is dropped and the popup released.
            _isBusy = false;
        }
        return;
    }
    IsometricGrid* grid = _services.currentGrid ? _services.currentGrid() : nullptr;
    // Checked before any price is worked out: with no current grid, or one lacking the required
    // surface, the player gets an explanation if the islands manager is present, and this popup
    // stays usable.
    if (grid == nullptr || !grid->ElementTypeAvailable(_properties->SurfaceType())) {
        if (_services.islandsManager != nullptr)
            Manager()->RequestPopup(
                GenericPopupRequest::UnavailableSurfaceTypePopupRequest(*Manager(), *_services.islandsManager, *_properties));
        _isBusy = false;
        return;
    }
    // The base cost is the fallback when a service is missing. With the three basic services
    // present the price is computed from the game's state, and an instant purchase without
    // multipliers gets the normal construction price.
    Currency cost = _properties->BaseConstructionCost();
    if (_services.gameState != nullptr && _services.gameStats != nullptr && _services.warehouse != nullptr) {
        cost = instant && _services.multipliers != nullptr
                   ? _properties->GetInstantConstructionCost(*_services.gameState, *_services.gameStats,
                                                             *_services.warehouse, *_services.multipliers)
                   : _properties->GetConstructionCost(*_services.gameState, *_services.gameStats, *_services.warehouse);
    }
    // Judged by the base cost, not by the price computed above, so the currency of an instant
    // price has no influence on the answer.
    const bool isCashBuilding = _properties->BaseConstructionCost().IsMatchingName("Cash");
    PopupManager* manager = Manager();
    // _isBusy stays set from here on, so a second click cannot request another confirmation;
    // Closed resets it.
    manager->RequestPopup(std::make_shared<BuildConfirmBuyPopupRequest>(
        *_properties, cost, isCashBuilding, instant ? BuildFinishType::Instant : BuildFinishType::Normal));
    manager->CloseAllOpenPopups(false);
}

// Gives other code the warehouse button's rectangle, or null when the layout has no such button or
// the button has no RectTransform.
engine::RectTransform* BuildingPopup::WarehouseButtonMaskTransform() const {
    return _parts.warehouse != nullptr ? _parts.warehouse->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace kor
