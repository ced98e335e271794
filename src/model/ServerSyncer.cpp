/*
 * Runs a loop through the event: OnServerSync starts a coroutine that waits and then calls
 * SyncWithServer, whose closing event calls OnServerSync again.
 */
#include "model/ServerSyncer.h"

#include "model/Game.h"
#include "model/GameServer.h"

namespace kor {

void ServerSyncer::Initialize(GameServer& gameServer, Game& game) {
    _gameServer = &gameServer;
    _game = &game;
    _gameServer->ServerSyncEvent.Add(ServerSyncHandler::Bind(this, &ServerSyncer::OnServerSync));
    OnServerSync(_gameServer->LastSyncSuccess());
}

void ServerSyncer::OnDestroy() {
    if (_gameServer != nullptr) _gameServer->ServerSyncEvent.Remove(ServerSyncHandler::Bind(this, &ServerSyncer::OnServerSync));
    _gameServer = nullptr;
    _game = nullptr;
}

void ServerSyncer::OnServerSync(bool success) { StartCoroutine(SyncRoutine(success)); }

engine::Routine ServerSyncer::SyncRoutine(bool lastSuccess) {
    co_yield engine::WaitForSeconds(lastSuccess ? SuccessWaitTime : ErrorWaitTime);
    // OnDestroy clears both pointers, possibly during the long wait, so they are checked again
    // before use.
    if (_gameServer == nullptr || _game == nullptr) co_return;
    co_yield _gameServer->SyncWithServer(*_game);
}

}  // namespace kor
