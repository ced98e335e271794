// The conflict decision after a pull, row by row, and the version text it compares.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/RecordingLog.h"
#include "online/cloud/ConflictResolver.h"

namespace kor {
namespace {

using Solution = ConflictResolver::ConflictSolution;
using VersionState = ConflictResolver::CloudGameVersionState;

// One decision case: the texts go into a local and a cloud state, and an empty text stands for a
// value that is not there. In the version rows everything else matches, so only the version can
// change the outcome.
struct Row {
    const char* name;
    const char* cloudVersion;
    // Empty means never signed. The cloud game then decides: with neither an inline save nor a
    // download address the local game stays, with either one the player is asked. A non-empty user
    // that differs from cloudUser, such as U2 against U1, gives SwitchedUser.
    const char* localUser;
    const char* localStateGuid;
    const char* cloudUser;
    const char* saveGame;
    const char* downloadUrl;
    // Counts against the local S1 only when saveGame holds an inline save: S2 with "{}" asks
    // although the push and state guids agree, while S2 with only a download address still picks
    // the local game.
    const char* cloudSaveGuid;
    // Compared with cloudStateGuid to tell whether this device made the newest push. A and A keep
    // the local game; A and B mean another push came later, so the player is asked, whether the
    // local state is still A or has moved on to C.
    const char* deviceLastPush;
    const char* cloudStateGuid;
    Solution expected;
};

// The local save: version 1.0.1, save "S1"; the cloud's columns follow.
const Row Rows[] = {
    {"revision does not count", "1.0.9", "U1", "A", "U1", "", "", "S1", "A", "A", Solution::PickLocal},
    {"a newer minor", "1.1.0", "U1", "A", "U1", "", "", "S1", "A", "A", Solution::InvalidGameVersion},
    {"an older version goes on", "0.9.9", "U1", "A", "U1", "", "", "S1", "A", "A", Solution::PickLocal},
    {"a newer major", "2.0.0", "U1", "A", "U1", "", "", "S1", "A", "A", Solution::InvalidGameVersion},
    {"never signed, no cloud game", "1.0.1", "", "A", "U1", "", "", "", "", "", Solution::PickLocal},
    {"never signed, inline cloud game", "1.0.1", "", "A", "U1", "{}", "", "S2", "", "B", Solution::AskPlayer},
    {"never signed, cloud game to download", "1.0.1", "", "A", "U1", "", "http://x/d", "S2", "", "B", Solution::AskPlayer},
    {"another user", "1.0.1", "U2", "A", "U1", "", "http://x/d", "S1", "A", "A", Solution::SwitchedUser},
    {"inline, another save", "1.0.1", "U1", "A", "U1", "{}", "", "S2", "A", "A", Solution::AskPlayer},
    {"inline, no local state", "1.0.1", "U1", "", "U1", "{}", "", "S1", "", "", Solution::AskPlayer},
    {"inline, same save, pushed here last", "1.0.1", "U1", "A", "U1", "{}", "", "S1", "A", "A", Solution::PickLocal},
    {"download only skips the save check", "1.0.1", "U1", "A", "U1", "", "http://x/d", "S2", "B", "B", Solution::PickLocal},
    {"unchanged here, newer elsewhere", "1.0.1", "U1", "A", "U1", "", "http://x/d", "S1", "A", "B", Solution::AskPlayer},
    {"changed here and elsewhere", "1.0.1", "U1", "C", "U1", "", "http://x/d", "S1", "A", "B", Solution::AskPlayer},
};

TEST(ConflictResolverTest, ResolveTable) {
    for (const Row& row : Rows) {
        const LocalGameState local(GameSparksGameVersion("1.0.1"), row.localUser, "S1", row.localStateGuid);
        // The missing save time, level 3 and the name are the same for each row, so they cannot
        // account for a difference between two results.
        const CloudGameState cloud(row.saveGame, row.cloudUser, row.cloudSaveGuid, row.deviceLastPush, row.cloudStateGuid,
                                   std::nullopt, 3, "Ada", GameSparksGameVersion(std::string_view(row.cloudVersion)),
                                   row.downloadUrl);
        EXPECT_EQ(ConflictResolver::Resolve(local, cloud), row.expected) << row.name;
    }
}

TEST(ConflictResolverTest, VersionAgainstTheLocalOne) {
    // The major number settles the order before the minor is looked at: 0.20.0 is older than 1.0.1
    // although 20 is above 0. With both equal the revision is ignored, so 1.0.0 and 1.0.9 both
    // count as Equal.
    const GameSparksGameVersion local("1.0.1");
    const struct {
        const char* cloud;
        VersionState expected;
    } cases[] = {{"1.0.9", VersionState::Equal},
                 {"1.1.0", VersionState::Newer},
                 {"0.9.9", VersionState::Older},
                 {"2.0.0", VersionState::Newer},
                 {"1.0.0", VersionState::Equal},
                 {"0.20.0", VersionState::Older}};
    for (const auto& c : cases) {
        EXPECT_EQ(ConflictResolver::ResolveVersion(local, GameSparksGameVersion(std::string_view(c.cloud))), c.expected)
            << c.cloud;
    }
}

TEST(ConflictResolverTest, VersionTextsAndObjects) {
    // Has to exist before the first version is parsed, since the messages are logged during
    // construction.
    engine::testing::RecordingLog log;
    // A wrong number of parts discards the whole text, so even the readable 1 and 2 are lost. A
    // single unreadable part, as in 3.x.7 below, becomes 0 and leaves its neighbours alone.
    EXPECT_EQ(GameSparksGameVersion("1.2").ToString(), "0.0.0");
    EXPECT_TRUE(log.Contains("Invalid version format! Should be x.y.z, is 1.2"));
    const GameSparksGameVersion letter("3.x.7");
    EXPECT_EQ(letter.ToString(), "3.0.7");
    EXPECT_TRUE(log.Contains("Invalid version format! Minor version (x) is not an integer!"));

    const GSData data = GameSparksGameVersion(1, 0, 1).ToGSData();
    EXPECT_EQ(data.JSON(), R"({"Major":1,"Minor":0,"Revision":1})");
    EXPECT_EQ(GameSparksGameVersion(&data), GameSparksGameVersion(1, 0, 1));
    // Fields absent from the object count as 0, and a null object gives 0.0.0.
    GSData partial;
    partial.AddNumber("Major", std::int64_t{2});
    EXPECT_EQ(GameSparksGameVersion(&partial).ToString(), "2.0.0");
    // The cast gives the null a pointer type, which selects the constructor that reads an object.
    EXPECT_EQ(GameSparksGameVersion(static_cast<const GSData*>(nullptr)).ToString(), "0.0.0");
}

TEST(ConflictResolverTest, CloudStateDefaultsOfAMissingField) {
    GSData cloud;
    cloud.AddString("UserId", "U1");
    // A missing level falls back to 1, not 0, and a missing save time stays empty instead of
    // becoming tick zero.
    const CloudGameState state = CloudGameState::FromGSData(cloud);
    EXPECT_EQ(state.PlayerLevel, 1);
    EXPECT_EQ(state.GameVersion.ToString(), "0.0.0");
    EXPECT_FALSE(state.UTCSaveTime.has_value());
    // The tick count needs more than 32 bits, so a narrowing on the way through would show here.
    cloud.AddNumber("SaveTimeTicks", std::int64_t{638000000000000000});
    EXPECT_EQ(CloudGameState::FromGSData(cloud).UTCSaveTime->Ticks(), 638000000000000000);
}

}  // namespace
}  // namespace kor
