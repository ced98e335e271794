#include "events/chests/TreasureChestManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analytics/IVideoAdPlacement.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "events/chests/TreasureChestManagerProperties.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "foundation/application/SessionManager.h"
#include "foundation/routines/WaitUntilUTCDateTime.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/QuenStoreProduct.h"
#include "quests/tutorial/Tutorial.h"
#include "quests/tutorial/TutorialIntermediary.h"

namespace kor {

TreasureChestManager::TreasureChestManager(StorageDictionary storage, const Services& services,
                                           KorGameVersion firstVersion, RandomSource random)
    : _storage(std::move(storage)),
      _services(services),
      _shouldWatchVideoToOpenWoodenChest(firstVersion >= WoodenChestWithVideoGameVersion()),
      _random(std::move(random)) {
    // A new save starts with the wooden timer running.
    if (!_storage.Contains(LastWoodenChestCollectTimeKey))
        _storage.Set(LastWoodenChestCollectTimeKey, AntiCheatDateTime::UtcNow());
    _lastWoodenChestCollectTime = _storage.GetDateTime(LastWoodenChestCollectTimeKey, AntiCheatDateTime::UtcNow());

    if (_storage.Contains(UnconsumedRewardsKey))
        for (const StorageDictionary& stored : _storage.GetList<StorageDictionary>(UnconsumedRewardsKey))
            _unconsumedRewards.push_back(std::make_shared<TreasureChestRewards>(stored, *_services.configuration));

    for (const TreasureChestProperties* properties : _services.properties->TreasureChestProperties())
        _chests.push_back(std::make_unique<TreasureChest>(*properties, *_services.gameState));

    UpdatePaidOpenableChests();
    UpdateOpenableWoodenChest();
    if (!CanOpenChest(TreasureChestType::Wooden)) StartWoodenChestWait();

    _services.gameState->BalanceChangedEvent += _balanceHandler;
    _services.gameState->LevelUpEvent += _levelUpHandler;
    if (_services.videoPlacement != nullptr) _services.videoPlacement->AvailabilityChangedEvent() += _availabilityHandler;
    _services.tutorialIntermediary->TutorialFinishedEvent += _tutorialHandler;
    if (_services.sessionManager != nullptr) _services.sessionManager->ReturnToGame += _returnHandler;
    AntiCheatDateTime::LastConfirmedTimestampUpdateEvent() += _clockHandler;

    // Contents whose popup never closed (the game ended first) are shown again.
    for (const auto& rewards : _unconsumedRewards) ShowPopup(rewards);
}

TreasureChestManager::~TreasureChestManager() { Release(); }

void TreasureChestManager::Release() {
    if (_released) return;
    _released = true;
    _alive.reset();
    StopWoodenChestWait();
    _services.gameState->BalanceChangedEvent -= _balanceHandler;
    _services.gameState->LevelUpEvent -= _levelUpHandler;
    if (_services.videoPlacement != nullptr) _services.videoPlacement->AvailabilityChangedEvent() -= _availabilityHandler;
    _services.tutorialIntermediary->TutorialFinishedEvent -= _tutorialHandler;
    if (_services.sessionManager != nullptr) _services.sessionManager->ReturnToGame -= _returnHandler;
    AntiCheatDateTime::LastConfirmedTimestampUpdateEvent() -= _clockHandler;
}

KorGameVersion TreasureChestManager::WoodenChestWithVideoGameVersion() { return KorGameVersion(1, 8, 0); }

DateTime TreasureChestManager::WoodenChestRefreshTime() const {
    return _lastWoodenChestCollectTime.AddHours(WoodenChestRefreshTimeHours);
}

TimeSpan TreasureChestManager::WoodenChestTimeRemaining() const {
    return WoodenChestRefreshTime() - AntiCheatDateTime::UtcNow();
}

bool TreasureChestManager::WoodenChestTimeExpired() const { return WoodenChestTimeRemaining() <= TimeSpan::Zero; }

bool TreasureChestManager::CanOpenChest(TreasureChestType type) const {
    for (const auto& [kind, canOpen] : _openable)
        if (kind == type) return canOpen;
    return false;
}

bool TreasureChestManager::HasOpenableChest() const { return GetOpenableChestType().has_value(); }

std::optional<TreasureChestType> TreasureChestManager::GetOpenableChestType() const {
    if (CanOpenChest(TreasureChestType::Wooden)) return TreasureChestType::Wooden;
    for (const TreasureChestType type : PaidChestTypes)
        if (CanOpenChest(type)) return type;
    return std::nullopt;
}

TreasureChest* TreasureChestManager::GetChest(TreasureChestType type) {
    for (const auto& chest : _chests)
        if (chest->ChestType() == type) return chest.get();
    return nullptr;
}

const TreasureChest* TreasureChestManager::GetChest(TreasureChestType type) const {
    for (const auto& chest : _chests)
        if (chest->ChestType() == type) return chest.get();
    return nullptr;
}

const TreasureChestProperties* TreasureChestManager::GetTreasureChest(TreasureChestType type) const {
    const TreasureChest* chest = GetChest(type);
    return chest == nullptr ? nullptr : &chest->Properties();
}

std::string TreasureChestManager::GetIAPGameProductNameFromChestType(TreasureChestType type) const {
    const TreasureChest* chest = GetChest(type);
    return chest == nullptr ? std::string() : chest->Properties().IAPGameProductName();
}

void TreasureChestManager::UpdateOpenableChest(TreasureChestType type, bool canOpen) {
    for (auto& [kind, value] : _openable) {
        if (kind != type) continue;
        if (value == canOpen) return;
        value = canOpen;
        ChestOpenableChangedEvent.Invoke();
        return;
    }
    _openable.emplace_back(type, canOpen);
    ChestOpenableChangedEvent.Invoke();
}

void TreasureChestManager::UpdatePaidOpenableChests() {
    for (const TreasureChestType type : PaidChestTypes) {
        const TreasureChest* chest = GetChest(type);
        UpdateOpenableChest(type, chest != nullptr && chest->CanAfford());
    }
}

void TreasureChestManager::UpdateOpenableWoodenChest() {
    const bool videoOk = !_shouldWatchVideoToOpenWoodenChest ||
                         (_services.videoPlacement != nullptr && _services.videoPlacement->IsReady());
    UpdateOpenableChest(TreasureChestType::Wooden,
                        GetChest(TreasureChestType::Wooden) != nullptr && WoodenChestTimeExpired() && videoOk);
}

void TreasureChestManager::StartWoodenChestWait() {
    StopWoodenChestWait();
    const DateTime end = WoodenChestRefreshTime();
    auto wait = [](TreasureChestManager* manager, DateTime until) -> engine::Routine {
        co_yield WaitUntilUTCDateTime(until);
        manager->_woodenWait = {};
        manager->UpdateOpenableWoodenChest();
    };
    _woodenWait = _services.routineRunner->StartCoroutine(wait(this, end));
}

void TreasureChestManager::StopWoodenChestWait() {
    if (_woodenWait) _services.routineRunner->StopCoroutine(_woodenWait);
    _woodenWait = {};
}

void TreasureChestManager::TryGiveFreeWoodenChest() {
    if (_services.gameStats->NumberOfWoodenChestsOpened() > 0) return;
    if (!_services.tutorialIntermediary->InitialTutorialFinished()) return;
    if (_services.gameState->Level() < 2) return;
    _lastWoodenChestCollectTime = AntiCheatDateTime::UtcNow().AddHours(-WoodenChestRefreshTimeHours);
    _storage.Set(LastWoodenChestCollectTimeKey, _lastWoodenChestCollectTime);
    UpdateOpenableWoodenChest();
}

void TreasureChestManager::OpenWoodenChest() {
    ChestOpenIntentEvent.Invoke();
    if (!_shouldWatchVideoToOpenWoodenChest) {
        OpenWoodenChest(false);
        return;
    }
    if (_services.videoPlacement == nullptr) return;
    std::weak_ptr<const bool> alive = _alive;
    _services.videoPlacement->ShowAd(
        [this, alive](bool success, bool) {
            if (alive.expired() || !success) return;
            OpenWoodenChest(true);
        },
        VideoSource::OpenWoodenChest);
}

void TreasureChestManager::OpenWoodenChest(bool watchedVideo) {
    const TreasureChestProperties* properties = GetTreasureChest(TreasureChestType::Wooden);
    if (properties == nullptr) {
        engine::Log::Error("No treasure chest of type 'Wooden' is configured.");
        return;
    }
    _lastWoodenChestCollectTime = AntiCheatDateTime::UtcNow();
    _storage.Set(LastWoodenChestCollectTimeKey, _lastWoodenChestCollectTime);
    auto rewards = GetChestRewards(*properties);
    _unconsumedRewards.push_back(rewards);
    ShowPopup(rewards);
    _services.gameStats->AddWoodenTreasureChestOpened(watchedVideo);
    UpdateOpenableWoodenChest();
    StartWoodenChestWait();
}

void TreasureChestManager::BuyChestWithKeys(const TreasureChest& chest) {
    auto rewards = GetChestRewards(chest.Properties());
    const Currencies cost = chest.Properties().Cost();
    const TreasureChestType type = chest.ChestType();
    bool paid = false;
    _services.gameState->SpendCurrencies(cost, CurrenciesSpentReason::TreasureChest,
                                         [&paid](bool success, const Currencies&) { paid = success; });
    if (!paid) {
        engine::Log::Error("Trying to open a metallic chest while the player does not have enough keys.");
        return;
    }
    ChestOpenIntentEvent.Invoke();
    _services.gameStats->AddTreasureChestPurchased(type, cost);
    _unconsumedRewards.push_back(rewards);
    ShowPopup(rewards);
}

bool TreasureChestManager::ConsumeRewards(const std::shared_ptr<TreasureChestRewards>& rewards) {
    const auto found = std::find(_unconsumedRewards.begin(), _unconsumedRewards.end(), rewards);
    if (rewards == nullptr || found == _unconsumedRewards.end()) return false;
    // Forgotten first: whatever giving raises (level-ups, warehouse popups) finds it gone.
    _unconsumedRewards.erase(found);
    rewards->Reward().Give(*_services.gameState, *_services.craneManager, *_services.warehouse, WarehouseSource::Chest);
    return true;
}

void TreasureChestManager::ShowPopup(const std::shared_ptr<TreasureChestRewards>& rewards) {
    const PopupRequestPtr top = _services.popupManager->TopPopup();
    const bool otherOpen = top != nullptr && dynamic_cast<const TreasureChestPopupRequest*>(top.get()) == nullptr;
    _services.popupManager->RequestPopup(std::make_shared<TreasureChestPopupRequest>(rewards));
    if (otherOpen) _services.popupManager->CloseAllOpenPopups(false);
}

std::shared_ptr<TreasureChestRewards> TreasureChestManager::GetChestRewards(const TreasureChestProperties& chestProperties) {
    auto result = std::make_shared<TreasureChestRewards>(chestProperties.ChestType());
    result->Reward().SetCurrencies(result->Reward().GetCurrencies() + chestProperties.GuaranteedCurrencies());
    return result;
}

bool TreasureChestManager::ChanceAddItem(float chance) {
    const float r = DrawValue();
    if (std::abs(chance) < 1e-6f) return false;
    return r <= chance || std::abs(r - chance) < 1e-6f;
}

bool TreasureChestManager::CanReceiveXP(const Reward& rewards) const {
    return Decimal(_services.gameState->Level()) + rewards.GetCurrencies().GetValue(Reward::LevelUpName) <
           Decimal(_services.gameState->MaxLevel());
}

std::vector<PlannedNotification> TreasureChestManager::GetNotifications() const {
    std::vector<PlannedNotification> notifications;
    const TimeSpan remaining = WoodenChestTimeRemaining();
    if (remaining > TimeSpan::Zero)
        notifications.push_back({static_cast<std::int64_t>(std::trunc(remaining.TotalSeconds())),
                                 std::string(NotificationKey), false, NotificationIdentifier});
    return notifications;
}

bool TreasureChestManager::ConsumeProduct(const QuenStoreProduct& product) {
    const TreasureChest* chest = nullptr;
    for (const auto& candidate : _chests)
        if (candidate->Properties().IAPGameProductName() == product.GameProductName()) {
            chest = candidate.get();
            break;
        }
    if (chest == nullptr) {
        engine::Log::Error("Can't consume product '" + product.Title() + "' because game product name '" +
                           product.GameProductName() + "' can't be matched to a chest.");
        return false;
    }
    auto rewards = GetChestRewards(chest->Properties());
    if (product.Category() != StoreProductCategory::Chest && product.Category() != StoreProductCategory::ChestOTO) {
        engine::Log::Error("Missing product consumer for product category '" + ToString(product.Category()) + "'");
        return false;
    }
    _unconsumedRewards.push_back(rewards);
    ShowPopup(rewards);
    _services.gameStats->AddTreasureChestPurchased(chest->ChestType(), Currencies());
    return true;
}

bool TreasureChestManager::CanConsumeProduct(const QuenStoreProduct& product) const {
    if (product.Category() != StoreProductCategory::Chest && product.Category() != StoreProductCategory::ChestOTO)
        return false;
    for (const auto& chest : _chests)
        if (chest->Properties().IAPGameProductName() == product.GameProductName()) return true;
    return false;
}

void TreasureChestManager::Serialize() {
    _storage.Set(LastWoodenChestCollectTimeKey, _lastWoodenChestCollectTime);
    _storage.Set(UnconsumedRewardsKey, _unconsumedRewards,
                 [](const std::shared_ptr<TreasureChestRewards>& rewards) { return rewards->Serialize(); });
}

void TreasureChestManager::OnBalanceChanged(const Currencies&, const Currencies&, const FlyingCurrenciesData&) {
    UpdatePaidOpenableChests();
}

void TreasureChestManager::OnLevelUp(std::int32_t, std::int32_t newLevel) {
    if (newLevel == 2) TryGiveFreeWoodenChest();
}

void TreasureChestManager::OnVideoAvailabilityChanged() { UpdateOpenableWoodenChest(); }

void TreasureChestManager::OnTutorialFinished(Tutorial& tutorial) {
    if (tutorial.GetTutorialType() == TutorialType::BuildCommunity) TryGiveFreeWoodenChest();
}

void TreasureChestManager::OnReturnToGame() {
    UpdateOpenableWoodenChest();
    if (!CanOpenChest(TreasureChestType::Wooden)) StartWoodenChestWait();
}

void TreasureChestManager::OnTrustedClockConfirmed(TimestampSource) { OnReturnToGame(); }

int TreasureChestManager::DrawRange(int min, int maxExclusive) {
    return _random.Range ? _random.Range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

float TreasureChestManager::DrawValue() { return _random.Value ? _random.Value() : engine::Random::Value(); }

}  // namespace kor
