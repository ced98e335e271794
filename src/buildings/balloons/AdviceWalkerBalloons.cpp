// The balloons that open an advice popup: the island-balance kinds and the house upgrade.
#include <string>

#include "analytics/Analytics.h"
#include "buildings/BuildingPresentation.h"
#include "buildings/balloons/IWalkerBalloonAdviceActions.h"
#include "buildings/balloons/IslandAdviceWalkerBalloon.h"
#include "buildings/balloons/UpgradeWalkerBalloon.h"
#include "economy/state/KorIslandState.h"
#include "foundation/utilities/ListExtensions.h"
#include "presentation/UISpriteType.h"

namespace kor {

namespace {

// Describes one kind of island advice by data, so the availability test and the popup share a
// single lookup. The counters are pointers to member functions, called on whichever island state
// is current.
struct AdviceRow {
    WalkerBalloonType Type;
    // The counters compared: the first must exceed the second by more than MaxImbalance.
    std::int32_t (KorIslandState::*Larger)() const;
    std::int32_t (KorIslandState::*Smaller)() const;
    const char* ScreenName;
    const char* BodyKey;
    UISpriteType Icon;
};

// A new kind of advice needs a row here; a type without one is never available and opens no popup.
constexpr AdviceRow AdviceRows[] = {
    {WalkerBalloonType::Unemployed, &KorIslandState::Population, &KorIslandState::Jobs, "unemployed_walker_balloon",
     "feedback_build_commercial_buildings", UISpriteType::JobsIcon},
    {WalkerBalloonType::Residential, &KorIslandState::Jobs, &KorIslandState::Housing, "residential_walker_balloon",
     "feedback_build_residential_buildings", UISpriteType::CitizensIcon},
    {WalkerBalloonType::Community, &KorIslandState::Housing, &KorIslandState::Happiness, "community_walker_balloon",
     "feedback_build_community_buildings", UISpriteType::HappinessIcon},
};

const AdviceRow* RowOf(WalkerBalloonType type) {
    for (const AdviceRow& row : AdviceRows)
        if (row.Type == type) return &row;
    return nullptr;
}

}  // namespace

bool IslandAdviceWalkerBalloon::IsAvailable() {
    if (!WalkerBalloon::IsAvailable()) return false;
    const AdviceRow* row = RowOf(BalloonType());
    const KorIslandState* island = Services().currentIslandState ? Services().currentIslandState() : nullptr;
    if (row == nullptr || island == nullptr) return false;
    // The comparison is strict and one-sided: population 120 against 100 jobs gives 20, which
    // passes only when MaxImbalance is below 20, while 100 against 120 gives -20.
    return (island->*row->Larger)() - (island->*row->Smaller)() > MaxImbalance;
}

void IslandAdviceWalkerBalloon::OnCollected() {
    WalkerBalloon::OnCollected();
    const AdviceRow* row = RowOf(BalloonType());
    if (row == nullptr) return;
    ShowPopup(row->ScreenName, row->BodyKey, BuildingPresentation::UISprite(row->Icon));
    Analytics::WalkerExclamationBalloonClicked(ToString(BalloonType()));
}

// The callback takes copies of the pointer and the type and does not capture the balloon, so it
// can be called after the balloon has gone.
Callback<void()> IslandAdviceWalkerBalloon::PopupAction() const {
    IWalkerBalloonAdviceActions* actions = Services().adviceActions;
    const WalkerBalloonType type = BalloonType();
    return [actions, type] {
        if (actions != nullptr) actions->OpenShopFor(type);
    };
}

// The handler is bound to this balloon, so it must leave the target's event before the balloon
// goes.
UpgradeWalkerBalloon::~UpgradeWalkerBalloon() { StopListening(); }

bool UpgradeWalkerBalloon::IsAvailable() {
    if (!WalkerBalloon::IsAvailable()) return false;
    // A target once chosen is kept while it lives, so repeated calls neither switch buildings nor
    // subscribe a second time.
    if (_target.Get() != nullptr) return true;
    _candidates.clear();
    if (Services().residentialBuildings) Services().residentialBuildings(_candidates);
    // The loop takes the first building that fits, so shuffling is what makes the choice random.
    ListExtensions::Shuffle(_candidates);
    for (KorResidentialBuilding* building : _candidates) {
        // Fits only a building in its normal state, at level 0 and with no upgrade running.
        if (building == nullptr || building->State() != BuildingState::Normal || building->CurrentLevel() != 0 ||
            building->IsUpgrading())
            continue;
        _target = building;
        building->DestroyedEvent.Add(Callback<void(double)>::Bind(this, &UpgradeWalkerBalloon::OnTargetDestroyed));
        return true;
    }
    return false;
}

void UpgradeWalkerBalloon::OnTargetDestroyed(double gameTime) {
    (void)gameTime;
    // Without its target the balloon has nothing to advise, so it ends early.
    Expire();
}

// The handle yields null when the target is already gone, and clearing it makes a second call,
// from OnExpired and then the destructor, do nothing.
void UpgradeWalkerBalloon::StopListening() {
    if (KorResidentialBuilding* target = _target.Get())
        target->DestroyedEvent.Remove(Callback<void(double)>::Bind(this, &UpgradeWalkerBalloon::OnTargetDestroyed));
    _target = nullptr;
}

void UpgradeWalkerBalloon::OnExpired() {
    StopListening();
    WalkerBalloon::OnExpired();
}

void UpgradeWalkerBalloon::OnCollected() {
    WalkerBalloon::OnCollected();
    KorResidentialBuilding* target = _target.Get();
    // The target may have vanished by now; then neither the popup nor the analytics event follows.
    if (target == nullptr) return;
    ShowPopup("upgrade_walker_balloon", "feedback_upgrade_home", nullptr, target->Properties());
    Analytics::WalkerExclamationBalloonClicked(ToString(BalloonType()));
}

Callback<void()> UpgradeWalkerBalloon::PopupAction() const {
    IWalkerBalloonAdviceActions* actions = Services().adviceActions;
    // A handle is captured and not a pointer, because the popup may be answered after the building
    // was removed; the callback then does nothing.
    engine::Handle<KorResidentialBuilding> target = _target;
    return [actions, target] {
        KorResidentialBuilding* building = target.Get();
        if (actions != nullptr && building != nullptr) actions->ShowUpgrade(*building);
    };
}

}  // namespace kor
