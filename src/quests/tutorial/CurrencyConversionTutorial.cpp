/*
 * Leads the player from an intro text to a commercial building and on to the text about its popup,
 * one TutorialState at a time. Continued texts, opened and closed popups and removed tiles drive
 * it, and each change of step goes through SetState, which stores the step and reports it. The
 * building pointed at sits in a mutable handle, so the const check in CanBegin already picks the
 * one that the later steps use.
 */
#include "quests/tutorial/CurrencyConversionTutorial.h"

#include <algorithm>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/state/CurrencyConversionManager.h"
#include "islands/IsometricIsland.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor {

namespace {
// A placed commercial building's own popup (not a preview from the shop).
bool IsCommercialPopup(const PopupRequestPtr& request) {
    // A null request casts to null too, so it counts as no match.
    const auto* popup = dynamic_cast<const BuildingPopupRequest*>(request.get());
    return popup != nullptr && popup->Content() == BuildingPopupContent::Upgrade &&
           dynamic_cast<const KorCommercialBuilding*>(popup->Building()) != nullptr;
}
}  // namespace

CurrencyConversionTutorial::CurrencyConversionTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                                       IslandsManager* islandsManager, PopupManager* popupManager,
                                                       WorldMap* worldMap,
                                                       CurrencyConversionManager* currencyConversionManager)
    : IslandTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap),
      _currencyConversionManager(currencyConversionManager) {}

// Asked only when a building is picked: one that starts upgrading afterwards stays remembered,
// since CommercialBuilding checks just its presence on the island.
bool CurrencyConversionTutorial::CanPointAt(const KorCommercialBuilding& building) {
    return building.State() == BuildingState::Normal && !building.IsUpgrading();
}

KorCommercialBuilding* CurrencyConversionTutorial::CommercialBuilding() const {
    KorCommercialBuilding* building = _commercialBuilding.Get();
    if (building == nullptr) return nullptr;
    // A building taken off the island may live on for a moment: it no longer counts.
    if (const IsometricIsland* island = IsometricIsland::Current()) {
        const auto& onIsland = island->BuildingsOnIsland();
        if (std::find(onIsland.begin(), onIsland.end(), building) == onIsland.end()) return nullptr;
    }
    return building;
}

bool CurrencyConversionTutorial::FindCommercialBuilding() const {
    const IsometricIsland* island = IsometricIsland::Current();
    // With no island there is nothing to search, so the remembered building alone decides.
    if (island == nullptr) return CommercialBuilding() != nullptr;
    if (CommercialBuilding() != nullptr) return true;
    // Cleared first, so that a search without a match ends with none instead of the building that
    // has left the island.
    _commercialBuilding = nullptr;
    for (GridTile* tile : island->BuildingsOnIsland()) {
        auto* building = dynamic_cast<KorCommercialBuilding*>(tile);
        if (building != nullptr && CanPointAt(*building)) {
            _commercialBuilding = building;
            break;
        }
    }
    return _commercialBuilding.Get() != nullptr;
}

// The order matters: the manager is tested for null before it is asked, and the search comes last
// because it changes the remembered building.
bool CurrencyConversionTutorial::CanBegin() const {
    return IslandTutorial::CanBegin() && Manager().InitialTutorialFinished() && _currencyConversionManager != nullptr &&
           _currencyConversionManager->FeatureEnabled() && FindCommercialBuilding();
}

void CurrencyConversionTutorial::Begin() {
    IslandTutorial::Begin();
    SetState(TutorialState::IntroText);
}

void CurrencyConversionTutorial::SetState(TutorialState state) {
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

void CurrencyConversionTutorial::TextDismissed() {
    switch (_state) {
        case TutorialState::None: SetState(TutorialState::IntroText); break;
        case TutorialState::IntroText: SetState(TutorialState::OpenBuilding); break;
        case TutorialState::ShowButtons: Finish(); break;
        // A continued text does not lead on from here; the step waits for OnPopupOpened.
        case TutorialState::OpenBuilding: break;
    }
}

void CurrencyConversionTutorial::OnPopupOpened(const PopupRequestPtr& request) {
    IslandTutorial::OnPopupOpened(request);
    // The current step is not checked: a popup opened during IntroText (1) jumps straight to
    // ShowButtons (3), skipping OpenBuilding (2).
    if (IsCommercialPopup(request)) SetState(TutorialState::ShowButtons);
}

void CurrencyConversionTutorial::OnPopupClosed(const PopupRequestPtr& request, bool instant) {
    IslandTutorial::OnPopupClosed(request, instant);
    if (_state == TutorialState::ShowButtons && IsCommercialPopup(request)) Finish();
}

void CurrencyConversionTutorial::TileRemoved() {
    if (FindCommercialBuilding()) {
        // The step stays the same but the building may be another one, so the event is fired
        // without SetState.
        FireStateChangedEvent();
    } else {
        Stop();
    }
}

}  // namespace kor
