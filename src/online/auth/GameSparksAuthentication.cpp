/*
 * Ties a signed-in player's data to the client's live session. SetPlayer stores the ids after a
 * sign-in, and IsAuthenticated compares them with the session at each call, so it is false until a
 * non-empty player id is stored.
 */
#include "online/auth/GameSparksAuthentication.h"

#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/KorGameSparksPlatform.h"

namespace kor {

GameSparksAuthentication::GameSparksAuthentication(const Settings* settings, KorGameSparksInstance* instance,
                                                   const KorGameSparksPlatform* platform, std::string displayName)
    : _settings(settings), _instance(instance), _platform(platform), _displayName(std::move(displayName)) {}

bool GameSparksAuthentication::IsAuthenticated() const {
    // The null checks must stay first, since both pointers may be none. With "a" stored and the
    // platform now reporting "b", the result is false even though the client has a session.
    return _instance != nullptr && _platform != nullptr && _instance->IsAuthenticated() && !_playerId.empty() &&
           _platform->UserId() == _playerId;
}

std::string GameSparksAuthentication::ToString() const {
    return std::string(ClassName()) + ": " + (IsAuthenticated() ? "True" : "False") + ". ID: " + _playerId;
}

void GameSparksAuthentication::SetPlayer(std::string playerId, std::string userId, std::string displayName, bool isCheater) {
    _playerId = std::move(playerId);
    _userId = std::move(userId);
    _displayName = std::move(displayName);
    _isCheater = isCheater;
}

}  // namespace kor
