/*
 * Tracks which treasure chests can be opened, rolls their contents and holds each rolled content
 * until it is given. Balance, level, tutorial, video, session and clock events lead to re-checks
 * that update one openable list, and a change there is announced through
 * ChestOpenableChangedEvent. Whether a chest comes from the wooden timer, a key payment or the
 * store, it follows one path: GetChestRewards rolls it, the result joins the unconsumed list, and
 * ShowPopup requests its popup. ConsumeRewards later takes it off that list and gives it. A
 * content must be listed before it can be given, and Release must run before the services go away.
 */
#include "events/chests/TreasureChestManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analytics/IVideoAdPlacement.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "events/chests/TreasureChestManagerProperties.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "foundation/application/SessionManager.h"
#include "foundation/config/Multipliers.h"
#include "foundation/utilities/KorUtilities.h"
#include "foundation/routines/WaitUntilUTCDateTime.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/QuenStoreProduct.h"
#include "quests/tutorial/Tutorial.h"
#include "quests/tutorial/TutorialIntermediary.h"

namespace kor {

// The order of the steps matters: the collect time and the chests must be in place before the
// openable states are worked out, and those before the events are subscribed, so that a handler
// finds complete state.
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

    // Restored contents keep their stored order, which is the order they were rolled in. The
    // configuration is needed to rebuild them.
    if (_storage.Contains(UnconsumedRewardsKey))
        for (const StorageDictionary& stored : _storage.GetList<StorageDictionary>(UnconsumedRewardsKey))
            _unconsumedRewards.push_back(std::make_shared<TreasureChestRewards>(stored, *_services.configuration));

    // A chest refused at load (its tables lack a value its roll divides by) is not offered.
    for (const TreasureChestProperties* properties : _services.properties->OfferedTreasureChestProperties())
        _chests.push_back(std::make_unique<TreasureChest>(*properties, *_services.gameState));

    UpdatePaidOpenableChests();
    UpdateOpenableWoodenChest();
    // No wait is needed while the chest is openable, since opening it starts the next one.
    if (!CanOpenChest(TreasureChestType::Wooden)) StartWoodenChestWait();

    // Each subscription here has its counterpart in Release, under the same null check for the two
    // optional services.
    _services.gameState->BalanceChangedEvent += _balanceHandler;
    _services.gameState->LevelUpEvent += _levelUpHandler;
    if (_services.videoPlacement != nullptr) _services.videoPlacement->AvailabilityChangedEvent() += _availabilityHandler;
    _services.tutorialIntermediary->TutorialFinishedEvent += _tutorialHandler;
    if (_services.sessionManager != nullptr) _services.sessionManager->ReturnToGame += _returnHandler;
    AntiCheatDateTime::LastConfirmedTimestampUpdateEvent() += _clockHandler;

    // Contents whose popup never closed (the game ended first) are shown again, in the order they
    // were rolled: the first opens (at once, or as the popups open now close), and each later one
    // goes to the head of the queue, so they are requested last to second.
    if (!_unconsumedRewards.empty()) {
        ShowPopup(_unconsumedRewards.front());
        // With contents A, B and C, the requests go out as A, C, B. Since each later one goes to
        // the head of the queue, the player sees A, B, C.
        for (std::size_t i = _unconsumedRewards.size(); i-- > 1;) ShowPopup(_unconsumedRewards[i]);
    }
}

TreasureChestManager::~TreasureChestManager() { Release(); }

// Can be called ahead of the destructor, which calls it again; the flag makes that second call
// return before it touches a service.
void TreasureChestManager::Release() {
    if (_released) return;
    _released = true;
    // Dropping the only strong reference makes the weak copies held by pending video and payment
    // callbacks expire, so they return without using the manager.
    _alive.reset();
    // The wait routine holds a plain pointer to the manager, so it has to be stopped before the
    // manager is destroyed.
    StopWoodenChestWait();
    _services.gameState->BalanceChangedEvent -= _balanceHandler;
    _services.gameState->LevelUpEvent -= _levelUpHandler;
    if (_services.videoPlacement != nullptr) _services.videoPlacement->AvailabilityChangedEvent() -= _availabilityHandler;
    _services.tutorialIntermediary->TutorialFinishedEvent -= _tutorialHandler;
    if (_services.sessionManager != nullptr) _services.sessionManager->ReturnToGame -= _returnHandler;
    AntiCheatDateTime::LastConfirmedTimestampUpdateEvent() -= _clockHandler;
}

KorGameVersion TreasureChestManager::WoodenChestWithVideoGameVersion() { return KorGameVersion(1, 8, 0); }

// A chest collected at 10:00 refreshes at 18:00. Nothing is cached, so a new collect time counts
// from the next call.
DateTime TreasureChestManager::WoodenChestRefreshTime() const {
    return _lastWoodenChestCollectTime.AddHours(WoodenChestRefreshTimeHours);
}

TimeSpan TreasureChestManager::WoodenChestTimeRemaining() const {
    return WoodenChestRefreshTime() - AntiCheatDateTime::UtcNow();
}

// Zero counts as expired: with a refresh at 18:00 the chest is still closed at 17:59:59 and ready
// at 18:00:00 sharp.
bool TreasureChestManager::WoodenChestTimeExpired() const { return WoodenChestTimeRemaining() <= TimeSpan::Zero; }

// UpdateOpenableChest keeps a single entry for each kind, so the first match is the answer.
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

// Records the state of one kind and raises the event only when it differs from the recorded one,
// so frequent balance changes stay quiet. The first record of a kind raises it too, even when the
// state is false.
void TreasureChestManager::UpdateOpenableChest(TreasureChestType type, bool canOpen) {
    for (auto& [kind, value] : _openable) {
        if (kind != type) continue;
        if (value == canOpen) return;
        // Stored before the event is raised, so a listener that asks CanOpenChest sees the new
        // state.
        value = canOpen;
        ChestOpenableChangedEvent.Invoke();
        // Leaving right after the event also means the loop never goes on over a list that a
        // listener may have caused to grow.
        return;
    }
    _openable.emplace_back(type, canOpen);
    ChestOpenableChangedEvent.Invoke();
}

// The kinds are updated one after another, each with its own event, so a listener called for an
// earlier kind can still read the old state of a later one. A kind without a configured chest is
// recorded as not openable.
void TreasureChestManager::UpdatePaidOpenableChests() {
    for (const TreasureChestType type : PaidChestTypes) {
        const TreasureChest* chest = GetChest(type);
        UpdateOpenableChest(type, chest != nullptr && chest->CanAfford());
    }
}

void TreasureChestManager::UpdateOpenableWoodenChest() {
    // A save that needs no video passes at once. Otherwise the placement must exist and have a
    // video ready, so the chest can close again when the video goes away although its time has
    // passed.
    const bool videoOk = !_shouldWatchVideoToOpenWoodenChest ||
                         (_services.videoPlacement != nullptr && _services.videoPlacement->IsReady());
    UpdateOpenableChest(TreasureChestType::Wooden,
                        GetChest(TreasureChestType::Wooden) != nullptr && WoodenChestTimeExpired() && videoOk);
}

// Replaces any wait already running, so at most one is kept. The end is read from the collect time
// now, which is why callers that change that time must do so first.
void TreasureChestManager::StartWoodenChestWait() {
    StopWoodenChestWait();
    const DateTime end = WoodenChestRefreshTime();
    // Waits for the trusted-clock moment itself (not a span of play time), so a correction of the
    // trusted clock or time spent away moves the end with it.
    auto wait = [](TreasureChestManager* manager, DateTime until) -> engine::Routine {
        co_yield WaitUntilUTCDateTime(until);
        // The end of the wait opens nothing by itself; it runs the full check again, so a missing
        // video still keeps the chest closed.
        manager->UpdateOpenableWoodenChest();
    };
    // The manager and the moment are passed as arguments, not captured: a coroutine copies its
    // parameters into its own frame, while captures would live in the local lambda, which is gone
    // once this method returns.
    _woodenWait = _services.routineRunner->StartCoroutine(wait(this, end));
}

void TreasureChestManager::StopWoodenChestWait() {
    // A wait that already ended (at once, for a moment already passed) has nothing to stop.
    if (_woodenWait && _services.routineRunner->IsRunning(_woodenWait)) _services.routineRunner->StopCoroutine(_woodenWait);
    _woodenWait = {};
}

// Called when the level reaches 2 and when the community tutorial ends, since either can come
// last; whichever call finds all the conditions met gives the chest. A repeat before the first
// opening only writes the same date again, and after that opening the statistic stops it.
void TreasureChestManager::TryGiveFreeWoodenChest() {
    if (_services.gameStats->NumberOfWoodenChestsOpened() > 0) return;
    if (!_services.tutorialIntermediary->InitialTutorialFinished()) return;
    if (_services.gameState->Level() < 2) return;
    // The free chest is a gift, not a wait: it is dated so far back that a correction of the trusted
    // clock back (or a start whose clock stands earlier than this moment) cannot take it back. Read
    // as "now minus 8 hours" it would close again for as long as the clock stepped back, showing a
    // countdown of those seconds on a chest just given.
    _lastWoodenChestCollectTime = FreeWoodenChestCollectTime;
    _storage.Set(LastWoodenChestCollectTimeKey, _lastWoodenChestCollectTime);
    // A wait still running for the old moment is left alone; when it ends it merely repeats this
    // check.
    UpdateOpenableWoodenChest();
}

void TreasureChestManager::OpenWoodenChest() {
    ChestOpenIntentEvent.Invoke();
    if (!_shouldWatchVideoToOpenWoodenChest) {
        OpenWoodenChest(false);
        return;
    }
    if (_services.videoPlacement == nullptr) return;
    // The video can end after the manager is released, so the callback carries this weak reference
    // beside the plain pointer.
    std::weak_ptr<const bool> alive = _alive;
    _services.videoPlacement->ShowAd(
        [this, alive](bool success, bool) {
            // The reference is tested before any member is used. A video that did not succeed
            // leaves the collect time untouched, so the chest is not used up.
            if (alive.expired() || !success) return;
            OpenWoodenChest(true);
        },
        VideoSource::OpenWoodenChest);
}

// Does the opening itself, once a video, if one was needed, has been watched. The configuration is
// checked before anything changes, so the error path leaves the timer as it was.
void TreasureChestManager::OpenWoodenChest(bool watchedVideo) {
    const TreasureChestProperties* properties = GetTreasureChest(TreasureChestType::Wooden);
    if (properties == nullptr) {
        engine::Log::Error("No treasure chest of type 'Wooden' is configured.");
        return;
    }
    // Restarts the eight hours. It has to come before the re-check and the new wait below, which
    // both read this time.
    _lastWoodenChestCollectTime = AntiCheatDateTime::UtcNow();
    _storage.Set(LastWoodenChestCollectTimeKey, _lastWoodenChestCollectTime);
    auto rewards = GetChestRewards(*properties);
    // Listed before the popup is requested, because ConsumeRewards refuses a content that is not
    // in the list.
    _unconsumedRewards.push_back(rewards);
    ShowPopup(rewards);
    _services.gameStats->AddWoodenTreasureChestOpened(watchedVideo);
    // With the time just reset this closes the chest, and the wait started next will check it
    // again after eight hours.
    UpdateOpenableWoodenChest();
    StartWoodenChestWait();
}

// Rolls the content before paying but keeps it out of the unconsumed list until the payment
// succeeds, so a failed purchase simply drops it. The price and the kind are copied because the
// answer may come after this call has returned, when the chest reference may no longer hold.
void TreasureChestManager::BuyChestWithKeys(const TreasureChest& chest) {
    auto rewards = GetChestRewards(chest.Properties());
    const Currencies cost = chest.Properties().Cost();
    const TreasureChestType type = chest.ChestType();
    // The game state answers a payment it makes now at once; one it asks the more-cash-or-gold popup
    // to make up (a price in cash or gold) comes later, when the manager may be gone.
    std::weak_ptr<const bool> alive = _alive;
    // Shared with the callback, which may outlive this call. It makes a second answer count for
    // nothing, and it tells the check below whether an answer has already come.
    auto answered = std::make_shared<bool>(false);
    const bool paid = _services.gameState->SpendCurrencies(
        cost, CurrenciesSpentReason::TreasureChest,
        [this, alive, answered, rewards, type, cost](bool success, const Currencies&) {
            if (alive.expired() || *answered) return;
            *answered = true;
            if (success) OnChestBoughtWithKeys(rewards, type, cost);
        });
    // An answer that arrived during the call, even a refusal, suppresses this error.
    if (!paid && !*answered)
        engine::Log::Error("Trying to open a metallic chest while the player does not have enough keys.");
}

void TreasureChestManager::OnChestBoughtWithKeys(const std::shared_ptr<TreasureChestRewards>& rewards,
                                                 TreasureChestType type, const Currencies& cost) {
    // Announced only now: a purchase that failed opened nothing.
    ChestOpenIntentEvent.Invoke();
    _services.gameStats->AddTreasureChestPurchased(type, cost);
    _unconsumedRewards.push_back(rewards);
    ShowPopup(rewards);
}

// Contents are matched by pointer, not by value: two chests that rolled the same items are still
// separate entries, and each can be given once.
bool TreasureChestManager::ConsumeRewards(const std::shared_ptr<TreasureChestRewards>& rewards) {
    const auto found = std::find(_unconsumedRewards.begin(), _unconsumedRewards.end(), rewards);
    if (rewards == nullptr || found == _unconsumedRewards.end()) return false;
    // Forgotten first: whatever giving raises (level-ups, warehouse popups) finds it gone.
    _unconsumedRewards.erase(found);
    rewards->Reward().Give(*_services.gameState, *_services.craneManager, *_services.warehouse, WarehouseSource::Chest);
    return true;
}

// Puts the chest popup in front of popups of other kinds, but lets a chest popup that is already
// on top stay, so several contents are shown one after another.
void TreasureChestManager::ShowPopup(const std::shared_ptr<TreasureChestRewards>& rewards) {
    // Read before the request below, since afterwards the top popup could be the new one itself.
    const PopupRequestPtr top = _services.popupManager->TopPopup();
    const bool otherOpen = top != nullptr && dynamic_cast<const TreasureChestPopupRequest*>(top.get()) == nullptr;
    _services.popupManager->RequestPopup(std::make_shared<TreasureChestPopupRequest>(rewards));
    // Closed only after the request is in the queue, so the chest popup is already waiting when
    // the others go.
    if (otherOpen) _services.popupManager->CloseAllOpenPopups(false);
}

namespace {

using BuildingList = std::vector<const BuildingProperties*>;

bool IsLandmark(const BuildingProperties* building) {
    return dynamic_cast<const LandmarkBuildingProperties*>(building) != nullptr;
}

Decimal Trunc(const Decimal& value) { return Decimal::Truncate(value); }

// Adds to what is there instead of replacing it, since guaranteed currencies, the silver pass and
// the gold pass can all pay into one name: 100 guaranteed and a share worth 40 make 140.
void Add(Currencies& currencies, std::string_view name, const Decimal& amount) {
    currencies.SetValue(name, currencies.GetValue(name) + amount);
}

// Keeps the buildings whose price is at most `budget`, in order (the list stays filtered for the
// later steps of the roll).
void KeepAffordable(BuildingList& list, const Decimal& budget, const Decimal& (BuildingProperties::*price)() const) {
    // The member pointer picks the silver or the gold key price, so one helper serves both lists.
    // A price equal to the budget stays in.
    std::erase_if(list, [&](const BuildingProperties* building) { return (building->*price)() > budget; });
}

}  // namespace

void TreasureChestManager::Shuffle(std::vector<const BuildingProperties*>& list) {
    // From the last position down to the second, swap with a position drawn from the first up to it.
    for (std::size_t n = list.size(); n > 1; --n) {
        // The upper bound is exclusive, so k runs from 0 to n - 1 and an item may stay where it
        // is. A list of three takes two draws; an empty or single list takes none.
        const auto k = static_cast<std::size_t>(DrawRange(0, static_cast<int>(n)));
        std::swap(list[k], list[n - 1]);
    }
}

// Splits a budget among the currency kinds still to come. With budget 10 and a draw of 0.37 the
// share is 3.7, cut to 3. The last kind takes the whole rest without a draw, so nothing is left
// over by chance.
Decimal TreasureChestManager::Share(const Decimal& budget, int kinds) {
    if (kinds == 1) return budget;
    const float r = DrawValue();
    return Decimal(static_cast<std::int64_t>(static_cast<float>(budget.ToInt64()) * r));
}

// Turns the two key values of a chest into items. Guaranteed items come first and cost no budget;
// then the silver budget s and the gold budget g are spent in two similar passes: level-up,
// buildings, currencies and last XP, with crane and landmark in the gold pass only. Both passes
// share the candidate lists, the building count b and the reward itself, so what the first one
// does limits the second.
std::shared_ptr<TreasureChestRewards> TreasureChestManager::GetChestRewards(const TreasureChestProperties& chest) {
    const TreasureChestManagerProperties& values = *_services.properties;
    auto result = std::make_shared<TreasureChestRewards>(chest.ChestType());
    kor::Reward& reward = result->Reward();
    Currencies& currencies = reward.GetCurrencies();
    BuildingList& given = reward.Buildings();
    const Decimal one(1);

    // 1. The budget and the candidates.
    Decimal s = Trunc(chest.Value().GetValue("SilverKey"));
    // Both budgets stay whole numbers from here on, because each deduction is truncated too. That
    // is why a test for less than one means that a budget is spent.
    Decimal g = Trunc(chest.Value().GetValue("GoldKey"));
    BuildingList allLandmarks;
    BuildingList cashBuildings;
    BuildingList goldBuildings;
    for (const BuildingProperties* building : *_services.allBuildings) {
        if (IsLandmark(building)) {
            allLandmarks.push_back(building);
            continue;
        }
        // A building with both prices is a candidate in both lists, and one with neither is never
        // drawn. Landmarks are kept out of both.
        if (building->SilverKeysConstructionCost() > Decimal::Zero) cashBuildings.push_back(building);
        if (building->GoldKeysConstructionCost() > Decimal::Zero) goldBuildings.push_back(building);
    }
    BuildingList landmarks;
    for (const BuildingProperties* landmark : allLandmarks)
        if (_services.gameStats->NumberOf(landmark->BaseKey()) == 0 &&
            _services.warehouse->GetBuildingCount(landmark->BaseKey()) == 0)
            landmarks.push_back(landmark);
    // A player who has every landmark, built or in the warehouse, can get one again.
    if (landmarks.empty()) landmarks = allLandmarks;
    // The draws are made in a fixed order, so a supplied RandomSource gives a repeatable roll;
    // moving a shuffle or a chance test changes what the same draws produce.
    Shuffle(landmarks);
    Shuffle(cashBuildings);
    Shuffle(goldBuildings);

    // 2. Guaranteed currencies.
    currencies = currencies + chest.GuaranteedCurrencies();

    // 3. Guaranteed landmarks: unowned ones first, then from fresh shuffles of all of them. Each
    // refill gives at least one, so the loop ends; without any landmark it gives none.
    const std::int32_t guaranteedLandmarks = chest.GuaranteedLandmarks();
    std::int32_t taken = 0;
    // Takes from the front and erases, so no landmark repeats until the list is refilled. With
    // three guaranteed, two configured and one of them unowned, the first call takes one and the
    // refill supplies the other two.
    const auto takeLandmarks = [&] {
        while (taken < guaranteedLandmarks && !landmarks.empty()) {
            given.push_back(landmarks.front());
            landmarks.erase(landmarks.begin());
            ++taken;
        }
    };
    takeLandmarks();
    while (taken < guaranteedLandmarks) {
        if (allLandmarks.empty()) {
            engine::Log::Error("Treasure chest '" + chest.BaseKey() + "' guarantees " +
                               std::to_string(guaranteedLandmarks) +
                               " landmarks, but the configuration holds no landmark; it gives none.");
            break;
        }
        landmarks = allLandmarks;
        Shuffle(landmarks);
        takeLandmarks();
    }
    // Guaranteed buildings are not held back by the maximum, but they count towards it, so they
    // leave fewer places for the bought ones.
    std::int32_t b = taken;

    // 4, 5. Guaranteed gold and cash buildings, from the front of their lists.
    const auto takeGuaranteed = [&](BuildingList& list, std::int32_t count) {
        // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
        // number. A count of 3 with two candidates gives two.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), list.size());
        given.insert(given.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
        // Removed from the candidates, so the passes below cannot draw the same entry of this list
        // again.
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
        b += static_cast<std::int32_t>(n);
    };
    takeGuaranteed(goldBuildings, chest.GuaranteedGoldBuildings());
    takeGuaranteed(cashBuildings, chest.GuaranteedCashBuildings());

    const std::int32_t maxBuildings = chest.MaxBuildings();
    // How many gold keys one silver key is worth. It is used as a factor and as a divisor, hence
    // the tests that it is above zero.
    const Decimal& goldKeysPerSilverKey = values.SilverKeyValueGoldKeys();

    // A currency step: a share of the budget, converted; nothing below 1 and then no keys spent.
    std::int32_t k = chest.ContainsCurrenciesCount();
    // With s at 10, a share of 3 and a rate of 2.5, the amount is 7.5, cut to 7, and 7 keys
    // remain. With a share of 0 the amount is 0, so nothing is added and the budget stays whole
    // for the next kinds.
    const auto currencyStep = [&](Decimal& budget, std::string_view name, const auto& convert) {
        const Decimal share = Share(budget, k);
        const Decimal amount = convert(share);
        if (amount >= one) {
            Add(currencies, name, amount);
            budget -= share;
        }
        // Counted down even when nothing was added, so that the last kind is reached with k at 1
        // and takes all that remains.
        --k;
    };
    // The converter refers to the rate without copying it, so it should be used within the
    // statement that creates it, as the calls below do.
    const auto times = [](const Decimal& rate) { return [&rate](const Decimal& share) { return Trunc(share * rate); }; };

    // Silver keys (6 to 16).
    [&] {
        // The comparison is strict: a budget equal to the price buys no level-up. The chance comes
        // last, so a random number is drawn only when the other two tests pass.
        if (s > values.SilverKeyValueLevelUp() && CanReceiveXP(reward) && ChanceAddItem(chest.ChanceLevelUp())) {
            Add(currencies, Reward::LevelUpName, one);
            s -= Trunc(values.SilverKeyValueLevelUp());
        }
        // This and the later returns leave only the lambda; the XP step and the gold pass still
        // run.
        if (s < one) return;
        if (chest.ContainsBuildingsCash()) {
            KeepAffordable(cashBuildings, s, &BuildingProperties::SilverKeysConstructionCost);
            for (const BuildingProperties* building : cashBuildings) {
                if (b >= maxBuildings) break;
                // The filter above used the starting budget, which falls with each purchase. With
                // s at 10 and prices 6, 5 and 4, the first leaves 4, the second is skipped and the
                // third leaves 0.
                if (building->SilverKeysConstructionCost() > s) continue;
                given.push_back(building);
                s -= Trunc(building->SilverKeysConstructionCost());
                ++b;
            }
        }
        if (s < one) return;
        if (chest.ContainsBuildingsGold() && goldKeysPerSilverKey > Decimal::Zero) {
            // The silver budget is changed into whole gold keys to compare with the prices: 25
            // silver keys at a rate of 0.1 make 2.
            Decimal t = Trunc(s * goldKeysPerSilverKey);
            KeepAffordable(goldBuildings, t, &BuildingProperties::GoldKeysConstructionCost);
            for (const BuildingProperties* building : goldBuildings) {
                if (b >= maxBuildings) break;
                if (building->GoldKeysConstructionCost() <= t) {
                    given.push_back(building);
                    t -= Trunc(building->GoldKeysConstructionCost());
                    ++b;
                }
                // Brings the rest back into silver keys. If one of those 2 gold keys was spent, s
                // becomes 10. When the list is empty or the maximum is already reached, this line
                // is not run and s keeps its value.
                s = Trunc(t / goldKeysPerSilverKey);
            }
        }
        if (s < one) return;
        if (chest.ContainsGoldKeys()) {
            // Gold keys won here go to the player as currency; they do not enlarge the gold budget
            // g.
            currencyStep(s, "GoldKey", times(goldKeysPerSilverKey));
            if (s < one) return;
        }
        if (chest.ContainsSilverKeys()) {
            currencyStep(s, "SilverKey", [](const Decimal& share) { return share; });
            if (s < one) return;
        }
        if (chest.ContainsGold()) {
            currencyStep(s, "Gold", times(values.SilverKeyValueGold()));
            if (s < one) return;
        }
        if (chest.ContainsCash()) {
            currencyStep(s, "Cash", times(values.SilverKeyValueCash()));
            if (s < one) return;
        }
        if (chest.ContainsTokens()) currencyStep(s, "Token", times(values.SilverKeyValueTokens()));
    }();
    // XP stands last and takes the rest, so it is given only when one kind remains to be served.
    // If the budget is already 0 the amount is 0 and nothing is added.
    if (k == 1 && chest.ContainsXP() && CanReceiveXP(reward) && values.SilverKeyValueLevelUp() > Decimal::Zero) {
        // The rest buys a fraction of a level: with s at 5, a level-up value of 20 and 1000 XP for
        // the level, the result is 250.
        const Decimal xp =
            Trunc(s / values.SilverKeyValueLevelUp() * _services.gameState->GetXpForLevelsUp(one));
        if (xp >= one) Add(currencies, "XP", xp);
    }

    // Gold keys (17 to 28), with the kinds counted again.
    k = chest.ContainsCurrenciesCount();
    [&] {
        // A level-up from the silver pass is already in the reward and counts in CanReceiveXP, so
        // both passes together cannot go past the last level.
        if (g > values.GoldKeyValueLevelUp() && CanReceiveXP(reward) && ChanceAddItem(chest.ChanceLevelUp())) {
            Add(currencies, Reward::LevelUpName, one);
            g -= Trunc(values.GoldKeyValueLevelUp());
        }
        if (g > values.GoldKeyValueCrane() && ChanceAddItem(chest.ChanceCrane())) {
            Add(currencies, Reward::CraneName, one);
            g -= Trunc(values.GoldKeyValueCrane());
        }
        // The chance is drawn before looking for a landmark, so a successful draw can still give
        // nothing when none has a gold price within g.
        if (b < maxBuildings && g >= one && ChanceAddItem(chest.ChanceLandmark())) {
            // Goes through what the guaranteed step left, in shuffled order, and takes the first
            // affordable one; the break keeps it to a single landmark.
            for (const BuildingProperties* landmark : landmarks) {
                const Decimal& price = landmark->GoldKeysConstructionCost();
                if (price <= Decimal::Zero || price > g) continue;
                given.push_back(landmark);
                g -= Trunc(price);
                ++b;
                break;
            }
        }
        if (g < one) return;
        if (chest.ContainsBuildingsCash() && goldKeysPerSilverKey > Decimal::Zero) {
            Decimal t = Trunc(g / goldKeysPerSilverKey);
            // The list still carries any filtering done by the silver pass; this narrows it
            // further to the gold budget.
            KeepAffordable(cashBuildings, t, &BuildingProperties::SilverKeysConstructionCost);
            for (const BuildingProperties* building : cashBuildings) {
                if (b >= maxBuildings) break;
                if (building->SilverKeysConstructionCost() <= t) {
                    given.push_back(building);
                    t -= Trunc(building->SilverKeysConstructionCost());
                    ++b;
                }
                // With g at 2 and a rate of 0.1 there are 20 silver keys to spend; a building for
                // 12 leaves 8, worth 0.8 gold keys, so g becomes 0 and the pass ends below.
                g = Trunc(t * goldKeysPerSilverKey);
            }
        }
        if (g < one) return;
        if (chest.ContainsBuildingsGold()) {
            KeepAffordable(goldBuildings, g, &BuildingProperties::GoldKeysConstructionCost);
            for (const BuildingProperties* building : goldBuildings) {
                if (b >= maxBuildings) break;
                if (building->GoldKeysConstructionCost() > g) continue;
                given.push_back(building);
                g -= Trunc(building->GoldKeysConstructionCost());
                ++b;
            }
        }
        if (g < one) return;
        if (chest.ContainsGoldKeys()) {
            currencyStep(g, "GoldKey", [](const Decimal& share) { return share; });
            if (g < one) return;
        }
        if (chest.ContainsSilverKeys() && goldKeysPerSilverKey > Decimal::Zero) {
            currencyStep(g, "SilverKey", [&](const Decimal& share) { return Trunc(share / goldKeysPerSilverKey); });
            if (g < one) return;
        }
        if (chest.ContainsGold()) {
            currencyStep(g, "Gold", times(values.GoldKeyValueGold()));
            if (g < one) return;
        }
        if (chest.ContainsCash()) {
            currencyStep(g, "Cash", times(values.GoldKeyValueCash()));
            if (g < one) return;
        }
        if (chest.ContainsTokens()) currencyStep(g, "Token", times(values.GoldKeyValueTokens()));
    }();
    if (k == 1 && chest.ContainsXP() && CanReceiveXP(reward) && values.GoldKeyValueLevelUp() > Decimal::Zero) {
        const Decimal xp = Trunc(g / values.GoldKeyValueLevelUp() * _services.gameState->GetXpForLevelsUp(one) *
                                 _services.multipliers->GetMultiplier(MultiplierType::XP));
        if (xp >= one) Add(currencies, "XP", xp);
    }
    return result;
}

// The number is drawn before the chance is looked at, so a chance of 0 uses up a draw like any
// other. The zero test is needed because a draw can be exactly 0. At 0.25 a draw of 0.2 succeeds
// and 0.3 fails; at 1 every draw succeeds.
bool TreasureChestManager::ChanceAddItem(float chance) {
    const float r = DrawValue();
    if (detail::Approximately(chance, 0.0f)) return false;
    return r <= chance || detail::Approximately(r, chance);
}

// With a last level of 50, a player at 49 passes with an empty reward, but not once the reward
// holds a level-up, as 50 is not below 50.
bool TreasureChestManager::CanReceiveXP(const Reward& rewards) const {
    return Decimal(_services.gameState->Level()) + rewards.GetCurrencies().GetValue(Reward::LevelUpName) <
           Decimal(_services.gameState->MaxLevel());
}

std::vector<PlannedNotification> TreasureChestManager::GetNotifications() const {
    std::vector<PlannedNotification> notifications;
    const TimeSpan remaining = WoodenChestTimeRemaining();
    // A chest whose time has passed needs no reminder. Otherwise the delay is in whole seconds, so
    // 90.7 becomes 90.
    if (remaining > TimeSpan::Zero)
        notifications.push_back({static_cast<std::int64_t>(std::trunc(remaining.TotalSeconds())),
                                 std::string(NotificationKey), false, NotificationIdentifier});
    return notifications;
}

// Finds the chest by its store product name and takes the first match. False means that nothing
// was added to the unconsumed list and no popup was requested.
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
    // The cost is empty because no keys were spent on this chest.
    _services.gameStats->AddTreasureChestPurchased(chest->ChestType(), Currencies());
    return true;
}

// Tests category and product name without rolling or changing anything, so it can be asked freely.
bool TreasureChestManager::CanConsumeProduct(const QuenStoreProduct& product) const {
    if (product.Category() != StoreProductCategory::Chest && product.Category() != StoreProductCategory::ChestOTO)
        return false;
    for (const auto& chest : _chests)
        if (chest->Properties().IAPGameProductName() == product.GameProductName()) return true;
    return false;
}

// The collect time is also stored whenever it changes, but the unconsumed list is written only
// here, so contents rolled or given since the last call are not yet in the storage.
void TreasureChestManager::Serialize() {
    _storage.Set(LastWoodenChestCollectTimeKey, _lastWoodenChestCollectTime);
    _storage.Set(UnconsumedRewardsKey, _unconsumedRewards,
                 [](const std::shared_ptr<TreasureChestRewards>& rewards) { return rewards->Serialize(); });
}

// The amounts are not used: affordability is worked out afresh for each paid kind, and only a real
// change raises an event.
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

// Time may have passed while the player was away, so the state is checked first. If the chest is
// still closed, the wait is started anew from the current collect time.
void TreasureChestManager::OnReturnToGame() {
    UpdateOpenableWoodenChest();
    if (!CanOpenChest(TreasureChestType::Wooden)) StartWoodenChestWait();
}

// A confirmed clock can move the present either way, so an open chest may close again and a closed
// one may open; the steps for a return to the game cover both.
void TreasureChestManager::OnTrustedClockConfirmed(TimestampSource) { OnReturnToGame(); }

// Each member of the source falls back to the engine on its own, so whole numbers can be supplied
// while floats still come from the shared generator, or the reverse.
int TreasureChestManager::DrawRange(int min, int maxExclusive) {
    return _random.Range ? _random.Range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

float TreasureChestManager::DrawValue() { return _random.Value ? _random.Value() : engine::Random::Value(); }

}  // namespace kor
