// The backend calls of the leaderboards: the four reads (global and country, top and around the
// player), whose replies become a Leaderboard ordered by rank and record each row's likes, and the
// score post. Built by the backend server with its instance and authenticator. Replies arrive on the
// main thread; exactly one of the two callbacks runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "online/backend/BackendResponse.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksJsonSchema.h"
#include "online/backend/LogEventRequest.h"
#include "online/leaderboards/Leaderboard.h"

namespace kor {

class GameSparksAuthenticator;
class ILikeCounts;
class KorGameSparksInstance;

class GameSparksLeaderboards {
public:
    using LeaderboardHandler = std::function<void(Leaderboard leaderboard)>;
    using ErrorHandler = std::function<void(const GameSparksException& error)>;
    using PostedHandler = std::function<void()>;
    // Asked when a reply arrives for the like-count cache to record the rows' likes in; may be empty
    // or answer none (the game that asked has ended since).
    using LikesSource = std::function<ILikeCounts*()>;

    // Neither is owned; both outlive this object.
    GameSparksLeaderboards(KorGameSparksInstance& instance, const GameSparksAuthenticator& authenticator);

    // `likes` gives the cache that records each row's likes.
    void GetGlobalTop(const LikesSource& likes, std::int32_t maxEntries, LeaderboardHandler onSuccess, ErrorHandler onError);
    void GetGlobalAroundUser(const LikesSource& likes, std::int32_t padding, LeaderboardHandler onSuccess, ErrorHandler onError);
    void GetCountryTop(const LikesSource& likes, std::int32_t maxEntries, const std::optional<std::string>& country,
                       LeaderboardHandler onSuccess, ErrorHandler onError);
    void GetCountryAroundUser(const LikesSource& likes, std::int32_t padding, const std::optional<std::string>& country,
                              LeaderboardHandler onSuccess, ErrorHandler onError);
    // The success handler may be empty; the reply is not read.
    void PostScore(std::int32_t score, std::int32_t population, std::int32_t level,
                   const std::optional<std::string>& country, PostedHandler onSuccess, ErrorHandler onError);

    // A read's script data: "items", a list of rows (a schema-validation error for "ParseGetResponse"
    // otherwise, or for "LeaderboardEntry Constructor" from a row).
    static Leaderboard ParseGetResponse(const GSData* scriptData, const GameSparksAuthenticator* authenticator,
                                        ILikeCounts* likes);
    static const GameSparksJsonSchema& GetResponseSchema();

private:
    void SendRead(LogEventRequest& request, LikesSource likes, LeaderboardHandler onSuccess, ErrorHandler onError);

    KorGameSparksInstance* _instance;                // not owned
    const GameSparksAuthenticator* _authenticator;  // not owned
};

}  // namespace kor
