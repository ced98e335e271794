#include "model/GameServer.h"

#include "device/Device.h"
#include "store/FirebaseManager.h"

namespace kor {

GameServer::GameServer(StorageDictionary storage, Device& device, engine::HttpClient* httpClient,
                       IPaymentOrders* paymentOrders, IRewardedVideoPlugin* videoPlugin)
    : _serverRoutineRunner(std::make_unique<kor::RoutineRunner>(std::string(ServerRoutineRunnerName))),
      _remoteConfig(&FirebaseManager::RemoteConfig()),
      _webService(std::make_unique<kor::WebService>(storage.GetStorageDict(WebServiceStorageKey), device, httpClient)),
      _gameSparksServer(std::make_unique<kor::GameSparksServer>(device.Settings())),
      _paymentOrders(paymentOrders),
      _videoPlugin(videoPlugin),
      _iapStore(std::make_unique<kor::IAPStore>(
          *_serverRoutineRunner,
          [](const StorageDictionary& metadata) { return std::make_unique<QuenStoreProduct>(metadata); },
          paymentOrders)) {}

GameServer::~GameServer() { Release(); }

OrderedStringDictionary GameServer::OverriddenGameProperties() const {
    OrderedStringDictionary result;
    for (const auto& [key, value] : _webService->OverriddenGameProperties()) result.Set(key, value);
    _remoteConfig->OverriddenGameProperties().ForEach(
        [&result](const OrderedStringDictionary::Entry& entry) { result.Set(entry.Key, entry.Value); });
    return result;
}

bool GameServer::LastSyncSuccess() const {
    if (!_webService->LastSyncSuccess()) return false;
    if (FirebaseManager::IsAvailable()) return _remoteConfig->LastSyncSuccess();
    return true;
}

engine::Routine GameServer::SyncWithServer(const Game& game) {
    co_yield _webService->SyncWithServerExtended(game, SyncTimeoutSeconds);
    ServerSyncEvent.Invoke(LastSyncSuccess());
}

void GameServer::Serialize() const { _webService->Serialize(); }

void GameServer::Release() {
    if (_released) return;
    _released = true;
    _serverRoutineRunner->Release();
    _gameSparksServer->Release();
}

}  // namespace kor
