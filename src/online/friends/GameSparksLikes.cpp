/*
 * Sends the two like operations through one shared Send, which runs at most one of the caller's
 * callbacks per reply and hands a failure on as an exception object without logging it.
 */
#include "online/friends/GameSparksLikes.h"

#include "online/backend/GameSparksException.h"
#include "online/friends/IslandVisitingAddLike.h"
#include "online/friends/IslandVisitingRemoveLike.h"

namespace kor {

void GameSparksLikes::Send(LogEventRequest& request, std::string_view errorName, std::function<void()> onSuccess,
                           ErrorCallback onError) {
    std::weak_ptr<bool> alive = _alive;
    // Copied because the text behind the view may be gone when the reply comes; it tells in the
    // error which operation failed.
    const std::string name(errorName);
    request.Send(
        [alive, onSuccess](const BackendResponse&) {
            if (!alive.expired() && onSuccess) onSuccess();
        },
        [alive, name, onError](const BackendResponse& reply) {
            if (!alive.expired() && onError) onError(GameSparksException(name, reply));
        });
}

void GameSparksLikes::AddLike(const std::string& userId, std::function<void()> onSuccess, ErrorCallback onError) {
    IslandVisitingAddLike request(*_instance, userId);
    Send(request, "AddLike", std::move(onSuccess), std::move(onError));
}

void GameSparksLikes::RemoveLike(const std::string& userId, std::function<void()> onSuccess, ErrorCallback onError) {
    IslandVisitingRemoveLike request(*_instance, userId);
    Send(request, "RemoveLike", std::move(onSuccess), std::move(onError));
}

}  // namespace kor
