/*
 * Keeps the latest score post of each player and ranks the posts with a query when a list is asked
 * for, so no rank is stored. Handle bounds the request's numbers and turns each list event into a
 * range of ranks, which Ranked reads and fills with likes and visit facts from the caller. The
 * global and country lists share the same SQL and differ only in the country pointer passed along.
 * Equal scores are ordered by a sequence number that continues from the database at start.
 */
#include "devserver/backend/BackendLeaderboards.h"

#include <algorithm>
#include <vector>

namespace kor::devserver {
namespace {

using Json = nlohmann::json;

constexpr std::string_view Component = "backend-leaderboards";

// A player has one row, so a new post replaces the old one. country may be null for a player who
// sent none, and posted_seq breaks ties between equal scores.
const std::vector<std::string>& SchemaSteps() {
    static const std::vector<std::string> steps = {
        "CREATE TABLE backend_leaderboard_scores ("
        "  player_key INTEGER PRIMARY KEY REFERENCES backend_players (player_key),"
        "  score INTEGER NOT NULL,"
        "  population INTEGER NOT NULL,"
        "  level INTEGER NOT NULL,"
        "  country TEXT,"
        "  posted_seq INTEGER NOT NULL);",
    };
    return steps;
}

// The ranked rows of every player who is not a cheater, of one country when ?1 says so (?2: the
// country; IS matches a null country with null).
constexpr std::string_view RankedRows =
    "WITH ranked AS ("
    "  SELECT p.player_key, p.user_id, p.display_name, s.score, s.population, s.level,"
    "         ROW_NUMBER() OVER (ORDER BY s.score DESC, s.posted_seq ASC) - 1 AS rank"
    "  FROM backend_leaderboard_scores s JOIN backend_players p ON p.player_key = s.player_key"
    "  WHERE p.is_cheater = 0 AND (?1 = 0 OR s.country IS ?2)) ";

// The pointer has three meanings: null ranks everyone, a pointer to a value ranks that country,
// and a pointer to an empty optional ranks the players without a country. Parameter 1 tells the
// first case from the last, as both bind null to parameter 2. Callers number their own parameters
// from 3.
void BindCountry(SqliteStatement& statement, const std::optional<std::string>* country) {
    statement.Bind(1, std::int64_t{country != nullptr ? 1 : 0});
    if (country != nullptr && country->has_value())
        statement.Bind(2, **country);
    else
        statement.BindNull(2);
}

// An absent, null or non-string country becomes an empty optional, which a country list takes as
// the group without a country and not as the global list.
std::optional<std::string> CountryOf(const Json& request) {
    if (request.contains("Country") && request["Country"].is_string()) return request["Country"].get<std::string>();
    return std::nullopt;
}

// Only JSON integers count: 12.0 or "12" gives the fallback.
std::int64_t NumberOf(const Json& request, const char* key, std::int64_t fallback) {
    return request.contains(key) && request[key].is_number_integer() ? request[key].get<std::int64_t>() : fallback;
}

}  // namespace

// The sequence goes on from the highest stored number, so after a restart new posts still sort
// behind older ones of equal score. An empty table gives 0 and the first post gets 1.
BackendLeaderboards::BackendLeaderboards(SqliteDatabase& database) : _database(database) {
    _database.Migrate(Component, SchemaSteps());
    SqliteStatement last = _database.Prepare("SELECT COALESCE(MAX(posted_seq), 0) FROM backend_leaderboard_scores");
    if (last.Step()) _postSequence = last.Int(0);
}

// Call this before Handle, which does not report unknown events: its last line treats any name
// left over as the country list around the player.
bool BackendLeaderboards::Handles(std::string_view eventKey) {
    return eventKey == "PostLeaderboardScore" || eventKey == "GetGlobalLeaderboardTop" ||
           eventKey == "GetGlobalLeaderboardAroundUser" || eventKey == "GetCountryLeaderboardTop" ||
           eventKey == "GetCountryLeaderboardAroundUser";
}

// Answers the bare payload, an items list or an empty object for a post, without a reply envelope.
Json BackendLeaderboards::Handle(std::string_view eventKey, const Json& request, std::int64_t playerKey,
                                 const RowFacts& facts) {
    // Lists are bounded whatever the client asks for.
    const std::int64_t maxItems = std::clamp<std::int64_t>(NumberOf(request, "MaxItems", 100), 0, 1000);
    // Padding applies to each side, so the largest list around a player has 500 + 1 + 500 = 1001
    // rows.
    const std::int64_t padding = std::clamp<std::int64_t>(NumberOf(request, "Padding", 50), 0, 500);
    const std::optional<std::string> country = CountryOf(request);
    if (eventKey == "PostLeaderboardScore") {
        PostScore(playerKey, NumberOf(request, "Score", 0), NumberOf(request, "Population", 0),
                  NumberOf(request, "Level", 1), country);
        return Json::object();
    }
    if (eventKey == "GetGlobalLeaderboardTop") return Top(maxItems, nullptr, facts);
    if (eventKey == "GetGlobalLeaderboardAroundUser") return Around(playerKey, padding, nullptr, facts);
    if (eventKey == "GetCountryLeaderboardTop") return Top(maxItems, &country, facts);
    return Around(playerKey, padding, &country, facts);
}

void BackendLeaderboards::PostScore(std::int64_t playerKey, std::int64_t score, std::int64_t population,
                                    std::int64_t level, const std::optional<std::string>& country) {
    // In the update, the score compared in CASE is still the stored one. Posting 500 again keeps
    // the old sequence number and so the place among equals, while a change to 600 takes the new
    // number. A lower score replaces a higher one, as the last post counts and not the best.
    SqliteStatement upsert = _database.Prepare(
        "INSERT INTO backend_leaderboard_scores (player_key, score, population, level, country, posted_seq)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
        " ON CONFLICT (player_key) DO UPDATE SET score = ?2, population = ?3, level = ?4, country = ?5,"
        " posted_seq = CASE WHEN score = ?2 THEN posted_seq ELSE ?6 END");
    upsert.Bind(1, playerKey).Bind(2, score).Bind(3, population).Bind(4, level);
    if (country)
        upsert.Bind(5, *country);
    else
        upsert.BindNull(5);
    // The number is used up even when the row keeps its old one. The gaps do no harm, since only
    // the order is compared.
    upsert.Bind(6, ++_postSequence);
    upsert.Run();
}

// first and last are ranks from 0, both included. A range running past the end gives fewer rows,
// and one wholly beyond it gives an empty list.
Json BackendLeaderboards::Ranked(std::int64_t first, std::int64_t last, const std::optional<std::string>* country,
                                 const RowFacts& facts) {
    SqliteStatement rows = _database.Prepare(
        std::string(RankedRows) +
        "SELECT user_id, display_name, score, population, level, rank FROM ranked"
        " WHERE rank BETWEEN ?3 AND ?4 ORDER BY rank");
    BindCountry(rows, country);
    rows.Bind(3, first).Bind(4, last);
    Json items = Json::array();
    while (rows.Step()) {
        const std::string userId = rows.Text(0);
        items.push_back(Json{{"Score", rows.Int(2)},
                             {"UserId", userId},
                             {"Rank", rows.Int(5)},
                             {"DisplayName", rows.Text(1)},
                             {"Population", rows.Int(3)},
                             {"Level", rows.Int(4)},
                             {"Likes", facts.LikesOf ? facts.LikesOf(userId) : 0},
                             {"CanVisit", facts.Visitable && facts.Visitable(userId)},
                             {"CanVisitWithUploadables", false}});
    }
    return Json{{"items", std::move(items)}};
}

// Empty when the player has not posted, is marked a cheater, or posted under another country than
// the one asked for. The rank counts within the chosen list, so a player can be 40 globally and 0
// in their country.
std::optional<std::int64_t> BackendLeaderboards::RankOf(std::int64_t playerKey, const std::optional<std::string>* country) {
    SqliteStatement row = _database.Prepare(std::string(RankedRows) + "SELECT rank FROM ranked WHERE player_key = ?3");
    BindCountry(row, country);
    row.Bind(3, playerKey);
    if (!row.Step()) return std::nullopt;
    return row.Int(0);
}

Json BackendLeaderboards::Top(std::int64_t maxItems, const std::optional<std::string>* country, const RowFacts& facts) {
    if (maxItems <= 0) return Json{{"items", Json::array()}};
    // The range includes its end, so 10 items are the ranks 0 to 9.
    return Ranked(0, maxItems - 1, country, facts);
}

Json BackendLeaderboards::Around(std::int64_t playerKey, std::int64_t padding, const std::optional<std::string>* country,
                                 const RowFacts& facts) {
    const std::optional<std::int64_t> rank = RankOf(playerKey, country);
    // A player without a rank gets the top of the list, as many rows as a full window: padding 2
    // gives ranks 0 to 4.
    if (!rank) return Ranked(0, 2 * padding, country, facts);
    // With padding 2, rank 5 gives ranks 3 to 7. Rank 1 gives 0 to 3, since the window is cut at
    // the top and not shifted down.
    return Ranked(std::max<std::int64_t>(0, *rank - padding), *rank + padding, country, facts);
}

// The flag is on the player and the score row stays, so clearing it puts the player back with the
// old score and tie order.
bool BackendLeaderboards::SetCheater(std::string_view playerId, bool cheater) {
    SqliteStatement update = _database.Prepare("UPDATE backend_players SET is_cheater = ?1 WHERE player_id = ?2");
    update.Bind(1, std::int64_t{cheater ? 1 : 0}).Bind(2, playerId);
    update.Run();
    // Looks the player up separately, so the result says whether the id is known and not whether
    // the flag changed.
    SqliteStatement found = _database.Prepare("SELECT 1 FROM backend_players WHERE player_id = ?1");
    found.Bind(1, playerId);
    return found.Step();
}

// Reads the row directly, without the ranking filter, so a player marked as a cheater still has a
// post here.
std::optional<BackendLeaderboards::Post> BackendLeaderboards::PostOf(std::int64_t playerKey) {
    SqliteStatement row = _database.Prepare("SELECT score, level FROM backend_leaderboard_scores WHERE player_key = ?1");
    row.Bind(1, playerKey);
    if (!row.Step()) return std::nullopt;
    return Post{row.Int(0), row.Int(1)};
}

// Counts every stored row, including those of cheaters, so it can exceed the length of the global
// list.
int BackendLeaderboards::ScoreCount() {
    SqliteStatement count = _database.Prepare("SELECT COUNT(*) FROM backend_leaderboard_scores");
    return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

}  // namespace kor::devserver
