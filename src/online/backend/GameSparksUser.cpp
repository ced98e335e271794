#include "online/backend/GameSparksUser.h"

#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/RequestUnlinkAccount.h"

namespace kor {

void GameSparksUser::UnlinkPlayer(std::function<void()> onSuccess, ErrorHandler onError) {
    RequestUnlinkAccount request(*_instance);
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [this, alive, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            const GSData* script = reply.ScriptData();
            try {
                _authenticator->CurrentAuthentication().UpdateUserData(script ? script->GetGSData("UserData") : nullptr);
            } catch (const GameSparksException& error) {
                if (onError) onError(error);
                return;
            }
            PlayerUnlinkedEvent.Invoke();
            if (onSuccess) onSuccess();
        },
        [onError](const BackendResponse& reply) {
            if (onError) onError(GameSparksException("UnlinkPlayer", reply));
        });
}

}  // namespace kor
