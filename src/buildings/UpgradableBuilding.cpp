/*
 * Runs a building's upgrades and keeps its level picture, level icon, sign, progress bar and
 * scaffold in step with them. A request goes through ExecuteUpgrade to the upgrade command, and
 * the building itself changes only when FollowChange hears of the result. A timed upgrade then
 * lives in _upgradeUpspeedableProcess, on which the UpgradeBehaviour coroutine waits before
 * PerformUpgrade raises the level. That pointer is also what IsUpgrading reads, so it has to be
 * set or cleared before the icon and sign are refreshed. The level is held both in _currentLevel
 * and in the saved state, and SetCurrentLevel writes the two together.
 */
#include "buildings/UpgradableBuilding.h"

#include <algorithm>
#include <utility>

#include "buildings/BuildingPresentation.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/LevelGridTileIcon.h"
#include "buildings/upgradesign/UpgradeSign.h"
#include "city/commands/CommandReason.h"
#include "currency/CurrenciesEarnedReason.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/config/Multipliers.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "currency/FlyingCurrenciesData.h"
#include "presentation/hud/ProgressOverlay.h"
#include "localization/Localization.h"

namespace kor {

// Clamps the level into the list: with three entries, level 1 reads index 1, level 7 reads index 2
// and level -1 reads index 0. An empty list gives the fallback, and that test has to come first
// because the upper bound would otherwise be -1.
template <class T>
T UpgradableBuilding::EntryFor(const std::vector<T>& list, std::int32_t level, T fallback) {
    if (list.empty()) return fallback;
    const auto index = std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(list.size()) - 1);
    return list[static_cast<std::size_t>(index)];
}

void UpgradableBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid,
                                    const GridTileContext& context, const GridTileProperties* properties,
                                    std::optional<GridIndex> index) {
    // The storage is moved into the base here, so the steps below must use Storage() and not the
    // parameter.
    Building::Initialize(std::move(storage), isometricGrid, context, properties, index);
    UpdateLevelSprite();
    if (UpgradeSign* sign = _upgradeSign.Get()) sign->Initialize(*this, false);
    UpdateLevelIcon(_currentLevel);
    UpdateUpgradeSign();
    // An upgrade that was already running gets its waiting routine, bar and scaffold again.
    if (_upgradeUpspeedableProcess != nullptr) StartUpgradeRoutine();
    // The event is static and shared by the buildings, so the flag keeps a second Initialize from
    // adding the handler twice and tells OnDestroy whether there is one to remove.
    if (!_followsLevelIcons) {
        ToggleLevelIconEvent += Callback<void(bool)>::Bind(this, &UpgradableBuilding::OnToggleLevelIcon);
        _followsLevelIcons = true;
    }
    SubscribeToGameState();
}

void UpgradableBuilding::ToggleLevelIcons(bool active) {
    if (_levelIconsActive == active) return;
    // Set before the event is raised, because the handlers ignore the argument and read this flag
    // through UpdateLevelIcon.
    _levelIconsActive = active;
    ToggleLevelIconEvent.Invoke(active);
}

void UpgradableBuilding::OnToggleLevelIcon(bool /*active*/) { UpdateLevelIcon(_currentLevel); }

void UpgradableBuilding::UpdateLevelIcon(std::int32_t level) {
    GridTileIconManager* icons = IconManager();
    if (icons == nullptr) return;
    // An upgrading building gives up its level icon even while the icons are switched on;
    // UpgradeBehaviour and OnUpgradeCompleted call this again when that changes.
    if (!_levelIconsActive || IsUpgrading()) {
        icons->RemoveIcon(GridTileIconType::Level);
        return;
    }
    // A building without levels, or one still under construction, is left as it is: no icon is set
    // and none is removed.
    if (MaximumLevel() != 0 && State() != BuildingState::Constructing)
        if (auto* icon = icons->SetIcon<LevelGridTileIcon>(GridTileIconType::Level)) icon->SetLevel(level);
}

void UpgradableBuilding::SubscribeToGameState() {
    // Dropping the earlier subscription first keeps it to one handler when Initialize runs again,
    // even if the game state is a different object by then.
    UnsubscribeFromGameState();
    _subscribedGameState = GetGameState();
    if (_subscribedGameState != nullptr)
        _subscribedGameState->ValueChangedEvent +=
            AbstractState::ValueChangedHandler::Bind(this, &UpgradableBuilding::OnGameStateValueChanged);
}

// Works on the remembered pointer and not on GetGameState(), so the handler leaves the very state
// it was added to. Calling it without a subscription does nothing.
void UpgradableBuilding::UnsubscribeFromGameState() {
    if (_subscribedGameState != nullptr)
        _subscribedGameState->ValueChangedEvent -=
            AbstractState::ValueChangedHandler::Bind(this, &UpgradableBuilding::OnGameStateValueChanged);
    _subscribedGameState = nullptr;
}

void UpgradableBuilding::OnGameStateValueChanged(std::string_view key, const StateValue& /*oldValue*/,
                                                 const StateValue& /*newValue*/) {
    // What the player owns decides whether a level-0 sign offers the upgrade.
    if (key == GameState::EarnedBalanceKey || key == GameState::GiftedBalanceKey) UpdateUpgradeSign();
}

// Takes back what refers to this building from outside, namely the static event, the game state
// and the routine, before the base is torn down. The routine stops before the process is reset
// because it holds a raw pointer to that process, and the speedup request is forgotten while the
// pointer can still identify it.
void UpgradableBuilding::OnDestroy() {
    if (_followsLevelIcons)
        ToggleLevelIconEvent -= Callback<void(bool)>::Bind(this, &UpgradableBuilding::OnToggleLevelIcon);
    _followsLevelIcons = false;
    UnsubscribeFromGameState();
    StopUpgradeRoutine();
    RemoveUpgradeProgressBar();
    ForgetSpeedupRequestFor(_upgradeUpspeedableProcess.get());
    _upgradeUpspeedableProcess.reset();
    Building::OnDestroy();
}

// Refreshes the picture but neither the icon nor the sign, which the callers update themselves.
// The level is taken as given, without a clamp to MaximumLevel.
void UpgradableBuilding::SetCurrentLevel(std::int32_t level) {
    _currentLevel = level;
    // The upgrade command reads the level from the saved state.
    Storage().Set(LevelKey, level);
    UpdateLevelSprite();
}

// Without properties the maximum is 0, which UpdateLevelIcon takes as a building that has no
// levels.
std::int32_t UpgradableBuilding::MaximumLevel() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? properties->MaximumLevel() : 0;
}

bool UpgradableBuilding::CanUpgrade() const {
    return UpgradeBuilding::Eligibility(QueryTarget()) == CommandReason::Allowed;
}

ILocalizedStringPtr UpgradableBuilding::ReasonWhyCantUpgrade() const {
    // Asks the query itself and not the virtual CanUpgrade, so an override of CanUpgrade has no
    // influence on this text.
    const CommandReason reason = UpgradeBuilding::Eligibility(QueryTarget());
    if (reason == CommandReason::Allowed) return nullptr;
    const std::string_view key = TranslationKey(reason);
    return key.empty() ? nullptr : Localization::Key(std::string(key));
}

// The list is indexed by the level being left: at level 0 the first entry is the price of reaching
// level 1. Without properties or entries the result is Currency::Invalid, so callers test IsValid
// before they use the value.
Currency UpgradableBuilding::UpgradeCost() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? EntryFor(properties->UpgradeCashCosts(), _currentLevel, Currency::Invalid)
                                 : Currency::Invalid;
}

Currency UpgradableBuilding::UpgradeInstantCost() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? EntryFor(properties->UpgradeGoldCosts(), _currentLevel, Currency::Invalid)
                                 : Currency::Invalid;
}

// Shares KeyReward with UpgradeGoldReward; the flag is false for the cash reward and true for the
// gold one.
Currency UpgradableBuilding::UpgradeCashReward() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? UpgradeBuilding::KeyReward(*properties, _currentLevel, false, Context().multipliers)
                                 : Currency::Invalid;
}

Currency UpgradableBuilding::UpgradeGoldReward() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? UpgradeBuilding::KeyReward(*properties, _currentLevel, true, Context().multipliers)
                                 : Currency::Invalid;
}

std::int32_t UpgradableBuilding::UpgradeDuration() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? UpgradeBuilding::Duration(*properties, _currentLevel) : 0;
}

// ---- Timed upgrade

void UpgradableBuilding::StartUpgrade() {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (!CanUpgrade() || properties == nullptr) return;
    // Without a crane manager there is nobody to ask, so the command runs at once; the invalid
    // currency stands for no hire.
    if (Cranes() == nullptr) {
        ExecuteUpgrade(false, Currency::Invalid, std::nullopt);
        return;
    }
    // The hire popup may answer later, when the building is gone.
    const engine::Handle<UpgradableBuilding> self(this);
    // The upgrade continues only from this callback, which passes the agreed hire on to the
    // command. The command checks eligibility again, since the building may have changed while the
    // popup was open.
    Cranes()->CheckCraneAvailable(
        [self](const Currency& craneHire) {
            if (self) self->ExecuteUpgrade(false, craneHire, std::nullopt);
        },
        {}, properties->UpgradeCranes());
}

// Built anew for each attempt, so a retry after a popup takes the price of the level the building
// has at that moment and not the one first shown.
UpgradeBuilding UpgradableBuilding::UpgradeCommand(bool instant, const Currency& craneHire,
                                                   std::optional<Currencies> payment) {
    return UpgradeBuilding(CommandTarget(), GameServices(),
                           UpgradeBuilding::Request{.instant = instant,
                                                    .cost = instant ? UpgradeInstantCost() : UpgradeCost(),
                                                    .craneHire = craneHire,
                                                    .payment = std::move(payment),
                                                    .earnSource = this});
}

// Tries the command once and, on two kinds of refusal, opens an offer whose acceptance calls this
// method again with the added hire or payment. Other refusals end here silently. The payment is
// copied into the command, not moved, because the crane retry below still needs it.
void UpgradableBuilding::ExecuteUpgrade(bool instant, const Currency& craneHire, std::optional<Currencies> payment) {
    // Paid, written into the state, announced to FollowChange and saved, or refused with nothing done.
    const CommandAnswer answer = UpgradeCommand(instant, craneHire, payment).Execute();
    const kor::BuildingProperties* properties = BuildingProperties();
    if (answer.reason == CommandReason::NotEnoughCurrency) {
        // The timed upgrade may be paid in gold up to its configured price.
        const std::int32_t maxGoldPrice = !instant && properties != nullptr ? properties->GoldCostAtMax() : 0;
        // The hire agreed earlier travels along, so accepting the offer does not lose it.
        OfferMissing(answer, maxGoldPrice, [this, instant, craneHire](const Currencies& offer) {
            ExecuteUpgrade(instant, craneHire, offer);
        });
    } else if (answer.reason == CommandReason::NoCraneAvailable && Cranes() != nullptr && properties != nullptr) {
        // A crane was taken since the crane test (an answer that came late): the hire is offered again.
        const engine::Handle<UpgradableBuilding> self(this);
        Cranes()->CheckCraneAvailable(
            [self, payment](const Currency& craneHire) {
                // Unlike in StartUpgrade, an invalid hire ends the attempt: executing again
                // without one could meet the same refusal and come straight back here.
                if (self && craneHire.IsValid()) self->ExecuteUpgrade(false, craneHire, payment);
            },
            {}, properties->UpgradeCranes());
    }
}

void UpgradableBuilding::FollowChange(const TileChange& change) {
    switch (change.kind) {
        case TileChange::Kind::UpgradeStarted:
            // The command stored the timer: the routine waits on it and shows the scaffold and bar.
            _upgradeUpspeedableProcess = ReadProcess(UpgradeProcessKey);
            BuildingPresentation::PlayClip(Clip::UpgradeBuilding);
            // The process read above has to be in place by now, because UpgradeBehaviour starts a
            // fresh one of full duration when it finds none.
            StartUpgradeRoutine();
            // The scaffold stands now: the sign goes until the upgrade is done.
            UpdateUpgradeSign();
            ShowEarnedPlings(change);
            OnUpgradeStarted();
            break;
        // The instant upgrade has no process and does not pass through PerformUpgrade. The command
        // has already stored the new level, so it is read back and not counted up; adding one here
        // would raise it twice.
        case TileChange::Kind::Upgraded:
            BuildingPresentation::PlayClip(Clip::UpgradeBuilding);
            ShowEarnedPlings(change);
            SetCurrentLevel(Storage().Get<std::int32_t>(LevelKey, _currentLevel));
            // No timer ran, so the present game time serves as the completion time.
            OnUpgradeCompleted(GameTimeNow());
            Serialize();
            break;
        default: Building::FollowChange(change); break;
    }
}

// Stops the earlier routine first, so that two of them never wait on one process and raise the
// level twice. Without a runner nothing is started.
void UpgradableBuilding::StartUpgradeRoutine() {
    StopUpgradeRoutine();
    if (GameRoutineRunner() != nullptr) _upgradeBehaviourRoutine = GameRoutineRunner()->StartCoroutine(UpgradeBehaviour());
}

void UpgradableBuilding::StopUpgradeRoutine() {
    if (GameRoutineRunner() != nullptr && GameRoutineRunner()->IsRunning(_upgradeBehaviourRoutine))
        GameRoutineRunner()->StopCoroutine(_upgradeBehaviourRoutine);
    // The id is cleared even when nothing was running, so a stale one is not used later.
    _upgradeBehaviourRoutine = {};
}

// Carries a timed upgrade from its first frame to its end, for a new upgrade as well as one
// resumed by Initialize. It puts up the bar, scaffold and arrow, waits, and then either clears up
// after a cancellation or hands over to PerformUpgrade.
engine::Routine UpgradableBuilding::UpgradeBehaviour() {
    if (_upgradeUpspeedableProcess == nullptr)
        _upgradeUpspeedableProcess = NewProcess(UpgradeDuration(), CurrenciesSpentReason::SpeedupUpgrade);
    // This raw pointer is used across the wait. OnDestroy and PerformUpgrade therefore stop the
    // routine before they reset the process.
    UpspeedableProcess* process = _upgradeUpspeedableProcess.get();
    if (process == nullptr) co_return;
    // Takes away a bar and scaffold left from an earlier run, so a restart does not show them
    // twice.
    RemoveUpgradeProgressBar();
    _upgradeProgressBar = CreateProgressOverlay(*process);
    ShowUpgradeScaffold();
    if (GridTileIconManager* icons = IconManager()) icons->SetIcon(GridTileIconType::UpgradeArrow);
    // The level shows again once the upgrade is over.
    UpdateLevelIcon(_currentLevel);
    // A process with nothing left to wait for, such as a resumed one whose time has passed, goes
    // straight on to the ending below.
    if (process->KeepWaiting()) co_yield engine::WaitUntil(*process);
    // The routine is over from here: PerformUpgrade must not stop it again.
    _upgradeBehaviourRoutine = {};
    // Cancelling leaves the level alone. The process is reset only after the speedup request has
    // been matched against it, and before Serialize, which then drops the saved timer.
    if (process->Cancelled()) {
        if (Cranes() != nullptr) Cranes()->FinishTracking(*this);
        RemoveUpgradeProgressBar();
        ForgetSpeedupRequestFor(process);
        _upgradeUpspeedableProcess.reset();
        // A cancelled upgrade (its building comes down) leaves no arrow behind, should the
        // demolition be stopped.
        if (GridTileIconManager* icons = IconManager()) icons->RemoveIcon(GridTileIconType::UpgradeArrow);
        Serialize();
    } else {
        // EndTime is read before the call begins, since PerformUpgrade destroys the process. It is
        // the time the upgrade was due, which can lie before the present when the upgrade is
        // resumed late.
        PerformUpgrade(process->EndTime());
    }
}

// ---- Instant upgrade

void UpgradableBuilding::UpgradeImmediately() {
    if (!CanUpgrade()) return;
    // The instant flag makes UpgradeCommand take the gold price, and the invalid currency says
    // that no crane is hired.
    ExecuteUpgrade(true, Currency::Invalid, std::nullopt);
}

// Finishes a timed upgrade. The order matters: the process goes first, then the level rises, then
// the icon, sign, statistics and cranes follow, and the state is written before the upload is
// requested.
void UpgradableBuilding::PerformUpgrade(double completionTime) {
    // Whatever finished the upgrade, its waiting routine is over: it must not raise the level again.
    StopUpgradeRoutine();
    ForgetSpeedupRequestFor(_upgradeUpspeedableProcess.get());
    // IsUpgrading is false from here on, without which the icon and sign updates below would still
    // hide themselves.
    _upgradeUpspeedableProcess.reset();
    SetCurrentLevel(_currentLevel + 1);
    // The end of the upgrade is in the state before anything reads it back.
    Storage().Remove(UpgradeProcessKey);
    UpdateLevelIcon(_currentLevel);
    OnUpgradeCompleted(completionTime);
    const kor::BuildingProperties* properties = BuildingProperties();
    // Counted after the level rose, so the statistics receive the level reached: going from 2 to 3
    // passes 3.
    if (Context().gameStats != nullptr && properties != nullptr)
        UpgradeBuilding::CountCompleted(*Context().gameStats, *properties, _currentLevel);
    if (Cranes() != nullptr) Cranes()->FinishTracking(*this);
    Serialize();
    // Uploaded once the new level is written.
    RequestSaveUpload();
}

// Reached by timed and instant upgrades alike. The sign comes last because CanShowUpgradeSign
// looks at the level and process that the callers have already settled.
void UpgradableBuilding::OnUpgradeCompleted(double /*completionTime*/) {
    RemoveUpgradeProgressBar();
    if (GridTileIconManager* icons = IconManager()) icons->RemoveIcon(GridTileIconType::UpgradeArrow);
    UpdateLevelIcon(_currentLevel);
    UpdateUpgradeSign();
}

// ---- Upgrade sign

void UpgradableBuilding::SetUpgradeSign(UpgradeSign* sign) { _upgradeSign = sign; }

UpgradeSign* UpgradableBuilding::GetUpgradeSign() const { return _upgradeSign.Get(); }

// With a maximum of 5, level 3 needs CanUpgrade, level 5 shows the sign without it because nothing
// is left to upgrade, and level 6 shows none.
bool UpgradableBuilding::CanShowUpgradeSign() const {
    const std::int32_t maximum = MaximumLevel();
    return State() == BuildingState::Normal && _currentLevel <= maximum && !IsUpgrading() &&
           (_currentLevel == maximum || CanUpgrade()) && !Hidden();
}

// Settles the sign from the present state alone, so it may be called at any time and as often as
// wanted. It has to be called after a change of level, process, visibility or balance.
void UpgradableBuilding::UpdateUpgradeSign() {
    UpgradeSign* sign = _upgradeSign.Get();
    if (sign == nullptr) return;
    engine::GameObject& object = sign->GetGameObject();
    if (!CanShowUpgradeSign()) {
        object.SetActive(false);
        return;
    }
    if (_currentLevel <= 0) {
        // Offered to players far enough into the game, once they can pay for it; the template's
        // level-0 plaque as it is.
        const GameState* gameState = GetGameState();
        const Currency cost = UpgradeCost();
        // Each condition must hold: for a cost of 500, a player of level 10 with 500 cash sees the
        // sign, while 499 cash or level 9 hides it. IsValid comes before the comparison so that a
        // missing price is not taken for an affordable one.
        object.SetActive(gameState != nullptr && gameState->Level() >= MinUpgradeSignLevel && cost.IsValid() &&
                         cost.Value() <= gameState->Balance().GetValue("Cash"));
        return;
    }
    // The level, not the display level: an activated building's first level reads 1.
    sign->UpdateSign(Mirrored(), _currentLevel, MaximumLevel());
    object.SetActive(true);
}

void UpgradableBuilding::UpdateSortingOrder() {
    // The base goes first, because the sign's order is derived from the picture's order read
    // below.
    Building::UpdateSortingOrder();
    UpdateUpgradeSign();
    UpgradeSign* sign = _upgradeSign.Get();
    const GridTileSpriteRenderer* set = GetGridTileSpriteRenderer();
    const engine::SpriteRenderer* own = set != nullptr ? set->SpriteRenderer() : nullptr;
    if (sign == nullptr || own == nullptr) return;
    sign->SetSortingLayerId(own->SortingLayerId());
    sign->UpdateSortingOrder(own->SortingOrder() + 1);
}

void UpgradableBuilding::OnHiddenChanged(bool hidden) {
    Building::OnHiddenChanged(hidden);
    // CanShowUpgradeSign takes Hidden() into account, so the sign has to be settled again whenever
    // that changes.
    UpdateUpgradeSign();
    if (UpgradeSign* sign = _upgradeSign.Get()) sign->SetHidden(hidden);
}

// Takes down the scaffold together with the bar, so each ending of an upgrade needs this one call.
// The handle yields null when the bar is already gone, which makes repeated calls harmless.
void UpgradableBuilding::RemoveUpgradeProgressBar() {
    if (ProgressOverlay* bar = _upgradeProgressBar.Get()) bar->Remove();
    _upgradeProgressBar = nullptr;
    RemoveUpgradeScaffold();
}

// Does nothing when a scaffold already stands, when no source was set, or when there is no picture
// to sort against. The tests precede the source call, so sprites are not asked for in vain.
void UpgradableBuilding::ShowUpgradeScaffold() {
    if (_upgradeScaffold || !_scaffold) return;
    const GridTileSpriteRenderer* set = GetGridTileSpriteRenderer();
    const engine::SpriteRenderer* own = set != nullptr ? set->SpriteRenderer() : nullptr;
    if (own == nullptr) return;
    const auto [back, frontHalf] = _scaffold();
    if (back == nullptr && frontHalf == nullptr) return;
    engine::GameObject& scaffold = engine::GameObject::Create("UpgradeScaffold", GetTransform());
    _upgradeScaffold = &scaffold;
    // Behind the building's picture and in front of it and its parts.
    const int front = own->SortingOrder() + 1 + static_cast<int>(set->ChildSpriteRenderers().size());
    // The front half leaves one order for each child renderer: with the picture at 10 and three
    // children, the back half gets 9 and the front half 14.
    const std::pair<const engine::Sprite*, int> halves[] = {{back, own->SortingOrder() - 1}, {frontHalf, front}};
    for (const auto& [sprite, order] : halves) {
        // One half alone is allowed; only when both are missing does the method return earlier.
        if (sprite == nullptr) continue;
        auto& renderer = engine::GameObject::Create("Half", scaffold.GetTransform()).AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingLayerName(own->SortingLayerName());
        renderer.SetSortingOrder(order);
    }
    scaffold.SetActive(!Hidden());
}

void UpgradableBuilding::RemoveUpgradeScaffold() {
    if (engine::GameObject* scaffold = _upgradeScaffold.Get()) engine::Object::Destroy(*scaffold);
    // Cleared at once, so that ShowUpgradeScaffold can build a new one without regard to when the
    // old object is really gone.
    _upgradeScaffold = nullptr;
}

void UpgradableBuilding::UpdateLevelSprite() {
    if (!_levelSprites) return;
    GridTileSpriteRenderer* renderer = GetGridTileSpriteRenderer();
    if (renderer == nullptr || renderer->SpriteRenderer() == nullptr) return;
    // A level for which the source has no sprite keeps the picture shown so far.
    if (const engine::Sprite* sprite = _levelSprites(_currentLevel)) renderer->SpriteRenderer()->SetSprite(sprite);
}

// ---- Other overrides

void UpgradableBuilding::BuildFromWarehouse(bool newBuilding, std::int32_t level) {
    // Set before the base runs, so that anything reading the saved state from there on finds the
    // warehouse level.
    SetCurrentLevel(level);
    UpdateLevelIcon(level);
    Building::BuildFromWarehouse(newBuilding, level);
}

void UpgradableBuilding::OnConstructionFinished() {
    // UpdateLevelIcon sets nothing while the building is under construction, so the icon is
    // requested again now.
    UpdateLevelIcon(_currentLevel);
    UpdateLevelSprite();
    UpdateUpgradeSign();
    Building::OnConstructionFinished();
}

void UpgradableBuilding::OnDemolishStarted() {
    Building::OnDemolishStarted();
    // The upgrade's routine then releases its cranes without raising the level.
    if (_upgradeUpspeedableProcess != nullptr) _upgradeUpspeedableProcess->Cancel();
    if (GridTileIconManager* icons = IconManager()) icons->RemoveIcon(GridTileIconType::Level);
    // A building coming down offers no upgrade.
    UpdateUpgradeSign();
}

void UpgradableBuilding::OnDemolishCancelled() {
    Building::OnDemolishCancelled();
    // Puts back the sign that OnDemolishStarted took away, if the building still qualifies for it.
    UpdateUpgradeSign();
}

void UpgradableBuilding::OnBuildingPressed() {
    // While an upgrade runs, a press offers to speed it up in place of the base's reaction. In any
    // other state the press goes to the base, even with a process present.
    if (State() == BuildingState::Normal && _upgradeUpspeedableProcess != nullptr) {
        RequestSpeedupPopup(*_upgradeUpspeedableProcess, UpgradeProcessKey, "upgrading_verb", "wait", {},
                            BuildingPresentation::UISprite(UISpriteType::WaitIcon),
                            BuildingPresentation::UISprite(UISpriteType::UpgradeIcon), "building_upgrade");
        return;
    }
    Building::OnBuildingPressed();
}

// ---- Saved state

StorageDictionary UpgradableBuilding::Serialize() {
    // Starts from the base's dictionary, which may still hold the key of a finished upgrade; hence
    // the explicit Remove when no process runs.
    StorageDictionary storage = Building::Serialize();
    storage.Set(LevelKey, _currentLevel);
    if (_upgradeUpspeedableProcess != nullptr)
        storage.Set(UpgradeProcessKey, _upgradeUpspeedableProcess->Serialize());
    else
        storage.Remove(UpgradeProcessKey);
    return storage;
}

void UpgradableBuilding::Deserialize(StorageDictionary storage) {
    Building::Deserialize(std::move(storage));
    // Sets the field directly, since the value comes from the storage itself; Initialize brings
    // the picture, icon and sign up to date.
    _currentLevel = Storage().Get<std::int32_t>(LevelKey, 0);
    // Cleared first, so that a storage without the key leaves the building without an upgrade.
    _upgradeUpspeedableProcess.reset();
    if (Storage().Contains(UpgradeProcessKey)) _upgradeUpspeedableProcess = ReadProcess(UpgradeProcessKey);
}

}  // namespace kor
