// Island visiting against the backend server on loopback: the upload only when a grid changed (an
// empty grid as the empty text, figures alone never), a failed upload sent again at the next
// check, the pull in the file and the inline form with the one-day cache, bad payloads, and the
// import into the read-only copy of an island, and the cache written into the save only when it changed.
#include <gtest/gtest.h>

#include "foundation/storage/StorageController.h"
#include "online/visiting/VisitingLoopback.h"

namespace kor {
namespace {

using nlohmann::json;

class IslandVisitingLoopbackTest : public testing::VisitingLoopback {
protected:
    // Gives the island's grid one tile entry (any non-empty grid is an island with data).
    static void PlaceTile(Player& player, IslandId island, const std::string& tile) {
        player.Grid(island).GetStorageDict("Tiles").Set(tile, std::int32_t{1});
    }
    // Runs the upload check that is due now (the first one a frame after the start, then every
    // 300 s) and waits for the upload it made, if any.
    void Check(int uploadsExpected) {
        Advance(IslandVisitingManager::SignedInCheckSeconds);
        for (auto& [name, player] : _players) {
            IslandVisitingManager* visiting = player.visiting.get();
            EXPECT_TRUE(PumpUntil([visiting] { return !visiting->IsPushing(); }));
        }
        EXPECT_EQ(_backend->StoredIslandUploads(), uploadsExpected);
    }
    static StorageDictionary Uploaded(const std::string& text) { return StorageController::StringToStorage(text); }
    int Pulls() { return _backend->RequestCount("IslandVisitingPullMetadata"); }
};

TEST_F(IslandVisitingLoopbackTest, UploadsOnlyWhenAGridChangedAndThenWithTheCurrentFigures) {
    Player& b = StartPlayer("b");
    // Nine empty grids match the nine empty records: nothing to upload.
    Check(0);
    PlaceTile(b, IslandId::Island01, "house");
    Check(1);
    StorageDictionary file = Uploaded(_backend->IslandsFileOf(b.UserId()).value_or(""));
    const auto islands = file.GetDictionary<std::string>("Islands");
    ASSERT_EQ(islands.size(), 9u);
    EXPECT_EQ(Uploaded(islands.at("Island01")).GetStorageDict("Tiles").Get<std::int32_t>("house", 0), 1);
    EXPECT_EQ(islands.at("Island02"), "");
    // Figures alone change nothing; the next grid change carries them.
    State().AddGlobalHappiness(40);
    Check(1);
    PlaceTile(b, IslandId::Island02, "shop");
    Check(2);
    file = Uploaded(_backend->IslandsFileOf(b.UserId()).value_or(""));
    EXPECT_EQ(file.Get<std::int32_t>("Happiness", 0), State().GlobalHappiness());
    EXPECT_EQ(file.Get<std::int32_t>("Level", 0), State().Level());
    EXPECT_NE(file.GetDictionary<std::string>("Islands").at("Island02"), "");
}

TEST_F(IslandVisitingLoopbackTest, AFailedUploadIsSentAgainAtTheNextCheck) {
    Player& b = StartPlayer("b");
    Check(0);
    _backend->InjectErrors(devserver::BackendServer::UploadInjectionKey, json::object(), 1);
    PlaceTile(b, IslandId::Island01, "house");
    Check(0);
    // Nothing changed since, and yet the islands go again: the backend never stored them.
    Check(1);
    Check(1);
    // The record of what was sent survives a restart.
    StartManagers(b);
    Check(1);
}

TEST_F(IslandVisitingLoopbackTest, SignedOutNothingIsEverUploaded) {
    Player& b = StartPlayer("b", false);
    PlaceTile(b, IslandId::Island01, "house");
    for (int i = 0; i < 4; ++i) Check(0);
    EXPECT_EQ(_backend->RequestCount("GetUploadUrlRequest"), 0);
    EXPECT_FALSE(b.visiting->IsPushing());
}

TEST_F(IslandVisitingLoopbackTest, APullIsCachedForADayAndImportsTheIslandIntoItsReadOnlyCopy) {
    Player& b = StartPlayer("b");
    Player& a = StartPlayer("a");
    PlaceTile(b, IslandId::Island01, "house");
    Check(1);
    const std::string bId = b.UserId();
    ASSERT_TRUE(Pull(a, bId));
    EXPECT_EQ(Pulls(), 1);
    EXPECT_EQ(a.pullEvents, 1);
    const IslandsVisitingData* data = a.visiting->GetIslandsVisitingData(bId);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->UserId, bId);
    EXPECT_EQ(data->Level, State().Level());
    EXPECT_FALSE(data->DisplayName.empty());
    EXPECT_TRUE(a.visiting->IsUnlocked(IslandId::Island01, bId));
    EXPECT_FALSE(a.visiting->IsUnlocked(IslandId::Island02, bId));
    EXPECT_EQ(a.likes->GetLikesForUser(bId), 0);

    ASSERT_TRUE(a.visiting->LoadVisitingIslandData(IslandId::Island01, bId));
    const StorageDictionary copy =
        a.Root().GetStorageDict("Island01ReadOnly").GetStorageDict(IslandVisitingManager::IsometricGridKey);
    EXPECT_EQ(copy.GetStorageDict("Tiles").Get<std::int32_t>("house", 0), 1);

    // Within the day (also after a restart): the cache answers, no request, no event.
    Advance(23 * 3600);
    StartManagers(a);
    ASSERT_TRUE(Pull(a, bId));
    EXPECT_EQ(Pulls(), 1);
    EXPECT_EQ(a.pullEvents, 1);
    Advance(3600);
    ASSERT_TRUE(Pull(a, bId));
    EXPECT_EQ(Pulls(), 2);
    EXPECT_EQ(a.pullEvents, 2);
}

TEST_F(IslandVisitingLoopbackTest, TheCacheIsWrittenIntoTheSaveOnlyWhenAPullChangedIt) {
    Player& b = StartPlayer("b");
    Player& a = StartPlayer("a");
    PlaceTile(b, IslandId::Island01, "house");
    Check(1);
    const std::string bId = b.UserId();
    const StorageDictionary stored = StorageController::GameRoot().GetStorageDict("a").GetStorageDict("OtherIslandsData");
    const auto written = [&stored] {
        return stored.GetStorageDict(IslandVisitingManager::IslandCacheKey).InternalDictionary().get();
    };
    a.visiting->Serialize();
    const StorageMap* empty = written();
    a.visiting->Serialize();
    EXPECT_EQ(written(), empty) << "nothing changed: the tree keeps what was written";

    ASSERT_TRUE(Pull(a, bId));
    a.visiting->Serialize();
    const StorageMap* pulled = written();
    EXPECT_NE(pulled, empty);
    EXPECT_TRUE(stored.GetStorageDict(IslandVisitingManager::IslandCacheKey).Contains(bId));
    // A pull the cache answers changes nothing.
    ASSERT_TRUE(Pull(a, bId));
    a.visiting->Serialize();
    EXPECT_EQ(written(), pulled);

    // What the tree keeps is the cache: a restart reads it back, and its first save writes it again.
    StartManagers(a);
    ASSERT_NE(a.visiting->GetIslandsVisitingData(bId), nullptr);
    EXPECT_TRUE(a.visiting->IsUnlocked(IslandId::Island01, bId));
    a.visiting->Serialize();
    EXPECT_TRUE(stored.GetStorageDict(IslandVisitingManager::IslandCacheKey).Contains(bId));
    // The day after, the backend's answer replaces the entry, and the tree with it.
    const StorageMap* restarted = written();
    Advance(24 * 3600);
    ASSERT_TRUE(Pull(a, bId));
    a.visiting->Serialize();
    EXPECT_NE(written(), restarted);
}

TEST_F(IslandVisitingLoopbackTest, ABadPayloadFailsThePullAndKeepsTheCache) {
    Player& b = StartPlayer("b");
    Player& a = StartPlayer("a");
    const std::string bId = b.UserId();
    const json figures = {{"Level", 7}, {"LevelProgress", 0.5}, {"Happiness", 1}, {"Population", 2},
                          {"Housing", 3}, {"Employees", 4},    {"Jobs", 5}};
    auto inlinePayload = [&](bool withLikes) {
        json payload = figures;
        payload["Islands"] = {{"Island01", "AAAA"}};
        payload["DisplayName"] = "Bee";
        if (withLikes) payload["Likes"] = 3;
        return payload;
    };
    struct Case {
        const char* name;
        std::optional<json> reply;  // none: the file form
        std::optional<std::string> file;
        bool succeeds;
    };
    const Case cases[] = {
        {"no islands uploaded", std::nullopt, std::nullopt, false},
        {"file form without Likes", json{{"DownloadUrl", _backend->Url() + "/gs/download/0"}, {"DisplayName", "Bee"}},
         std::nullopt, false},
        {"a file that is not save text", std::nullopt, std::string("not a save text"), false},
        {"inline without Likes", inlinePayload(false), std::nullopt, false},
        {"inline lacking islands", inlinePayload(true), std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(_backend->SetIslandsReply(bId, c.reply));
        if (c.file) {
            ASSERT_TRUE(_backend->SetIslandsFile(bId, *c.file));
        }
        EXPECT_EQ(Pull(a, bId), c.succeeds);
        EXPECT_EQ(a.visiting->VisitingIslandDataAvaible(bId), c.succeeds);
    }
    // The inline payload: the islands it names, every other one locked, its likes recorded.
    const IslandsVisitingData* data = a.visiting->GetIslandsVisitingData(bId);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetIslandData(IslandId::Island01), "AAAA");
    EXPECT_FALSE(data->IsIslandUnlocked(IslandId::Island02));
    EXPECT_EQ(data->DisplayName, "Bee");
    EXPECT_EQ(data->Jobs, 5);
    EXPECT_EQ(a.likes->GetLikesForUser(bId), 3);
    // A later failure leaves the entry as it was.
    Advance(25 * 3600);
    ASSERT_TRUE(_backend->SetIslandsReply(bId, inlinePayload(false)));
    EXPECT_FALSE(Pull(a, bId));
    ASSERT_NE(a.visiting->GetIslandsVisitingData(bId), nullptr);
    EXPECT_EQ(a.visiting->GetIslandsVisitingData(bId)->DisplayName, "Bee");
}

TEST_F(IslandVisitingLoopbackTest, LoadingAPlayerWhoIsNotCachedWritesNothing) {
    Player& a = StartPlayer("a");
    a.Root().GetStorageDict("Island01ReadOnly").GetStorageDict("IsometricGrid").Set("kept", true);
    EXPECT_FALSE(a.visiting->LoadVisitingIslandData(IslandId::Island01, "nobody"));
    EXPECT_TRUE(a.Root().GetStorageDict("Island01ReadOnly").GetStorageDict("IsometricGrid").Get("kept", false));
}

}  // namespace
}  // namespace kor
