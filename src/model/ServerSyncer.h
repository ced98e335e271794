// Repeats the game's synchronisation with the server services while the game scene exists: 900 s
// (scaled) after a successful one, 60 s after a failed one. Each synchronisation's end
// (GameServer::ServerSyncEvent) schedules the next, so one chain runs; the first waits according to
// the result of the last synchronisation before the scene started.
#pragma once

#include "engine/core/Component.h"

namespace kor {

class Game;
class GameServer;

class ServerSyncer final : public engine::Component {
public:
    static constexpr float SuccessWaitTime = 900.0f;
    static constexpr float ErrorWaitTime = 60.0f;

    // Both are not owned; the model that owns them outlives the game scene.
    void Initialize(GameServer& gameServer, Game& game);

protected:
    void OnDestroy() override;

private:
    void OnServerSync(bool success);
    engine::Routine SyncRoutine(bool lastSuccess);

    GameServer* _gameServer = nullptr;
    Game* _game = nullptr;
};

}  // namespace kor
