#include "model/GameServer.h"

#include "device/Device.h"
#include "engine/platform/Settings.h"
#include "online/backend/HttpBackendClient.h"
#include "online/backend/PushMessageToken.h"
#include "model/Game.h"
#include "store/FirebaseManager.h"

namespace kor {
namespace {

// The backend server: signed out and without a connection unless the setting Backend.SignIn asks
// for the sign-in, which then talks to the backend at Backend.Host and signs in by itself.
std::unique_ptr<GameSparksServer> MakeGameSparksServer(Settings& settings, engine::HttpClient* httpClient) {
    PushMessageToken::SetSource([] { return FirebaseManager::MessageToken().value_or(std::string()); });
    GameSparksServer::Options options;
    options.HttpClient = httpClient;
    if (engine::Settings::GetBool(GameSparksServer::SignInSetting, false)) {
        HttpBackendClientOptions client;
        client.Host = engine::Settings::GetString(HttpBackendClient::HostSetting);
        options.Client = std::make_unique<HttpBackendClient>(std::move(client));
        options.SignIn = true;
        // No Google Play sign-in on this platform: social sign-in is the user-name account of the
        // login and register popups.
        options.SocialType = AuthenticationType::Username;
        // The build asks the player nowhere for the sign-in permission, so switching the sign-in on
        // stands for it: the game signs in by device at start (or with social sign-in, when the
        // player allowed that).
        settings.ToggleAuthenticationAllowed(true);
    }
    return std::make_unique<GameSparksServer>(settings, std::move(options));
}

}  // namespace

GameServer::GameServer(StorageDictionary storage, Device& device, engine::HttpClient* httpClient,
                       IPaymentOrders* paymentOrders, IRewardedVideoPlugin* videoPlugin)
    : _serverRoutineRunner(std::make_unique<kor::RoutineRunner>(std::string(ServerRoutineRunnerName))),
      _remoteConfig(&FirebaseManager::RemoteConfig()),
      _crossPromo(std::make_unique<kor::CrossPromo>(*_serverRoutineRunner, httpClient)),
      _gameSparksServer(MakeGameSparksServer(device.Settings(), httpClient)),
      _pushNotifications(std::make_unique<kor::GameSparksPushNotifications>(
          _gameSparksServer->GameSparksInstance(), _gameSparksServer->Authenticator(), device.Settings())),
      _webService(std::make_unique<kor::WebService>(storage.GetStorageDict(WebServiceStorageKey), device, httpClient,
                                                    &_gameSparksServer->Authenticator())),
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
    co_yield _webService->SyncWithServerExtended(game.GameState(), game.GameStats(), game.IslandsManager(),
                                                 SyncTimeoutSeconds);
    ServerSyncEvent.Invoke(LastSyncSuccess());
}

void GameServer::Serialize() const {
    _webService->Serialize();
    _gameSparksServer->Serialize();
}

void GameServer::Release() {
    if (_released) return;
    _released = true;
    _serverRoutineRunner->Release();
    _gameSparksServer->Release();
}

}  // namespace kor
