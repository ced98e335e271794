// The gifts of the maker's web service: each pull of server properties may carry entries
// "gift.<id>" whose values are server reward texts. New ones become rewards, which collect with
// rewards other features hand in (a redeemed gift code, the newsletter's reward) and are shown in
// the reward popup, which gives them when it closes. A gift is given only under a user id seen at an
// earlier pull, and a gift key given (or seen) under a user id is never given again under that id,
// even when the server drops it from a pull and sends it later. A gift whose popup was open when the
// game ended is shown again at the next start.
//
// Built by the game's composition root on the game save's "ServerGifts"; the server properties,
// the popup manager and the configuration are not owned and outlive it (Release before they go).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "currency/Currencies.h"
#include "events/rewards/Reward.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class ITileConfiguration;
class PopupManager;
class RewardProperties;

class ServerGifts {
public:
    static constexpr std::string_view GiftPrefix = "gift.";
    static constexpr std::string_view OwnerIdKey = "OwnerId";
    static constexpr std::string_view UndeliveredKey = "Undelivered";
    // The gift keys of the last pull, as older saves kept them: read once, as the owner's keys.
    static constexpr std::string_view ConsumedGiftsKey = "ConsumedGifts";
    // User id (decimal text) -> every gift key ever given or seen under it.
    static constexpr std::string_view ConsumedGiftsByUserKey = "ConsumedGiftsByUser";

    ServerGifts(StorageDictionary storage, IServerProperties& webService, PopupManager& popupManager,
                ITileConfiguration& configuration, const RewardProperties& limits);
    ~ServerGifts();
    ServerGifts(const ServerGifts&) = delete;
    ServerGifts& operator=(const ServerGifts&) = delete;

    void AddGift(const Reward& reward);
    void AddGift(const Currencies& currencies);
    // A reward text from the web service, read with the game's buildings and reward limits.
    Reward ParseReward(std::string_view text) const;
    // Shows the undelivered reward, if any, in a reward popup (queued when `enqueue`, else at once).
    void ReceiveUndeliveredGifts(bool enqueue);
    // Stops listening to the web service; calling it again does nothing.
    void Release();
    void Serialize() const;

    std::int64_t OwnerId() const { return _ownerId; }
    const std::set<std::string>& ConsumedGifts() const { return _consumedGifts; }
    const Reward& UndeliveredReward() const { return _undelivered; }
    const Reward& PendingReward() const { return _pending; }

private:
    void OnPullRequestCompleted(const IServerProperties::PropertyMap& properties);
    void OnCollectedGift(const Reward& shown);
    std::set<std::string> LoadConsumedGifts(std::int64_t userId) const;
    void StoreConsumedGifts() const;

    StorageDictionary _storage;
    IServerProperties* _webService;        // not owned
    PopupManager* _popupManager;           // not owned
    ITileConfiguration* _configuration;    // not owned
    const RewardProperties* _limits;       // not owned
    std::int64_t _ownerId;
    std::set<std::string> _consumedGifts;  // the owner's
    Reward _undelivered;
    Reward _pending;
    bool _released = false;
};

}  // namespace kor
