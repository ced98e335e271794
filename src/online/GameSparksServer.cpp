/*
 * Builds the backend client on its platform adapter, pumps that adapter once a frame, and shuts
 * everything down a single time, by Release or at the latest by the destructor.
 */
#include "online/GameSparksServer.h"

#include <string>

namespace kor {

GameSparksServer::GameSparksServer(Settings& settings)
    : _routineRunner(std::make_unique<RoutineRunner>(std::string(RoutineRunnerName))),
      _platform(std::make_unique<KorGameSparksPlatform>()),
      _instance(std::make_unique<KorGameSparksInstance>()) {
    _instance->Initialize(*_platform);
    _authenticator = std::make_unique<GameSparksAuthenticator>(*_instance, settings);
    _routineRunner->StartCoroutine(UpdateRoutine());
}

GameSparksServer::~GameSparksServer() { Release(); }

engine::Routine GameSparksServer::UpdateRoutine() {
    for (;;) {
        _platform->UpdateFromMainThread();
        co_yield engine::NextFrame();
    }
}

void GameSparksServer::Release() {
    if (_released) return;
    // Set before the calls below, so that a shutdown handler calling Release again returns at
    // once.
    _released = true;
    RoutineRunner* runner = _routineRunner.get();
    // The runner ends in the client's callback, which keeps the pump going until then.
    _instance->Release([runner] { runner->Release(); });
    ShutdownEvent.Invoke();
}

}  // namespace kor
