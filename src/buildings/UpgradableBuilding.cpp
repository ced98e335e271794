#include "buildings/UpgradableBuilding.h"

#include <algorithm>
#include <utility>

#include "buildings/BuildingPresentation.h"
#include "buildings/cranes/CraneManager.h"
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

template <class T>
T UpgradableBuilding::EntryFor(const std::vector<T>& list, std::int32_t level, T fallback) {
    if (list.empty()) return fallback;
    const auto index = std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(list.size()) - 1);
    return list[static_cast<std::size_t>(index)];
}

void UpgradableBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid,
                                    const GridTileContext& context, const GridTileProperties* properties,
                                    std::optional<GridIndex> index) {
    Building::Initialize(std::move(storage), isometricGrid, context, properties, index);
    UpdateLevelSprite();
    if (UpgradeSign* sign = _upgradeSign.Get()) sign->Initialize(*this, false);
    UpdateUpgradeSign();
    if (_upgradeUpspeedableProcess != nullptr) StartUpgradeRoutine();
    SubscribeToGameState();
}

void UpgradableBuilding::SubscribeToGameState() {
    UnsubscribeFromGameState();
    _subscribedGameState = GetGameState();
    if (_subscribedGameState != nullptr)
        _subscribedGameState->ValueChangedEvent +=
            AbstractState::ValueChangedHandler::Bind(this, &UpgradableBuilding::OnGameStateValueChanged);
}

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

void UpgradableBuilding::OnDestroy() {
    UnsubscribeFromGameState();
    StopUpgradeRoutine();
    RemoveUpgradeProgressBar();
    ForgetSpeedupRequestFor(_upgradeUpspeedableProcess.get());
    _upgradeUpspeedableProcess.reset();
    Building::OnDestroy();
}

void UpgradableBuilding::SetCurrentLevel(std::int32_t level) {
    _currentLevel = level;
    UpdateLevelSprite();
}

std::int32_t UpgradableBuilding::MaximumLevel() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? properties->MaximumLevel() : 0;
}

bool UpgradableBuilding::CanUpgrade() const {
    // A running upgrade is paid already: a second one would raise the level twice.
    return !IsUpgrading() && _currentLevel < MaximumLevel();
}

ILocalizedStringPtr UpgradableBuilding::ReasonWhyCantUpgrade() const {
    if (CanUpgrade()) return nullptr;
    return Localization::Key(std::string(TranslationKey(CommandReason::LastLevel)));
}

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

namespace {
Currency Multiplied(const Currency& reward, const Multipliers* multipliers, MultiplierType type) {
    if (!reward.IsValid() || multipliers == nullptr) return reward;
    return Currency(reward.Name(), Decimal::Round(reward.Value() * multipliers->GetMultiplier(type), MidpointRounding::ToEven));
}
}  // namespace

Currency UpgradableBuilding::UpgradeCashReward() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr) return Currency::Invalid;
    return Multiplied(EntryFor(properties->UpgradeCashRewards(), _currentLevel, Currency::Invalid),
                      Context().multipliers, MultiplierType::UpgradeSilverKeyReward);
}

Currency UpgradableBuilding::UpgradeGoldReward() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr) return Currency::Invalid;
    return Multiplied(EntryFor(properties->UpgradeGoldRewards(), _currentLevel, Currency::Invalid),
                      Context().multipliers, MultiplierType::UpgradeGoldKeyReward);
}

std::int32_t UpgradableBuilding::UpgradeDuration() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? EntryFor(properties->UpgradeDurationsSeconds(), _currentLevel, 0) : 0;
}

// ---- Timed upgrade

void UpgradableBuilding::StartUpgrade() {
    if (!CanUpgrade() || GetGameState() == nullptr) return;
    const std::weak_ptr<char> alive = _lifetime;
    auto withCranes = [this, alive](const Currency& extraCost) {
        if (alive.expired() || !CanUpgrade()) return;
        Currencies cost{UpgradeCost()};
        if (extraCost.IsValid()) cost = cost + extraCost;
        const kor::BuildingProperties* properties = BuildingProperties();
        GameState* gameState = GetGameState();
        // The spend answers within the call when the balance covers the cost, and later when the
        // more-cash-or-gold popup sells what is missing: the upgrade starts in the answer either way,
        // once. A price paid for a building that is gone or upgrading already is given back.
        gameState->SpendCurrencies(cost, properties != nullptr ? properties->GoldCostAtMax() : 0, true,
                                   CurrenciesSpentReason::BuildingUpgrade,
                                   [this, alive, gameState](bool success, const Currencies& spent) {
                                       if (!success) return;
                                       if (alive.expired() || !CanUpgrade()) {
                                           gameState->RefundCurrencies(spent);
                                           return;
                                       }
                                       OnUpgradePaid(spent);
                                   });
    };
    const kor::BuildingProperties* properties = BuildingProperties();
    if (Cranes() != nullptr && properties != nullptr)
        Cranes()->CheckCraneAvailable(withCranes, {}, properties->UpgradeCranes());
    else
        withCranes(Currency::Invalid);
}

void UpgradableBuilding::OnUpgradePaid(const Currencies& cost) {
    BuildingPresentation::PlayClip(Clip::UpgradeBuilding);
    StartUpgradeRoutine();
    // The scaffold stands now: the sign goes until the upgrade is done.
    UpdateUpgradeSign();
    OnUpgradeStarted();
    Serialize();
    const kor::BuildingProperties* properties = BuildingProperties();
    if (Context().gameStats != nullptr && properties != nullptr)
        Context().gameStats->AddBuildingUpgradeStarted(*properties, _currentLevel + 1, cost);
}

void UpgradableBuilding::StartUpgradeRoutine() {
    StopUpgradeRoutine();
    if (GameRoutineRunner() != nullptr) _upgradeBehaviourRoutine = GameRoutineRunner()->StartCoroutine(UpgradeBehaviour());
}

void UpgradableBuilding::StopUpgradeRoutine() {
    if (GameRoutineRunner() != nullptr && GameRoutineRunner()->IsRunning(_upgradeBehaviourRoutine))
        GameRoutineRunner()->StopCoroutine(_upgradeBehaviourRoutine);
    _upgradeBehaviourRoutine = {};
}

engine::Routine UpgradableBuilding::UpgradeBehaviour() {
    if (_upgradeUpspeedableProcess == nullptr)
        _upgradeUpspeedableProcess = NewProcess(UpgradeDuration(), CurrenciesSpentReason::SpeedupUpgrade);
    UpspeedableProcess* process = _upgradeUpspeedableProcess.get();
    if (process == nullptr) co_return;
    RemoveUpgradeProgressBar();
    _upgradeProgressBar = CreateProgressOverlay(*process);
    ShowUpgradeScaffold();
    if (process->KeepWaiting()) co_yield engine::WaitUntil(*process);
    // The routine is over from here: PerformUpgrade must not stop it again.
    _upgradeBehaviourRoutine = {};
    if (process->Cancelled()) {
        if (Cranes() != nullptr) Cranes()->FinishTracking(*this);
        RemoveUpgradeProgressBar();
        ForgetSpeedupRequestFor(process);
        _upgradeUpspeedableProcess.reset();
        Serialize();
    } else {
        PerformUpgrade(process->EndTime());
    }
}

void UpgradableBuilding::OnUpgradeStarted() {
    EarnReward(UpgradeCashReward());
    const kor::BuildingProperties* properties = BuildingProperties();
    if (Cranes() != nullptr && properties != nullptr && _upgradeUpspeedableProcess != nullptr)
        Cranes()->StartTracking(*this, _upgradeUpspeedableProcess->EndTime(), properties->UpgradeCranes());
}

void UpgradableBuilding::EarnReward(const Currency& reward) {
    GameState* gameState = GetGameState();
    if (gameState == nullptr || !reward.IsValid() || reward.Value() <= Decimal::Zero) return;
    gameState->EarnCurrencies(reward, CurrenciesEarnedReason::BuildingUpgrade,
                              FlyingCurrenciesData(this, static_cast<std::int32_t>(reward.Value().ToInt64())));
    ShowCurrencyPlings(Currencies{reward});
}

// ---- Instant upgrade

void UpgradableBuilding::UpgradeImmediately() {
    GameState* gameState = GetGameState();
    if (!CanUpgrade() || gameState == nullptr) return;
    const std::weak_ptr<char> alive = _lifetime;
    gameState->SpendCurrencies(UpgradeInstantCost(), CurrenciesSpentReason::BuildingUpgradeInstant,
                               [this, alive, gameState](bool success, const Currencies& spent) {
                                   if (!success) return;
                                   if (alive.expired() || !CanUpgrade()) {
                                       gameState->RefundCurrencies(spent);
                                       return;
                                   }
                                   BuildingPresentation::PlayClip(Clip::UpgradeBuilding);
                                   EarnReward(UpgradeGoldReward());
                                   PerformUpgrade(GameTimeNow());
                               });
}

void UpgradableBuilding::PerformUpgrade(double completionTime) {
    // Whatever finished the upgrade, its waiting routine is over: it must not raise the level again.
    StopUpgradeRoutine();
    ForgetSpeedupRequestFor(_upgradeUpspeedableProcess.get());
    _upgradeUpspeedableProcess.reset();
    SetCurrentLevel(_currentLevel + 1);
    OnUpgradeCompleted(completionTime);
    if (Cranes() != nullptr) Cranes()->FinishTracking(*this);
    Serialize();
}

void UpgradableBuilding::OnUpgradeCompleted(double /*completionTime*/) {
    RemoveUpgradeProgressBar();
    UpdateUpgradeSign();
}

// ---- Upgrade sign

void UpgradableBuilding::SetUpgradeSign(UpgradeSign* sign) { _upgradeSign = sign; }

UpgradeSign* UpgradableBuilding::GetUpgradeSign() const { return _upgradeSign.Get(); }

bool UpgradableBuilding::CanShowUpgradeSign() const {
    const std::int32_t maximum = MaximumLevel();
    return State() == BuildingState::Normal && _currentLevel <= maximum && !IsUpgrading() &&
           (_currentLevel == maximum || CanUpgrade()) && !Hidden();
}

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
        object.SetActive(gameState != nullptr && gameState->Level() >= MinUpgradeSignLevel && cost.IsValid() &&
                         cost.Value() <= gameState->Balance().GetValue("Cash"));
        return;
    }
    // The level, not the display level: an activated building's first level reads 1.
    sign->UpdateSign(Mirrored(), _currentLevel, MaximumLevel());
    object.SetActive(true);
}

void UpgradableBuilding::UpdateSortingOrder() {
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
    UpdateUpgradeSign();
    if (UpgradeSign* sign = _upgradeSign.Get()) sign->SetHidden(hidden);
}

void UpgradableBuilding::RemoveUpgradeProgressBar() {
    if (ProgressOverlay* bar = _upgradeProgressBar.Get()) bar->Remove();
    _upgradeProgressBar = nullptr;
    RemoveUpgradeScaffold();
}

void UpgradableBuilding::ShowUpgradeScaffold() {
    if (_upgradeScaffold || (_scaffoldBack == nullptr && _scaffoldFront == nullptr)) return;
    const GridTileSpriteRenderer* set = GetGridTileSpriteRenderer();
    const engine::SpriteRenderer* own = set != nullptr ? set->SpriteRenderer() : nullptr;
    if (own == nullptr) return;
    engine::GameObject& scaffold = engine::GameObject::Create("UpgradeScaffold", GetTransform());
    _upgradeScaffold = &scaffold;
    // Behind the building's picture and in front of it and its parts.
    const int front = own->SortingOrder() + 1 + static_cast<int>(set->ChildSpriteRenderers().size());
    const std::pair<const engine::Sprite*, int> halves[] = {{_scaffoldBack, own->SortingOrder() - 1},
                                                           {_scaffoldFront, front}};
    for (const auto& [sprite, order] : halves) {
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
    _upgradeScaffold = nullptr;
}

void UpgradableBuilding::UpdateLevelSprite() {
    if (_levelSprites.empty()) return;
    GridTileSpriteRenderer* renderer = GetGridTileSpriteRenderer();
    if (renderer == nullptr || renderer->SpriteRenderer() == nullptr) return;
    const auto index = std::clamp<std::int64_t>(_currentLevel, 0, static_cast<std::int64_t>(_levelSprites.size()) - 1);
    if (const engine::Sprite* sprite = _levelSprites[static_cast<std::size_t>(index)])
        renderer->SpriteRenderer()->SetSprite(sprite);
}

// ---- Other overrides

void UpgradableBuilding::BuildFromWarehouse(bool newBuilding, std::int32_t level) {
    SetCurrentLevel(level);
    Building::BuildFromWarehouse(newBuilding, level);
}

void UpgradableBuilding::OnConstructionFinished() {
    UpdateLevelSprite();
    UpdateUpgradeSign();
    Building::OnConstructionFinished();
}

void UpgradableBuilding::OnDemolishStarted() {
    Building::OnDemolishStarted();
    // The upgrade's routine then releases its cranes without raising the level.
    if (_upgradeUpspeedableProcess != nullptr) _upgradeUpspeedableProcess->Cancel();
    // A building coming down offers no upgrade.
    UpdateUpgradeSign();
}

void UpgradableBuilding::OnDemolishCancelled() {
    Building::OnDemolishCancelled();
    UpdateUpgradeSign();
}

void UpgradableBuilding::OnBuildingPressed() {
    if (State() == BuildingState::Normal && _upgradeUpspeedableProcess != nullptr) {
        RequestSpeedupPopup(*_upgradeUpspeedableProcess, "upgrading_verb", "wait", {},
                            BuildingPresentation::UISprite(UISpriteType::WaitIcon),
                            BuildingPresentation::UISprite(UISpriteType::UpgradeIcon), "building_upgrade");
        return;
    }
    Building::OnBuildingPressed();
}

// ---- Saved state

StorageDictionary UpgradableBuilding::Serialize() {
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
    _currentLevel = Storage().Get<std::int32_t>(LevelKey, 0);
    _upgradeUpspeedableProcess.reset();
    if (Storage().Contains(UpgradeProcessKey)) _upgradeUpspeedableProcess = ReadProcess(UpgradeProcessKey);
}

}  // namespace kor
