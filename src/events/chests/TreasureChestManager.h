// The treasure chests: a free wooden chest that comes back every 8 hours of the trusted clock (in
// saves first started from version 1.8.0 only through a rewarded video), and the silver, gold and
// platinum chests bought with keys or in the store. The manager keeps which kinds can be opened now,
// runs the wooden chest's wait, opens and buys chests, rolls their contents and keeps each rolled
// content "unconsumed" (and so saved) until the chest popup that showed it closes; only then is it
// given. It grants chests bought in the store (categories Chest and ChestOTO) and plans the "wooden
// chest is ready" notification.
//
// Built by the game on its "TreasureChestManager" sub-dictionary; the game registers it as a
// notification source and as the store's consumer of chest products, and releases it with the other
// managers. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "currency/Currencies.h"
#include "events/chests/TreasureChest.h"
#include "events/chests/TreasureChestRewards.h"
#include "foundation/config/TreasureChestType.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/notifications/IHasNotification.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/KorGameVersion.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/TimestampSource.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/Decimal.h"
#include "foundation/values/TimeSpan.h"
#include "purchases/IProductConsumer.h"

namespace kor {

class BuildingProperties;
class FlyingCurrenciesData;
class BuildingWarehouseManager;
class CraneManager;
class GameState;
class GameStats;
class ITileConfiguration;
class IVideoAdPlacement;
class Multipliers;
class PopupManager;
class QuenStoreProduct;
class SessionManager;
class Tutorial;
class TutorialIntermediary;
class TreasureChestManagerProperties;
class TreasureChestProperties;

class TreasureChestManager final : public IHasNotification, public IProductConsumer {
public:
    static constexpr double WoodenChestRefreshTimeHours = 8.0;
    static constexpr std::string_view ContainsLandmarkKey = "Landmark";
    static constexpr std::string_view ContainsGoldBuildingKey = "BuildingGold";
    static constexpr std::string_view ContainsCashBuildingKey = "BuildingCash";
    static constexpr std::string_view LastWoodenChestCollectTimeKey = "LastWoodenChestCollectTime";
    static constexpr std::string_view UnconsumedRewardsKey = "UnconsumedRewards";
    static constexpr std::string_view NotificationKey = "notification_wooden_chest";
    // The collect time of the free first wooden chest: long past on any trusted clock.
    static constexpr DateTime FreeWoodenChestCollectTime{};
    // The local notification identifier of the wooden chest's reminder.
    static constexpr std::int32_t NotificationIdentifier = 4;

    // The random draws of a roll: a whole number in [min, maxExclusive) and a float in [0, 1], both
    // bounds included. Empty members draw from the engine's shared generator.
    struct RandomSource {
        std::function<int(int min, int maxExclusive)> Range;
        std::function<float()> Value;
    };

    // Everything the manager works with; none of it is owned and all of it outlives the manager.
    struct Services {
        GameState* gameState = nullptr;
        CraneManager* craneManager = nullptr;
        BuildingWarehouseManager* warehouse = nullptr;
        RoutineRunner* routineRunner = nullptr;
        PopupManager* popupManager = nullptr;
        GameStats* gameStats = nullptr;
        const TreasureChestManagerProperties* properties = nullptr;
        // Every building of the configuration in its order (landmarks are the landmark kinds).
        const std::vector<const BuildingProperties*>* allBuildings = nullptr;
        // Resolves the building names of stored contents.
        ITileConfiguration* configuration = nullptr;
        const Multipliers* multipliers = nullptr;
        // The rewarded-video placement of the wooden chest's opening and doubling; may be none (a
        // save that needs a video then never gets the wooden chest).
        IVideoAdPlacement* videoPlacement = nullptr;
        TutorialIntermediary* tutorialIntermediary = nullptr;
        // Its return to the game re-checks the wooden chest; may be none.
        SessionManager* sessionManager = nullptr;
    };

    // `firstVersion`: the game version in which the save was first started.
    TreasureChestManager(StorageDictionary storage, const Services& services, KorGameVersion firstVersion,
                         RandomSource random = {});
    ~TreasureChestManager() override;
    TreasureChestManager(const TreasureChestManager&) = delete;
    TreasureChestManager& operator=(const TreasureChestManager&) = delete;

    // Saves first started from this version on need a video for the wooden chest.
    static KorGameVersion WoodenChestWithVideoGameVersion();

    bool ShouldWatchVideoToOpenWoodenChest() const { return _shouldWatchVideoToOpenWoodenChest; }
    // The last wooden opening (or the start of the save) plus 8 hours, on the trusted clock.
    DateTime WoodenChestRefreshTime() const;
    // WoodenChestRefreshTime minus the trusted now; negative once passed.
    TimeSpan WoodenChestTimeRemaining() const;
    bool WoodenChestTimeExpired() const;

    // The openable state of a kind; false for a kind never set.
    bool CanOpenChest(TreasureChestType type) const;
    // The wooden chest or any paid kind can be opened.
    bool HasOpenableChest() const;
    // Wooden when openable, else the first openable of PaidChestTypes; none when nothing is.
    std::optional<TreasureChestType> GetOpenableChestType() const;

    // The first chest of that kind in configuration order, or none.
    TreasureChest* GetChest(TreasureChestType type);
    const TreasureChest* GetChest(TreasureChestType type) const;
    // The same chest's configuration, or none.
    const TreasureChestProperties* GetTreasureChest(TreasureChestType type) const;
    // The chest's store game product name ("iap"); empty when the kind has no chest.
    std::string GetIAPGameProductNameFromChestType(TreasureChestType type) const;
    const std::vector<std::unique_ptr<TreasureChest>>& Chests() const { return _chests; }

    // Opens the free chest, through a video when the save needs one. The shop offers it only while
    // it is openable; the call does not check.
    void OpenWoodenChest();
    // Buys a paid chest with its key price; nothing (with an error) when the keys do not suffice.
    void BuyChestWithKeys(const TreasureChest& chest);
    // Gives a content shown in the chest popup (its buildings into the warehouse, from a chest) and
    // forgets it. Only a content still in the unconsumed list is given: false, giving nothing, for
    // any other (a second call with the same content among them).
    bool ConsumeRewards(const std::shared_ptr<TreasureChestRewards>& rewards);
    // The contents rolled and not yet given, in the order of rolling.
    const std::vector<std::shared_ptr<TreasureChestRewards>>& UnconsumedRewards() const { return _unconsumedRewards; }

    // Rolls a content from a chest's key budget; changes nothing of the player's state. A step that
    // would divide by a table value that is not above 0 is left out (the manager configuration
    // refuses such a chest at load, so it is not offered).
    std::shared_ptr<TreasureChestRewards> GetChestRewards(const TreasureChestProperties& chestProperties);
    // Draws a float in [0, 1] (always) and says whether it falls within `chance`; never for 0.
    bool ChanceAddItem(float chance);
    // The player's level plus the level-ups already in `rewards` stays below the last level.
    bool CanReceiveXP(const Reward& rewards) const;

    std::vector<PlannedNotification> GetNotifications() const override;
    bool ConsumeProduct(const QuenStoreProduct& product) override;
    bool CanConsumeProduct(const QuenStoreProduct& product) const override;

    // Writes the last wooden collect time and the unconsumed contents.
    void Serialize();
    // Drops every subscription and the wait routine; a video still running changes nothing
    // afterwards. A second call does nothing.
    void Release();

    Event<void()> ChestOpenableChangedEvent;
    // Raised when the player has opened a chest (after the key spend succeeded, for a paid chest).
    Event<void()> ChestOpenIntentEvent;

private:
    void UpdateOpenableChest(TreasureChestType type, bool canOpen);
    void UpdatePaidOpenableChests();
    void UpdateOpenableWoodenChest();
    void TryGiveFreeWoodenChest();
    void OpenWoodenChest(bool watchedVideo);
    void OnChestBoughtWithKeys(const std::shared_ptr<TreasureChestRewards>& rewards, TreasureChestType type,
                               const Currencies& cost);
    void StartWoodenChestWait();
    void StopWoodenChestWait();
    void ShowPopup(const std::shared_ptr<TreasureChestRewards>& rewards);

    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);
    void OnLevelUp(std::int32_t oldLevel, std::int32_t newLevel);
    void OnVideoAvailabilityChanged();
    void OnTutorialFinished(Tutorial& tutorial);
    void OnReturnToGame();
    void OnTrustedClockConfirmed(TimestampSource source);

    void Shuffle(std::vector<const BuildingProperties*>& list);
    // All of the budget for the last kind, else a random part of it, truncated.
    Decimal Share(const Decimal& budget, int kinds);
    int DrawRange(int min, int maxExclusive);
    float DrawValue();

    StorageDictionary _storage;
    Services _services;
    bool _shouldWatchVideoToOpenWoodenChest;
    RandomSource _random;
    DateTime _lastWoodenChestCollectTime;
    std::vector<std::pair<TreasureChestType, bool>> _openable;
    std::vector<std::unique_ptr<TreasureChest>> _chests;
    std::vector<std::shared_ptr<TreasureChestRewards>> _unconsumedRewards;
    RoutineRunner::RoutineId _woodenWait;
    bool _released = false;
    // Expires with the manager (or its release): a video callback that comes later checks it first.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);

    Callback<void(const Currencies&, const Currencies&, const FlyingCurrenciesData&)> _balanceHandler{
        Callback<void(const Currencies&, const Currencies&, const FlyingCurrenciesData&)>::Bind(
            this, &TreasureChestManager::OnBalanceChanged)};
    Callback<void(std::int32_t, std::int32_t)> _levelUpHandler{
        Callback<void(std::int32_t, std::int32_t)>::Bind(this, &TreasureChestManager::OnLevelUp)};
    Callback<void()> _availabilityHandler{Callback<void()>::Bind(this, &TreasureChestManager::OnVideoAvailabilityChanged)};
    Callback<void(Tutorial&)> _tutorialHandler{Callback<void(Tutorial&)>::Bind(this, &TreasureChestManager::OnTutorialFinished)};
    Callback<void()> _returnHandler{Callback<void()>::Bind(this, &TreasureChestManager::OnReturnToGame)};
    Callback<void(TimestampSource)> _clockHandler{
        Callback<void(TimestampSource)>::Bind(this, &TreasureChestManager::OnTrustedClockConfirmed)};
};

}  // namespace kor
