#include "events/rewards/ServerGifts.h"

#include <memory>
#include <utility>
#include <vector>

#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {
using PulledHandler = IServerProperties::PullRequestCompletedEventHandler;
}

ServerGifts::ServerGifts(StorageDictionary storage, IServerProperties& webService, PopupManager& popupManager,
                         ITileConfiguration& configuration, const RewardProperties& limits)
    : _storage(std::move(storage)),
      _webService(&webService),
      _popupManager(&popupManager),
      _configuration(&configuration),
      _limits(&limits),
      _ownerId(_storage.Get<std::int64_t>(OwnerIdKey, -1)) {
    if (_storage.Contains(UndeliveredKey)) _undelivered = Reward(_storage.GetStorageDict(UndeliveredKey), configuration);
    _consumedGifts = LoadConsumedGifts(_ownerId);
    if (_storage.Contains(ConsumedGiftsKey)) {
        for (std::string& key : _storage.GetList<std::string>(ConsumedGiftsKey)) _consumedGifts.insert(std::move(key));
    }
    _webService->PullRequestCompletedEvent += PulledHandler::Bind(this, &ServerGifts::OnPullRequestCompleted);
    OnPullRequestCompleted(_webService->Properties());
    // The push-message gifts would be claimed here; that service never is available in this build.
    ReceiveUndeliveredGifts(true);
}

ServerGifts::~ServerGifts() { Release(); }

std::set<std::string> ServerGifts::LoadConsumedGifts(std::int64_t userId) const {
    std::set<std::string> keys;
    if (userId < 0 || !_storage.Contains(ConsumedGiftsByUserKey)) return keys;
    const StorageDictionary byUser = _storage.GetStorageDict(ConsumedGiftsByUserKey);
    const std::string id = std::to_string(userId);
    if (!byUser.Contains(id)) return keys;
    for (std::string& key : byUser.GetList<std::string>(id)) keys.insert(std::move(key));
    return keys;
}

void ServerGifts::OnPullRequestCompleted(const IServerProperties::PropertyMap& properties) {
    std::vector<std::pair<std::string, std::string>> gifts;
    for (const auto& [key, value] : properties) {
        if (key.starts_with(GiftPrefix)) gifts.emplace_back(key, value);
    }
    const std::int64_t userId = _webService->UserId();
    if (userId < 0 || userId != _ownerId) {
        // A new owner (or none): what the server holds now counts as seen, nothing is given. The
        // previous owner's keys stay stored under its id.
        StoreConsumedGifts();
        _ownerId = userId;
        _consumedGifts = LoadConsumedGifts(userId);
    } else {
        for (const auto& [key, value] : gifts) {
            if (!_consumedGifts.contains(key)) AddGift(Reward::ParseFromServer(value, *_configuration, *_limits));
        }
    }
    // Kept, never replaced: a key the server drops and sends again later is not given twice.
    for (const auto& [key, value] : gifts) _consumedGifts.insert(key);
    ReceiveUndeliveredGifts(true);
}

Reward ServerGifts::ParseReward(std::string_view text) const {
    return Reward::ParseFromServer(text, *_configuration, *_limits);
}

void ServerGifts::AddGift(const Reward& reward) { _undelivered = _undelivered + reward; }

void ServerGifts::AddGift(const Currencies& currencies) {
    _undelivered.SetCurrencies(_undelivered.GetCurrencies() + currencies);
}

void ServerGifts::ReceiveUndeliveredGifts(bool enqueue) {
    if (_undelivered.IsEmpty()) return;
    _pending = _pending + _undelivered;
    Reward shown = _undelivered;
    // The popup hands back the reward as given (cranes and levels turned into what they gave), so
    // the pending part is reduced by what was shown.
    ReceiveRewardPopupRequest::CollectAction onCollect(
        [this, shown](const Reward& /*given*/) { OnCollectedGift(shown); });
    _popupManager->RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(std::move(shown), enqueue, onCollect));
    _undelivered = Reward();
}

void ServerGifts::OnCollectedGift(const Reward& shown) { _pending = _pending - shown; }

void ServerGifts::Release() {
    if (_released) return;
    _released = true;
    _webService->PullRequestCompletedEvent -= PulledHandler::Bind(this, &ServerGifts::OnPullRequestCompleted);
}

void ServerGifts::Serialize() const {
    _storage.Set(OwnerIdKey, _ownerId);
    // A reward still shown in an open popup is stored as undelivered: it is shown again next time.
    _storage.Set(UndeliveredKey, _undelivered + _pending);
    StoreConsumedGifts();
    _storage.Remove(ConsumedGiftsKey);
}

void ServerGifts::StoreConsumedGifts() const {
    if (_ownerId < 0) return;
    const StorageDictionary byUser = _storage.GetStorageDict(ConsumedGiftsByUserKey);
    byUser.Set(std::to_string(_ownerId), std::vector<std::string>(_consumedGifts.begin(), _consumedGifts.end()));
}

}  // namespace kor
