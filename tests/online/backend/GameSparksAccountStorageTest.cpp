// The stored account of the user-name sign-in and the installation's identity: both values are
// sealed with a key kept outside the saves in a file only the user may read; the save holds neither
// in clear text; another installation's key cannot read them; the identifier is made once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/SecureKeyStore.h"
#include "engine/testing/Harness.h"
#include "online/backend/GameSparksUtils.h"

namespace kor {
namespace {

std::string ReadAll(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        all += text.str();
    }
    return all;
}

TEST(GameSparksAccountStorageTest, TheAccountIsSealedWithAKeyOutsideTheSave) {
    engine::testing::Harness harness;
    const std::filesystem::path data = engine::Application::PersistentDataPath();
    EXPECT_EQ(GameSparksUtils::LoadAccountFromStorage().Username, "");
    ASSERT_TRUE(GameSparksUtils::SaveAccountToStorage("ada-lovelace", "A9993E364706816ABA3E25717850C26C9CD0D89D"));
    const GameSparksUtils::StoredAccount account = GameSparksUtils::LoadAccountFromStorage();
    EXPECT_EQ(account.Username, "ada-lovelace");
    EXPECT_EQ(account.Password, "A9993E364706816ABA3E25717850C26C9CD0D89D");

    const std::string saved = ReadAll(GameSparksUtils::AccountStorageFolder());
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(saved.find("ada-lovelace"), std::string::npos);
    EXPECT_EQ(saved.find("A9993E36"), std::string::npos);

    const std::filesystem::path key = engine::SecureKeyStore::ForApplication().KeyPath();
    ASSERT_TRUE(std::filesystem::exists(key));
    EXPECT_NE(key.parent_path(), std::filesystem::path(GameSparksUtils::AccountStorageFolder()));
    struct stat info {};
    ASSERT_EQ(::stat(key.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A save copied to another installation (another key) reads as no account.
    std::filesystem::remove(key);
    EXPECT_EQ(GameSparksUtils::LoadAccountFromStorage().Password, "");
}

TEST(GameSparksAccountStorageTest, AKeyFileOthersMayReadIsNarrowed) {
    engine::testing::Harness harness;
    const engine::SecureKeyStore store = engine::SecureKeyStore::ForApplication();
    const std::optional<std::string> sealed = store.Encrypt("text");
    ASSERT_TRUE(sealed.has_value());
    ::chmod(store.KeyPath().c_str(), 0644);
    EXPECT_EQ(store.Decrypt(*sealed), "text");
    struct stat info {};
    ASSERT_EQ(::stat(store.KeyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A damaged sealed text is refused.
    std::string damaged = *sealed;
    damaged.back() = static_cast<char>(damaged.back() ^ 1);
    EXPECT_FALSE(store.Decrypt(damaged).has_value());
}

TEST(GameSparksAccountStorageTest, TheInstallationIdIsMadeOnceAndDiffersBetweenInstallations) {
    engine::testing::Harness harness;
    const std::filesystem::path data = engine::Application::PersistentDataPath();
    const std::string first = engine::InstallationId::Get(data / "one");
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(engine::InstallationId::Get(data / "one"), first);
    EXPECT_NE(engine::InstallationId::Get(data / "two"), first);
}

}  // namespace
}  // namespace kor
