// The friends manager against the backend server on loopback, on the harness's clock: one list
// request at a time, the 5-minute cache, the 1-minute block after a failure, the 2-hour suggestions,
// the reset on another sign-in; and two or three players befriending, gifting (a gift received once)
// and declining through the backend's replies and pushed messages; a record's score and level.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "online/friends/FriendsLoopback.h"
#include "online/auth/SecurityUtils.h"

namespace kor {
namespace {

class FriendsManagerLoopbackTest : public testing::FriendsLoopback {
protected:
    int ListRequests() { return _backend->RequestCount("FriendsGetFriendsList"); }
    const Friend* EntryOf(const std::string& player, const std::string& other) {
        const std::string code = FriendCodeOf(other);
        for (const auto& entry : P(player).friends->FriendsList().Friends())
            if (entry->FriendCode() == code) return entry.get();
        return nullptr;
    }
};

TEST_F(FriendsManagerLoopbackTest, TheListIsCachedForFiveMinutesAndBlockedForOneAfterAFailure) {
    // Signed in at construction: the list is asked for at once; asking again meanwhile sends nothing
    // and raises nothing.
    Player& a = StartPlayer("a");
    a.friends->GetFriendsList();
    EXPECT_TRUE(a.listEvents.empty());
    ASSERT_TRUE(PumpUntil([&a] { return !a.listEvents.empty(); }));
    Harness().Step(5, 0.0f);
    EXPECT_EQ(ListRequests(), 1);
    ASSERT_EQ(a.listEvents.size(), 1u);
    ASSERT_NE(a.listEvents[0], nullptr);
    EXPECT_TRUE(a.listEvents[0]->IsEmpty());
    EXPECT_EQ(a.giftEvents, 1);

    const struct Step {
        double advance;      // seconds the clock moves first
        bool injectFailure;  // the next list request fails
        int requests;        // list requests answered so far afterwards
        bool list;           // the event carries a list (none: the refresh failed)
    } steps[] = {
        {299, false, 1, true},   // within 5 minutes: the cache at once
        {2, false, 2, true},     // past them: a new request
        {301, true, 3, false},   // a failed refresh
        {59, false, 3, true},    // blocked for a minute: the old list
        {2, false, 4, true},     // then asked again
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advance);
        if (step.injectFailure) _backend->InjectErrors("FriendsGetFriendsList", {{"error", "timeout"}}, 1);
        Advance(step.advance);
        const std::size_t before = a.listEvents.size();
        a.friends->GetFriendsList();
        ASSERT_TRUE(PumpUntil([&] { return a.listEvents.size() > before; }));
        EXPECT_EQ(ListRequests(), step.requests);
        EXPECT_EQ(a.listEvents.back() != nullptr, step.list);
    }
}

TEST_F(FriendsManagerLoopbackTest, SuggestionsLastTwoHoursAndAnotherSignInEmptiesAndExpiresBothLists) {
    Player& a = StartPlayer("a");
    StartPlayer("b");
    StartPlayer("c");
    a.friends->GetFriendSuggestions();
    ASSERT_TRUE(PumpUntil([&a] { return !a.suggestionEvents.empty(); }));
    ASSERT_NE(a.suggestionEvents.back(), nullptr);
    EXPECT_EQ(a.suggestionEvents.back()->Count(), 2u);
    for (const auto& entry : a.suggestionEvents.back()->Friends()) EXPECT_EQ(entry->FriendStatus(), FriendStatusType::Suggested);
    Advance(2 * 3600 - 5);
    a.friends->GetFriendSuggestions();
    EXPECT_EQ(_backend->RequestCount("FriendsGetFriendSuggestions"), 1);
    Advance(10);
    a.friends->GetFriendSuggestions();
    ASSERT_TRUE(PumpUntil([this] { return _backend->RequestCount("FriendsGetFriendSuggestions") == 2; }));

    // A friend request fills the list; then the player signs in as another user: both lists empty at
    // once, and the next ask fetches although the cache had minutes left.
    BefriendPlayers("a", "b");
    ASSERT_EQ(a.friends->FriendsCount(), 1u);
    a.friends->GetFriendsList();
    ASSERT_TRUE(PumpUntil([&a] { return !a.listEvents.empty() && a.listEvents.back() != nullptr; }));
    const int requests = ListRequests();
    const int gifts = a.giftEvents;
    bool registered = false;
    a.server->Authenticator().RegisterUserName("Other", "other-user", SecurityUtils::ToHashedString("secret1"),
                                               [&registered](GameSparksAuthentication&) { registered = true; },
                                               [&registered](const GameSparksException&) { registered = true; });
    ASSERT_TRUE(PumpUntil([&registered] { return registered; }));
    EXPECT_EQ(a.friends->FriendsCount(), 0u);
    EXPECT_TRUE(a.friends->FriendSuggestions().IsEmpty());
    EXPECT_GT(a.giftEvents, gifts);
    a.friends->GetFriendsList();
    ASSERT_TRUE(PumpUntil([&] { return ListRequests() == requests + 1; }));
}

TEST_F(FriendsManagerLoopbackTest, PlayersBefriendGiftAndDeclineThroughRepliesAndMessages) {
    Player& a = StartPlayer("a");
    Player& b = StartPlayer("b");
    // A asks B: A's list gains B as sent; B's list gains A as a request through the pushed message.
    bool sent = false;
    a.friends->SendFriendRequest(FriendCodeOf("b"), "friend_request_sent_friendcode",
                                 [&sent](const FriendData& record) { sent = record.FriendStatus() == FriendStatusType::Sent; },
                                 [] {});
    ASSERT_TRUE(PumpUntil([&] { return sent && b.friends->HasFriendRequest(); }));
    ASSERT_NE(EntryOf("a", "b"), nullptr);
    EXPECT_EQ(EntryOf("a", "b")->FriendStatus(), FriendStatusType::Sent);
    EXPECT_FALSE(a.friends->HasFriendRequest());

    // B accepts by answering with a request: both sides accepted, A through the message.
    // B's reply and A's message come in either order.
    bool accepted = false;
    b.friends->SendFriendRequest(FriendCodeOf("a"), "friend_request_accepted",
                                 [&accepted](const FriendData&) { accepted = true; }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return accepted && EntryOf("a", "b")->FriendStatus() == FriendStatusType::Accepted; }));
    EXPECT_EQ(EntryOf("b", "a")->FriendStatus(), FriendStatusType::Accepted);
    EXPECT_FALSE(b.friends->HasFriendRequest());

    // B sends a gift: B's cooldown starts, A hears of the gift.
    Friend& aAtB = const_cast<Friend&>(*EntryOf("b", "a"));
    EXPECT_TRUE(aAtB.CanSendGift());
    bool given = false;
    const int aGifts = a.giftEvents;
    b.friends->SendGift(aAtB, [&given] { given = true; });
    ASSERT_TRUE(PumpUntil([&] { return given && a.friends->HasPendingGift(); }));
    EXPECT_FALSE(aAtB.CanSendGift());
    EXPECT_GT(aAtB.SendGiftCooldown().TotalMilliseconds(), 23 * 3600 * 1000.0);
    EXPECT_GT(a.giftEvents, aGifts);
    // A second gift within the cooldown is refused by the backend; the callback still runs.
    given = false;
    b.friends->SendGift(aAtB, [&given] { given = true; });
    ASSERT_TRUE(PumpUntil([&given] { return given; }));

    // A receives it once: 5 gold with the friend-gift reason, no gift waits any more.
    const Decimal gold = State().Balance().GetValue("Gold");
    Friend& bAtA = const_cast<Friend&>(*EntryOf("a", "b"));
    bool received = false;
    a.friends->ReceiveGift(bAtA, [&received] { received = true; });
    ASSERT_TRUE(PumpUntil([&received] { return received; }));
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold + Decimal(5));
    EXPECT_FALSE(a.friends->HasPendingGift());
    received = false;
    a.friends->ReceiveGift(bAtA, [&received] { received = true; });
    ASSERT_TRUE(PumpUntil([&received] { return received; }));
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold + Decimal(5));
    EXPECT_EQ(AnalyticsEvents("friend_gift_received").size(), 1u);

    // C asks A, A declines: gone from A's list at once, and from C's through the message.
    Player& c = StartPlayer("c");
    c.friends->SendFriendRequest(FriendCodeOf("a"), "friend_request_sent_friendcode", nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return EntryOf("a", "c") != nullptr && EntryOf("c", "a") != nullptr; }));
    std::vector<std::string> removedAtC;
    c.friends->FriendsList();
    const_cast<FriendList&>(c.friends->FriendsList()).FriendRemovedEvent.Add(
        [&removedAtC](const Friend& entry) { removedAtC.push_back(entry.FriendCode()); });
    bool declined = false;
    a.friends->DeclineFriendRequest(FriendCodeOf("c"), [&declined] { declined = true; });
    ASSERT_TRUE(PumpUntil([&] { return declined && !removedAtC.empty(); }));
    EXPECT_EQ(EntryOf("a", "c"), nullptr);
    EXPECT_EQ(removedAtC, std::vector<std::string>{FriendCodeOf("a")});
    EXPECT_EQ(a.friends->FriendsCount(), 1u);
}

// A record carries the other player's last leaderboard post: its score, and its level while the
// player has no cloud save to tell it; a player who never posted shows 0 and level 1.
TEST_F(FriendsManagerLoopbackTest, ARecordCarriesTheOtherPlayersPostedScoreAndLevel) {
    Player& a = StartPlayer("a");
    StartPlayer("b");
    httplib::Client control(_backend->Url());
    const httplib::Result posted = control.Post(
        "/_control/gs/score", R"({"displayName": "Harbourmaster", "score": 2400, "level": 12})", "application/json");
    ASSERT_TRUE(posted);
    ASSERT_EQ(posted->status, 200);
    const std::string scoredId = nlohmann::json::parse(posted->body).value("playerId", "");
    ASSERT_TRUE(_backend->SetFriendCode(scoredId, "H4RB0UR1"));

    struct Case {
        std::string code;
        std::int32_t score;
        std::int32_t level;
    };
    for (const Case& c : {Case{"H4RB0UR1", 2400, 12}, Case{FriendCodeOf("b"), 0, 1}}) {
        SCOPED_TRACE(c.code);
        std::optional<std::pair<std::int32_t, std::int32_t>> record;
        a.friends->SendFriendRequest(
            c.code, "friend_request_sent_friendcode",
            [&record](const FriendData& data) { record = std::make_pair(data.Score(), data.Level()); }, [] {});
        ASSERT_TRUE(PumpUntil([&record] { return record.has_value(); }));
        EXPECT_EQ(record->first, c.score);
        EXPECT_EQ(record->second, c.level);
    }
}

TEST_F(FriendsManagerLoopbackTest, AGiftMessageForAStrangerChangesNoEntryButAnnouncesGifts) {
    Player& a = StartPlayer("a");
    ASSERT_TRUE(PumpUntil([&a] { return !a.listEvents.empty(); }));
    const int gifts = a.giftEvents;
    const nlohmann::json record = {{"UserId", "U-stranger"}, {"DisplayName", "Stranger"}, {"FriendCode", "0000"},
                                   {"PlayerLevel", 3},        {"LeaderboardScore", 0},   {"Status", "Accepted"},
                                   {"CanVisit", false},       {"CanVisitWithUploadables", false},
                                   {"CanReceiveGift", true},  {"CanSendGift", true},     {"RemainingCooldown", 0.0}};
    ASSERT_TRUE(_backend->PushScriptMessage(a.Authentication().PlayerId(), "FriendGiftReceived", record));
    ASSERT_TRUE(PumpUntil([&] { return a.giftEvents > gifts; }));
    EXPECT_EQ(a.friends->FriendsCount(), 0u);
    EXPECT_FALSE(a.friends->HasPendingGift());
    // A message without a valid record is dropped.
    ASSERT_TRUE(_backend->PushScriptMessage(a.Authentication().PlayerId(), "FriendRequestReceived", {{"UserId", "x"}}));
    ASSERT_TRUE(_backend->PushScriptMessage(a.Authentication().PlayerId(), "FriendGiftReceived", record));
    ASSERT_TRUE(PumpUntil([&] { return a.giftEvents > gifts + 1; }));
    EXPECT_EQ(a.friends->FriendsCount(), 0u);
}

}  // namespace
}  // namespace kor
