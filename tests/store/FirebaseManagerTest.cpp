// The messaging facade reports its service unavailable: initialising only marks it initialising,
// and what it hands out exists and stays empty.
#include <gtest/gtest.h>

#include "events/rewards/Reward.h"
#include "store/FirebaseManager.h"

namespace kor {
namespace {

TEST(FirebaseManagerTest, UnavailableWithEmptyHolders) {
    EXPECT_FALSE(FirebaseManager::IsAvailable());
    EXPECT_TRUE(FirebaseManager::IsAvailableOnPlatform());
    EXPECT_FALSE(FirebaseManager::IsInitializing());

    // The routine ends in its first step, so the welcome scene goes on in the same frame; a second
    // run while initialising ends at once too.
    for (int run = 0; run < 2; ++run) {
        engine::Routine init = FirebaseManager::InitFirebaseApp();
        EXPECT_FALSE(init.MoveNext());
        EXPECT_TRUE(FirebaseManager::IsInitializing());
    }
    EXPECT_FALSE(FirebaseManager::IsAvailable());
    EXPECT_FALSE(FirebaseManager::IsAnalyticsEnabled());
    EXPECT_EQ(FirebaseManager::FirebaseAppStorageWarning(), FirebaseManager::StorageWarning::None);
    EXPECT_FALSE(FirebaseManager::MessageToken().has_value());
    EXPECT_FALSE(FirebaseManager::MessagingGifts().HasUnclaimedGift());
    EXPECT_FALSE(FirebaseManager::MessagingSale().HasInactiveSale());
    EXPECT_TRUE(FirebaseManager::RemoteConfig().Properties().Empty());
    EXPECT_EQ(&FirebaseManager::MessagingGifts(), &FirebaseManager::MessagingGifts());
    EXPECT_EQ(FirebaseManager::MessageTypeKeys.size(), 3u);
    EXPECT_EQ(FirebaseManager::MessageTypeKeys[0], "messagetype");
}

TEST(FirebaseManagerTest, StorageWarningsOfFileErrors) {
    struct Case {
        engine::FileError error;
        FirebaseManager::StorageWarning warning;
    };
    const Case cases[] = {
        {engine::FileError::DiskFull, FirebaseManager::StorageWarning::DiskFull},
        {engine::FileError::AccessRefused, FirebaseManager::StorageWarning::CreateDirectoryUnauthorizedException},
        {engine::FileError::Missing, FirebaseManager::StorageWarning::None},
        {engine::FileError::Other, FirebaseManager::StorageWarning::None},
    };
    for (const Case& c : cases) EXPECT_EQ(FirebaseManager::GetStorageWarning(c.error), c.warning);
}

}  // namespace
}  // namespace kor
