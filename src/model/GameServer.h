// The server-side services of the model, which outlive a single game: the routine runner they work
// on, the remote configuration, the maker's web service, the backend integration, the in-app store
// cross promotion. Lives on the forever root of the save
// tree; built by the model after the device, written back when the model serialises.
#pragma once

#include <memory>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/OrderedStringDictionary.h"
#include "foundation/config/RemoteConfig.h"
#include "online/GameSparksServer.h"
#include "online/promo/CrossPromo.h"
#include "online/web/WebService.h"
#include "store/IAPStore.h"
#include "store/notifications/GameSparksPushNotifications.h"
#include "store/IPaymentOrders.h"
#include "store/ads/IRewardedVideoPlugin.h"

namespace kor {

class Device;
class Game;

using ServerSyncHandler = Callback<void(bool success)>;

class GameServer {
public:
    static constexpr std::string_view WebServiceStorageKey = "WebService";
    static constexpr std::string_view ServerRoutineRunnerName = "ServerRoutineRunner";
    // Every synchronisation of a running game gives the web service this long.
    static constexpr int SyncTimeoutSeconds = 5;

    // `storage` is the forever root. The device, the HTTP client, the payment orders (null: no
    // purchase is paid) and the publisher's ad plugin (null: no rewarded video plays) are not owned
    // and must outlive the server services.
    GameServer(StorageDictionary storage, Device& device, engine::HttpClient* httpClient,
               IPaymentOrders* paymentOrders = nullptr, IRewardedVideoPlugin* videoPlugin = nullptr);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    kor::RoutineRunner& ServerRoutineRunner() { return *_serverRoutineRunner; }
    // The maker's lists of its other games, on the server routine runner.
    kor::CrossPromo& CrossPromo() { return *_crossPromo; }
    kor::WebService& WebService() { return *_webService; }
    const kor::WebService& WebService() const { return *_webService; }
    // The backend service's components (sign-in and, later, the features that need it).
    kor::GameSparksServer& GameSparksServer() { return *_gameSparksServer; }
    // The products and the purchases not granted yet; its catalogue lives in the purchase root.
    kor::IAPStore& IAPStore() { return *_iapStore; }
    IPaymentOrders* PaymentOrders() const { return _paymentOrders; }
    // The publisher's ad plugin that the rewarded-video placements load their videos through.
    IRewardedVideoPlugin* RewardedVideoPlugin() const { return _videoPlugin; }

    // A fresh copy: the web service's overrides, then the remote configuration's (which win).
    OrderedStringDictionary OverriddenGameProperties() const;
    // The web service's result; with a messaging service available its remote configuration's too.
    bool LastSyncSuccess() const;

    // Synchronises the running game with the web service, then raises ServerSyncEvent.
    engine::Routine SyncWithServer(const Game& game);

    void Serialize() const;
    // Stops the routine runner; calling it again does nothing.
    void Release();

    Event<void(bool success)> ServerSyncEvent;

private:
    std::unique_ptr<kor::RoutineRunner> _serverRoutineRunner;
    const RemoteConfig* _remoteConfig;  // the messaging facade's; not owned
    std::unique_ptr<kor::CrossPromo> _crossPromo;
    // Before the web service, whose statistics form reads its authenticator.
    std::unique_ptr<kor::GameSparksServer> _gameSparksServer;
    // Tells the backend of every change of the notifications switch while signed in.
    std::unique_ptr<kor::GameSparksPushNotifications> _pushNotifications;
    std::unique_ptr<kor::WebService> _webService;
    IPaymentOrders* _paymentOrders;  // not owned; may be null
    IRewardedVideoPlugin* _videoPlugin;  // not owned; may be null
    std::unique_ptr<kor::IAPStore> _iapStore;
    bool _released = false;
};

}  // namespace kor
