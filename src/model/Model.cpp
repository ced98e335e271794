#include "model/Model.h"

#include "foundation/storage/StorageController.h"

namespace kor {

Model::Model(engine::HttpClient* httpClient, IPaymentOrders* paymentOrders, IRewardedVideoPlugin* videoPlugin)
    : _httpClient(httpClient),
      _device(std::make_unique<kor::Device>(StorageController::DeviceRoot())),
      _gameServer(std::make_unique<kor::GameServer>(StorageController::ForeverRoot(), *_device, httpClient,
                                                    paymentOrders, videoPlugin)) {}

Model::~Model() {
    Release();
    // The game goes before the services and the device it was built with.
    _game.reset();
}

kor::Game& Model::StartGame() {
    StopGame();
    _game = std::make_unique<kor::Game>(StorageController::GameRoot(), *_device, *_gameServer, _device->FirstVersion());
    AttachStorageHandlers();
    return *_game;
}

void Model::StopGame() {
    if (!_game) return;
    DetachStorageHandlers();
    _game->Release();
    _game.reset();
}

void Model::Release() {
    if (_released) return;
    _released = true;
    DetachStorageHandlers();
    _gameServer->Release();
    if (_game) _game->Release();
    _device->Release();
}

void Model::AttachStorageHandlers() {
    // Removing first keeps a single pair whatever happened before.
    DetachStorageHandlers();
    StorageController::SerializeEvent().Add(Callback<void()>::Bind(this, &Model::OnSerialize));
    StorageController::SerializedEvent().Add(Callback<void()>::Bind(this, &Model::OnSerialized));
}

void Model::DetachStorageHandlers() {
    StorageController::SerializeEvent().Remove(Callback<void()>::Bind(this, &Model::OnSerialize));
    StorageController::SerializedEvent().Remove(Callback<void()>::Bind(this, &Model::OnSerialized));
}

void Model::OnSerialize() {
    if (_serializeListener) _serializeListener();
    _gameServer->Serialize();
    _device->Serialize();
    if (_game) _game->Serialize();
}

void Model::OnSerialized() {
    // The written state goes to the cloud, when pushes are allowed, with the player's level.
    if (_game) _gameServer->GameSparksServer().CloudStorage().TryPush(_game->GameState().Level());
}

}  // namespace kor
