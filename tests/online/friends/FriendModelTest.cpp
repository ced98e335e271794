// The friend model: the record's schema as a table (a missing key or a wrong type rejects it, a status
// text in other letter case is Unknown, the two visit flags), list replies failing as a whole, the
// sort by status and then by the culture's order of names, updates in place and appended, and the
// stored entry's defaults and gift cooldown on the trusted clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/time/ClockTestSupport.h"
#include "online/GSData.h"
#include "online/backend/GameSparksException.h"
#include "online/friends/FriendList.h"
#include "online/friends/GameSparksFriends.h"

namespace kor {
namespace {

// A record as the backend sends one; `omit` names a key left out.
GSData Record(const std::string& name, const std::string& status, const std::string& code = "",
              std::string_view omit = "") {
    GSData data;
    const auto text = [&](std::string_view key, const std::string& value) {
        if (key != omit) data.AddString(key, value);
    };
    const auto flag = [&](std::string_view key, bool value) {
        if (key != omit) data.AddBoolean(key, value);
    };
    text("UserId", "U-" + name);
    text("DisplayName", name);
    text("FriendCode", code.empty() ? "code-" + name : code);
    if (omit != "PlayerLevel") data.AddNumber("PlayerLevel", std::int64_t{7});
    if (omit != "LeaderboardScore") data.AddNumber("LeaderboardScore", std::int64_t{120});
    text("Status", status);
    flag("CanVisit", false);
    flag("CanVisitWithUploadables", false);
    flag("CanReceiveGift", false);
    flag("CanSendGift", true);
    if (omit != "RemainingCooldown") data.AddNumber("RemainingCooldown", 0.0);
    return data;
}

std::vector<std::string> Names(const FriendList& list) {
    std::vector<std::string> names;
    for (const auto& entry : list.Friends()) names.push_back(entry->DisplayName());
    return names;
}

class FriendModelTest : public testing::OfflineClockTest {};

TEST_F(FriendModelTest, TheRecordSchemaRejectsWhatDoesNotFitAndReadsTheRest) {
    const struct Case {
        const char* name;
        const char* omit;
        std::function<void(GSData&)> change;
        bool valid;
        FriendStatusType status;
        bool canVisit;
    } cases[] = {
        {"as sent", "", [](GSData&) {}, true, FriendStatusType::Accepted, false},
        {"no CanSendGift", "CanSendGift", [](GSData&) {}, false, {}, false},
        {"no RemainingCooldown", "RemainingCooldown", [](GSData&) {}, false, {}, false},
        {"no UserId", "UserId", [](GSData&) {}, false, {}, false},
        {"level as text", "", [](GSData& d) { d.AddString("PlayerLevel", "7"); }, false, {}, false},
        {"status in lower case", "", [](GSData& d) { d.AddString("Status", "accepted"); }, true, FriendStatusType::Unknown, false},
        {"status in upper case", "", [](GSData& d) { d.AddString("Status", "RECEIVED"); }, true, FriendStatusType::Unknown, false},
        {"suggested", "", [](GSData& d) { d.AddString("Status", "Suggested"); }, true, FriendStatusType::Suggested, false},
        {"visit with uploadables only", "", [](GSData& d) { d.AddBoolean("CanVisitWithUploadables", true); }, true,
         FriendStatusType::Accepted, true},
        {"visit", "", [](GSData& d) { d.AddBoolean("CanVisit", true); }, true, FriendStatusType::Accepted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSData data = Record("anna", "Accepted", "", c.omit);
        c.change(data);
        if (!c.valid) {
            try {
                FriendData record(&data);
                ADD_FAILURE() << "accepted " << record.ToString();
            } catch (const GameSparksException& error) {
                EXPECT_EQ(error.Error(), GSError::SchemaValidationError);
                EXPECT_NE(std::string(error.what()).find("FriendData Constructor"), std::string::npos);
            }
            continue;
        }
        const FriendData record(&data);
        EXPECT_EQ(record.FriendStatus(), c.status);
        EXPECT_EQ(record.CanVisit(), c.canVisit);
        EXPECT_EQ(record.Level(), 7);
        EXPECT_EQ(record.Score(), 120);
    }
    EXPECT_THROW(FriendData(nullptr), GameSparksException);
}

TEST_F(FriendModelTest, AListWithOneBadRecordFailsAsAWholeAndAnEmptyListIsAList) {
    GSData bad = Record("carl", "Accepted", "", "CanSendGift");
    GSData script;
    script.AddObjectList("FriendsList", {Record("anna", "Accepted"), Record("bert", "Sent"), bad});
    EXPECT_THROW(GameSparksFriends::ReadList(&script, "FriendsList", "GetFriendsList"), GameSparksException);
    GSData missing;
    EXPECT_THROW(GameSparksFriends::ReadList(&missing, "FriendsList", "GetFriendsList"), GameSparksException);
    GSData empty;
    empty.AddObjectList("FriendsList", {});
    const std::unique_ptr<FriendList> list = GameSparksFriends::ReadList(&empty, "FriendsList", "GetFriendsList");
    EXPECT_TRUE(list->IsEmpty());
}

TEST_F(FriendModelTest, ListsSortByStatusThenByTheCulturesOrderOfNames) {
    std::vector<FriendData> records;
    for (const auto& [name, status] : std::vector<std::pair<std::string, std::string>>{
             {"Zoe", "Suggested"}, {"Bert", "Accepted"}, {"anna", "Accepted"}, {"Émile", "Accepted"},
             {"Yann", "Received"}, {"Xavier", "sent"}, {"Carl", "Sent"}, {"Dora", "Declined"}}) {
        const GSData data = Record(name, status);
        records.emplace_back(&data);
    }
    const FriendList list(records);
    // Unknown (the status in lower case) first; by character codes "Bert" and "Émile" would not sit
    // around "anna" like this.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Xavier", "Yann", "anna", "Bert", "Émile", "Carl", "Dora", "Zoe"}));
}

TEST_F(FriendModelTest, AnUpdateChangesItsEntryInPlaceAndANewEntryIsAppendedAndSorted) {
    const GSData a = Record("anna", "Accepted"), b = Record("bert", "Accepted"), s = Record("sam", "Sent");
    FriendList list(std::vector<FriendData>{FriendData(&a), FriendData(&b), FriendData(&s)});
    int changed = 0;
    list.Friends()[0]->DataChangedEvent.Add([&changed] { ++changed; });
    // Anna's request status would sort her last; in place she keeps her row.
    const GSData update = Record("Anna Maria", "Suggested", "code-anna");
    list.UpdateFriendEntry(FriendData(&update), true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Anna Maria", "bert", "sam"}));
    EXPECT_EQ(changed, 1);
    // Not held, not added: nothing changes.
    const GSData newcomer = Record("abel", "Received");
    list.UpdateFriendEntry(FriendData(&newcomer), false);
    EXPECT_EQ(list.Count(), 3u);
    // Added: appended, then the list sorts (a request received comes first).
    list.UpdateFriendEntry(FriendData(&newcomer), true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"abel", "bert", "sam", "Anna Maria"}));
    // Removal announces the entry; an unknown code does nothing.
    std::vector<std::string> removed;
    list.FriendRemovedEvent.Add([&removed](const Friend& entry) { removed.push_back(entry.DisplayName()); });
    list.RemoveFriendEntry("code-bert");
    list.RemoveFriendEntry("code-nobody");
    EXPECT_EQ(removed, std::vector<std::string>{"bert"});
    EXPECT_TRUE(list.HasFriend("U-sam"));
    EXPECT_FALSE(list.HasFriend("U-bert"));
}

TEST_F(FriendModelTest, AStoredEntryKeepsItsCooldownAndForgetsItsWaitingGift) {
    GSData data = Record("anna", "Accepted");
    data.AddBoolean("CanReceiveGift", true).AddNumber("RemainingCooldown", 90000.0);
    const Friend sent{FriendData(&data)};
    EXPECT_TRUE(sent.CanReceiveGift());
    EXPECT_FALSE(sent.CanSendGift());
    const Friend loaded(sent.Serialize());
    EXPECT_FALSE(loaded.CanReceiveGift());
    EXPECT_FALSE(loaded.CanSendGift());
    EXPECT_EQ(loaded.FriendStatus(), FriendStatusType::Accepted);
    EXPECT_EQ(loaded.FriendCode(), "code-anna");
    // After the 90 seconds the cooldown is past: negative, and a gift can go.
    Harness().Step(1, 91.0f);
    EXPECT_LT(loaded.SendGiftCooldown().TotalMilliseconds(), 0);
    EXPECT_TRUE(loaded.CanSendGift());
    // Nothing stored: no cooldown, unknown status.
    const Friend empty{StorageDictionary()};
    EXPECT_TRUE(empty.CanSendGift());
    EXPECT_EQ(empty.FriendStatus(), FriendStatusType::Unknown);
    EXPECT_FALSE(empty.CanVisit("someone"));
}

}  // namespace
}  // namespace kor
