// The top of the object model: the device-scoped state (Device), the server-side services
// (GameServer) and at most one running Game. Built while the welcome scene loads and used until it is
// released (quit, logout, a restart after a long stay in the background). It serialises the three
// into the save tree on every save, but only while a game runs: its storage handlers are attached by
// StartGame.
#pragma once

#include <memory>

#include "engine/net/HttpClient.h"
#include "foundation/messaging/Callback.h"
#include "device/Device.h"
#include "model/Game.h"
#include "model/GameServer.h"

namespace kor {

class Model {
public:
    // Builds the device on the device root, then the server services on the forever root. The client
    // is not owned and must outlive the model.
    // The payment orders (not owned; null: no purchase is paid) go to the server services' store,
    // the publisher's ad plugin (not owned; may be null) to the server services.
    explicit Model(engine::HttpClient* httpClient, IPaymentOrders* paymentOrders = nullptr,
                   IRewardedVideoPlugin* videoPlugin = nullptr);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    kor::Device& Device() const { return *_device; }
    kor::GameServer& GameServer() const { return *_gameServer; }
    // The running game, or null.
    kor::Game* Game() const { return _game.get(); }
    engine::HttpClient* HttpClient() const { return _httpClient; }

    // Stops a running game, builds a new one on the current game root and attaches the storage
    // handlers (one pair, however often it is called).
    kor::Game& StartGame();
    // Detaches the storage handlers and releases and drops the game; nothing without one.
    void StopGame();
    // Detaches the storage handlers, then releases the server services, the game and the device. The
    // game stays readable. Only the first call does anything.
    void Release();
    bool IsReleased() const { return _released; }
    // Told at every save of the model, before its parts write themselves (the composition root
    // connects the publisher's mark that the local save is newer than the server's). Empty: none.
    void SetSerializeListener(Callback<void()> listener) { _serializeListener = std::move(listener); }

private:
    void AttachStorageHandlers();
    void DetachStorageHandlers();
    void OnSerialize();
    void OnSerialized();

    engine::HttpClient* _httpClient;  // not owned
    std::unique_ptr<kor::Device> _device;
    std::unique_ptr<kor::GameServer> _gameServer;
    std::unique_ptr<kor::Game> _game;
    bool _released = false;
    Callback<void()> _serializeListener;
};

}  // namespace kor
