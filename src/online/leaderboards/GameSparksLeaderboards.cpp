/*
 * Sends the leaderboard events and turns the replies to the reads into Leaderboard objects. Each
 * read builds its own request and passes it to SendRead, which checks and parses the reply through
 * ParseGetResponse and LeaderboardEntry::FromReply. A failed parse and a backend error both end in
 * the caller's error handler. PostScore sends its request directly, since its reply is not parsed.
 * The callbacks capture copies of what they need, not this object or the request.
 */
#include "online/leaderboards/GameSparksLeaderboards.h"

#include <utility>
#include <vector>

#include "online/leaderboards/GetCountryLeaderboardAroundUser.h"
#include "online/leaderboards/GetCountryLeaderboardTop.h"
#include "online/leaderboards/GetGlobalLeaderboardAroundUser.h"
#include "online/leaderboards/GetGlobalLeaderboardTop.h"
#include "online/leaderboards/PostLeaderboardScore.h"

namespace kor {

GameSparksLeaderboards::GameSparksLeaderboards(KorGameSparksInstance& instance, const GameSparksAuthenticator& authenticator)
    : _instance(&instance), _authenticator(&authenticator) {}

// The schema is built on the first call and shared by all later ones. It covers only the outer
// list; each row is checked against LeaderboardEntry::Schema.
const GameSparksJsonSchema& GameSparksLeaderboards::GetResponseSchema() {
    static const GameSparksJsonSchema schema = [] {
        GameSparksJsonSchema s;
        s.List<GSData>("items");
        return s;
    }();
    return schema;
}

Leaderboard GameSparksLeaderboards::ParseGetResponse(const GSData* scriptData, const GameSparksAuthenticator* authenticator,
                                                     ILikeCounts* likes) {
    // An empty string means the data passed. Any other text becomes the exception's message, and
    // the throw comes before scriptData is dereferenced below.
    const std::string invalid = GetResponseSchema().Validate(scriptData);
    if (!invalid.empty()) throw GameSparksException("ParseGetResponse", invalid, GSError::SchemaValidationError);
    std::vector<LeaderboardEntry> entries;
    for (const GSData* item : scriptData->GetGSDataList("items").value_or(std::vector<const GSData*>())) {
        // FromReply takes a reference, so a null row has to be caught here. It fails the whole
        // list instead of being skipped.
        if (item == nullptr)
            throw GameSparksException("LeaderboardEntry Constructor", "data is null", GSError::SchemaValidationError);
        // FromReply also records the row's likes, so this loop fills the like cache as it goes. If
        // the third row is bad, the likes of the first two are already recorded although no
        // leaderboard is returned.
        entries.push_back(LeaderboardEntry::FromReply(*item, authenticator, likes));
    }
    return Leaderboard(std::move(entries));
}

void GameSparksLeaderboards::SendRead(LogEventRequest& request, LikesSource likes, LeaderboardHandler onSuccess,
                                      ErrorHandler onError) {
    // Copied because the request is a local variable of the calling method and may be gone when an
    // error reply arrives.
    const std::string action = request.Key();
    request.Send(
        [authenticator = _authenticator, likes = std::move(likes), onSuccess, onError](const BackendResponse& reply) {
            // Parsed whole before anything is handed on: a bad row fails the read.
            std::optional<Leaderboard> leaderboard;
            try {
                // The like cache is looked up now, not when the request was sent, so a game that
                // ended in between can answer null. The rows are then parsed without recording
                // likes.
                leaderboard = ParseGetResponse(reply.ScriptData(), authenticator, likes ? likes() : nullptr);
            } catch (const GameSparksException& error) {
                if (onError) onError(error);
                return;
            }
            // Called outside the try block, so an exception thrown by the success handler is not
            // taken for a parse error and cannot trigger the error handler as well.
            if (onSuccess) onSuccess(std::move(*leaderboard));
        },
        [action, onError](const BackendResponse& reply) {
            if (onError) onError(GameSparksException(action, reply));
        });
}

void GameSparksLeaderboards::GetGlobalTop(const LikesSource& likes, std::int32_t maxEntries, LeaderboardHandler onSuccess,
                                          ErrorHandler onError) {
    // The request lives only until this method returns; SendRead takes its own copy of the likes
    // source for the later reply.
    GetGlobalLeaderboardTop request(*_instance, maxEntries);
    SendRead(request, likes, std::move(onSuccess), std::move(onError));
}

void GameSparksLeaderboards::GetGlobalAroundUser(const LikesSource& likes, std::int32_t padding, LeaderboardHandler onSuccess,
                                                 ErrorHandler onError) {
    GetGlobalLeaderboardAroundUser request(*_instance, padding);
    SendRead(request, likes, std::move(onSuccess), std::move(onError));
}

void GameSparksLeaderboards::GetCountryTop(const LikesSource& likes, std::int32_t maxEntries,
                                           const std::optional<std::string>& country, LeaderboardHandler onSuccess,
                                           ErrorHandler onError) {
    // An empty country is passed on as it is; no default country is filled in here.
    GetCountryLeaderboardTop request(*_instance, maxEntries, country);
    SendRead(request, likes, std::move(onSuccess), std::move(onError));
}

void GameSparksLeaderboards::GetCountryAroundUser(const LikesSource& likes, std::int32_t padding,
                                                  const std::optional<std::string>& country,
                                                  LeaderboardHandler onSuccess, ErrorHandler onError) {
    GetCountryLeaderboardAroundUser request(*_instance, padding, country);
    SendRead(request, likes, std::move(onSuccess), std::move(onError));
}

void GameSparksLeaderboards::PostScore(std::int32_t score, std::int32_t population, std::int32_t level,
                                       const std::optional<std::string>& country, PostedHandler onSuccess,
                                       ErrorHandler onError) {
    PostLeaderboardScore request(*_instance, score, population, level, country);
    request.Send(
        [onSuccess](const BackendResponse&) {
            if (onSuccess) onSuccess();
        },
        [onError](const BackendResponse& reply) {
            // The event key is a static constant, so the callback can name the failed event
            // without keeping the request.
            if (onError) onError(GameSparksException(PostLeaderboardScore::EventKey, reply));
        });
}

}  // namespace kor
