/*
 * Pins the version type and the game constants to exact values, mostly through tables of rows that
 * a loop feeds to the code under test. Parsing, ordering, hashing and the stored form are checked
 * separately, each on values built in place. The last test changes the process-wide screen density
 * and development flag, so it puts both back before it ends.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "foundation/utilities/InvalidOperationException.h"
#include "foundation/utilities/KorGameConstants.h"
#include "foundation/storage/KorGameVersion.h"

namespace {

using kor::KorGameVersion;

TEST(KorGameVersion, ParsesExactlyThreeIntegers) {
    struct Row {
        const char* text;
        KorGameVersion expected;
    };
    // Malformed text gives 0.0.0 and no error, so a caller can't tell it from a real "0.0.0". Each
    // part must fit 32 bits: 2147483647 is kept, while 2147483648 turns the whole version into
    // 0.0.0. A minus sign is accepted, a trailing space is not.
    const Row rows[] = {
        {"1.0.1", {1, 0, 1}},   {"1.10.0", {1, 10, 0}},  {"0.0.0", {0, 0, 0}},     {"2147483647.0.1", {2147483647, 0, 1}},
        {"1.0", {0, 0, 0}},     {"1.0.1.2", {0, 0, 0}},  {"1.x.1", {0, 0, 0}},     {"1..1", {0, 0, 0}},
        {"", {0, 0, 0}},        {"1.0.1 ", {0, 0, 0}},   {"1.0.2147483648", {0, 0, 0}}, {"-1.2.3", {-1, 2, 3}},
    };
    for (const Row& row : rows) EXPECT_EQ(KorGameVersion::Parse(row.text), row.expected) << row.text;
    EXPECT_EQ(KorGameVersion::GetCurrentVersion(), KorGameVersion(1, 0, 1));
    EXPECT_EQ(KorGameVersion(1, 8, 0).ToString(), "1.8.0");
}

TEST(KorGameVersion, ComparesNumerically) {
    struct Row {
        KorGameVersion a, b;
        bool equal, greater, less;
    };
    // Parts compare as numbers from the left: 1.10.0 is above 1.9.5, though as text it would sort
    // below. Exactly one flag is true per row.
    const Row rows[] = {
        {{1, 10, 0}, {1, 9, 5}, false, true, false},
        {{1, 8, 0}, {1, 8, 0}, true, false, false},
        {{1, 8, 0}, {1, 8, 1}, false, false, true},
        {{2, 0, 0}, {1, 99, 99}, false, true, false},
        {{0, 9, 9}, {1, 0, 0}, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a.ToString() + " vs " + row.b.ToString());
        EXPECT_EQ(row.a == row.b, row.equal);
        EXPECT_EQ(row.a != row.b, !row.equal);
        EXPECT_EQ(row.a > row.b, row.greater);
        EXPECT_EQ(row.a < row.b, row.less);
        EXPECT_EQ(row.a >= row.b, row.equal || row.greater);
        EXPECT_EQ(row.a <= row.b, row.equal || row.less);
    }
    // A null is neither above nor below a version, and equals only another null.
    KorGameVersion version(1, 0, 1);
    EXPECT_FALSE(version.GreaterThan(nullptr));
    EXPECT_FALSE(version.LessThan(nullptr));
    EXPECT_TRUE(KorGameVersion::Equals(nullptr, nullptr));
    EXPECT_FALSE(KorGameVersion::Equals(&version, nullptr));
    EXPECT_FALSE(KorGameVersion::Equals(nullptr, &version));
    KorGameVersion same(1, 0, 1);
    EXPECT_TRUE(KorGameVersion::Equals(&version, &same));
}

TEST(KorGameVersion, HashCodes) {
    struct Row {
        KorGameVersion version;
        std::int32_t hash;
    };
    // Raising the revision by 1 raises the hash by 1, from 2133729176 to 2133729177; field order
    // therefore matters.
    const Row rows[] = {
        {{1, 0, 1}, 45899818},
        {{0, 0, 0}, 2133729176},
        {{0, 0, 1}, 2133729177},
        {{0, 1, 0}, 612594881},
        {{1, 8, 0}, 761727345},
    };
    for (const Row& row : rows) EXPECT_EQ(row.version.GetHashCode(), row.hash) << row.version.ToString();
    std::unordered_set<KorGameVersion> set{{1, 0, 1}, {1, 0, 1}, {1, 0, 2}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(KorGameVersion, StorageForm) {
    // The default of -1 makes a missing key show up, since 0 is a valid part.
    kor::StorageDictionary stored = KorGameVersion(1, 8, 3).Serialize();
    EXPECT_EQ(stored.Get("Major", -1), 1);
    EXPECT_EQ(stored.Get("Minor", -1), 8);
    EXPECT_EQ(stored.Get("Revision", -1), 3);
    EXPECT_EQ(KorGameVersion(stored), KorGameVersion(1, 8, 3));

    kor::StorageDictionary partial;
    partial.Set("Major", 1);
    partial.Set("Minor", 8);
    EXPECT_EQ(KorGameVersion(partial), KorGameVersion(1, 8, 0)) << "a missing revision reads as 0";

    kor::StorageDictionary root;
    // The fallback 0.0.0 differs from the stored version, so falling back would fail here.
    root.Set("FirstVersion", KorGameVersion(1, 0, 1));
    EXPECT_EQ(root.GetModel("FirstVersion", [](const kor::StorageDictionary& s) { return KorGameVersion(s); },
                            KorGameVersion(0, 0, 0)),
              KorGameVersion(1, 0, 1));

    // A 64-bit 1 throws although its value would fit: the stored type must match, unlike a missing
    // revision, which is tolerated.
    kor::StorageDictionary wrong;
    wrong.Set("Major", std::int64_t{1});
    EXPECT_THROW(KorGameVersion{wrong}, kor::InvalidOperationException);
}

TEST(KorGameConstants, DensityAndVersionText) {
    // Zero and negative densities fall back to 96.
    engine::Screen::SetDpi(0);
    EXPECT_EQ(kor::KorGameConstants::CurrentDPI(), 96.0f);
    engine::Screen::SetDpi(-3);
    EXPECT_EQ(kor::KorGameConstants::CurrentDPI(), 96.0f);
    engine::Screen::SetDpi(320);
    EXPECT_EQ(kor::KorGameConstants::CurrentDPI(), 320.0f);
    engine::Screen::Reset();

    bool development = engine::Application::IsDevelopmentBuild();
    engine::Application::SetDevelopmentBuild(false);
    EXPECT_EQ(kor::KorGameConstants::VersionString(), "1.0.1 (Build 27920)");
    engine::Application::SetDevelopmentBuild(true);
    EXPECT_EQ(kor::KorGameConstants::VersionString(), "1.0.1 (Debug Build 27920)");
    engine::Application::SetDevelopmentBuild(development);

    // 719162 days from year 1 to 1970, times 864000000000 ticks of 100 ns a day.
    EXPECT_EQ(kor::KorGameConstants::UnixOriginTimestamp.Ticks(), 621355968000000000);
    EXPECT_EQ(kor::KorGameConstants::UnixOriginTimestamp.Kind(), kor::DateTimeKind::Utc);
}

}  // namespace
