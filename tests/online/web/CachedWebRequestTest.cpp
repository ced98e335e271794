// The cached GET over the local HTTPS server: whole-day expiry on the trusted clock, failed answers
// never written, cached answers never written again, the address kept beside each entry, and a
// cache that cannot be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "foundation/time/ClockTestSupport.h"
#include "online/promo/CrossPromoTestSupport.h"
#include "online/web/CachedWebRequest.h"
#include "online/web/CachedWebRequestTexture.h"

namespace kor {
namespace {

// Seconds in a day, the unit PassDays multiplies by before it steps the clock.
constexpr double Day = 86400.0;

// Each test gets its own promo server environment. Entries and their expiries are checked both
// through the static functions of CachedWebRequestBase and by reading the stored file and
// preference directly, so a test can tell an untouched entry from one rewritten with the same
// result.
class CachedWebRequestTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        _env.Start(testing::ClosedPortUrl());
    }
    void TearDown() override {
        // The file system override is static and outlives a test. The last test points it at a
        // local object that is gone by now, so it has to be cleared before another test uses the
        // cache.
        CachedWebRequestBase::SetFileSystem(nullptr);
        _env.Stop();
        OfflineClockTest::TearDown();
    }

    std::string Image(const std::string& name) const { return _server().Url() + "images/" + name; }
    // Runs frames until the request has ended (and saved what it downloaded).
    void Finish(CachedWebRequestBase& request) { ASSERT_TRUE(PumpUntil([&] { return !request.KeepWaiting(); })); }
    // Days of the trusted clock pass in one frame.
    void PassDays(double days) { Harness().Step(1, static_cast<float>(days * Day)); }

    static std::string CachedText(std::string_view url) {
        std::vector<std::uint8_t> bytes;
        if (!engine::FileSystem::Real().ReadFile(CachedWebRequestBase::ConvertToFilePath(url), bytes)) return "<none>";
        return {bytes.begin(), bytes.end()};
    }
    // The stored expiry as raw text, so that comparing two readings shows whether it was written
    // again.
    static std::string ExpiryText(std::string_view url) {
        return engine::Preferences::GetString(
            CachedWebRequestBase::GetExpirationKey(CachedWebRequestBase::ConvertToFileName(url)), "<none>");
    }
    // A view, not a copy: the text must outlive the call it is passed to, as the string literals
    // used here do.
    static std::span<const std::uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    testing::PromoServerEnvironment _env;
    // Image is const but Server() needs a non-const environment. The cast is sound because _env
    // itself is not declared const.
    devserver::CrossPromoServer& _server() const { return const_cast<testing::PromoServerEnvironment&>(_env).Server(); }
};

TEST_F(CachedWebRequestTest, NamesAnEntryAfterSixAndThreeDigitsOfTheAddressDigest) {
    // SHA-256 of "abc" is ba7816bf...f20015ad.
    EXPECT_EQ(CachedWebRequestBase::ConvertToFileName("abc"), "ba78165ad");
    // The name joins the first six digits, ba7816, and the last three, 5ad. The preference key and
    // the file path are both built from that name.
    EXPECT_EQ(CachedWebRequestBase::GetExpirationKey("ba78165ad"), "EXPIRATION_DATE_KEY_ba78165ad");
    EXPECT_TRUE(CachedWebRequestBase::ConvertToFilePath("abc").ends_with("/Cache/ba78165ad"));
}

// With a limit of 1, age counts in whole days: 1.9 days is still one day and passes, 2 days is
// over the limit.
TEST_F(CachedWebRequestTest, AnEntryOfOneDayIsUsedAt1Point9DaysAndFetchedAgainAt2) {
    const std::string url = Image("harbour_icon.png");
    // Collects the addresses that requests really ask the network for, so its size staying the
    // same proves an answer came from the cache.
    std::vector<std::string> asked;
    {
        CachedWebRequest first(url, _env.Network(asked), 1);
        Finish(first);
        ASSERT_EQ(first.Error(), "");
        EXPECT_FALSE(first.LoadedFromCache());
    }
    ASSERT_EQ(asked.size(), 1u);
    const std::string expiry = ExpiryText(url);

    PassDays(1.9);
    EXPECT_FALSE(CachedWebRequestBase::IsExpired(url));
    {
        CachedWebRequest cached(url, _env.Network(asked), 1);
        // A cached answer is ready on construction, with no frame run in between, which is why
        // Finish is not called here.
        EXPECT_FALSE(cached.KeepWaiting());
        EXPECT_TRUE(cached.LoadedFromCache());
        EXPECT_EQ(cached.Text(), CachedText(url));
    }
    EXPECT_EQ(asked.size(), 1u);
    // Reading the entry does not write it again, so its expiry stays.
    EXPECT_EQ(ExpiryText(url), expiry);

    // 164160 s and now 8640 s make 172800 s, two full days since the entry was saved.
    PassDays(0.1);
    EXPECT_TRUE(CachedWebRequestBase::IsExpired(url));
    CachedWebRequest again(url, _env.Network(asked), 1);
    Finish(again);
    EXPECT_FALSE(again.LoadedFromCache());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_NE(ExpiryText(url), expiry);
    EXPECT_EQ(_server().RequestCount("/images/harbour_icon.png"), 2);
}

TEST_F(CachedWebRequestTest, AMissingOrUnreadableExpiryCountsAsExpired) {
    const std::string url = Image("orchard_icon.png");
    ASSERT_TRUE(CachedWebRequestBase::Save(url, Bytes("icon"), 7));
    // Being cached and being expired are separate questions: the file stays in place below while
    // only the preference is spoiled, then removed.
    EXPECT_TRUE(CachedWebRequestBase::IsCached(url));
    EXPECT_FALSE(CachedWebRequestBase::IsExpired(url));
    const std::string key = CachedWebRequestBase::GetExpirationKey(CachedWebRequestBase::ConvertToFileName(url));
    engine::Preferences::SetString(key, "next tuesday");
    EXPECT_TRUE(CachedWebRequestBase::IsExpired(url));
    engine::Preferences::DeleteKey(key);
    EXPECT_TRUE(CachedWebRequestBase::IsExpired(url));
}

TEST_F(CachedWebRequestTest, AFailedAnswerIsNotWrittenAndTheOldEntryStays) {
    const std::string url = Image("harbour_promo.png");
    ASSERT_TRUE(CachedWebRequestBase::Save(url, Bytes("the old picture"), 1));
    PassDays(3);
    // If the entry were still fresh, the request would be served from the cache and never meet the
    // failure set up below.
    ASSERT_TRUE(CachedWebRequestBase::IsExpired(url));
    const std::string expiry = ExpiryText(url);
    _server().FailImage("harbour_promo.png");
    std::vector<std::string> asked;
    CachedWebRequestTexture request(url, _env.Network(asked), 7);
    Finish(request);
    EXPECT_NE(request.Error(), "");
    EXPECT_EQ(request.Texture(), nullptr);
    EXPECT_EQ(CachedText(url), "the old picture");
    // With its expiry unchanged the old entry still counts as expired, so a failure does not
    // extend its life.
    EXPECT_EQ(ExpiryText(url), expiry);

    // An address never fetched leaves no entry at all.
    const std::string missing = Image("no_such_picture.png");
    CachedWebRequestTexture notFound(missing, _env.Network(asked), 7);
    Finish(notFound);
    EXPECT_NE(notFound.Error(), "");
    EXPECT_FALSE(CachedWebRequestBase::IsCached(missing));
    EXPECT_EQ(ExpiryText(missing), "<none>");
}

// Two addresses whose digests agree in the six first and three last hexadecimal digits share an
// entry's name, but never each other's content.
TEST_F(CachedWebRequestTest, AnEntryOfAnotherAddressWithTheSameShortDigestIsAMiss) {
    const std::string a = "https://127.0.0.1/images/n142566.png";
    const std::string b = "https://127.0.0.1/images/n196468.png";
    // The test rests on this collision. Should the naming scheme change, it stops here and needs a
    // new pair of addresses.
    ASSERT_EQ(CachedWebRequestBase::ConvertToFileName(a), CachedWebRequestBase::ConvertToFileName(b));
    ASSERT_TRUE(CachedWebRequestBase::Save(a, Bytes("content of a"), 7));
    EXPECT_TRUE(CachedWebRequestBase::IsCached(a));
    // The file b maps to exists, but the address kept beside it is a's, so it is not taken for
    // b's.
    EXPECT_FALSE(CachedWebRequestBase::IsCached(b));

    std::vector<std::string> asked;
    {
        // The request is for b, while the maker has the answer come from a picture on the local
        // server. The list still records b, the address asked for.
        CachedWebRequest request(b, _env.MakerTo(Image("orchard_icon.png"), asked), 7);
        Finish(request);
        EXPECT_FALSE(request.LoadedFromCache());
        EXPECT_EQ(asked, std::vector<std::string>{b});
        EXPECT_NE(request.Text(), "content of a");
    }
    // The entry now holds b's answer: a is the miss.
    EXPECT_TRUE(CachedWebRequestBase::IsCached(b));
    EXPECT_FALSE(CachedWebRequestBase::IsCached(a));
    {
        CachedWebRequest request(a, _env.MakerTo(Image("lighthouse_icon.png"), asked), 7);
        Finish(request);
        EXPECT_FALSE(request.LoadedFromCache());
        EXPECT_EQ(asked.size(), 2u);
    }
    // The fetch before replaced b's entry with a's, so this request hits at once and the count
    // stays at two: one for b, one for a.
    CachedWebRequest request(a, _env.MakerTo(Image("lighthouse_icon.png"), asked), 7);
    EXPECT_TRUE(request.LoadedFromCache());
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(CachedWebRequestTest, ACacheThatCannotBeWrittenDeliversTheAnswerAndWritesNoExpiry) {
    engine::FaultyFileSystem files;
    // Every write fails as if the disk were full.
    files.FailAlways(engine::FileStep::Write, ENOSPC);
    CachedWebRequestBase::SetFileSystem(&files);
    const std::string url = Image("lighthouse_icon.png");
    std::vector<std::string> asked;
    CachedWebRequestTexture request(url, _env.Network(asked), 1);
    Finish(request);
    // A failed save is reported in the log only. The request itself succeeds and the picture is
    // usable.
    EXPECT_EQ(request.Error(), "");
    ASSERT_NE(request.Texture(), nullptr);
    EXPECT_EQ(request.Texture()->Width(), 128);
    EXPECT_TRUE(Harness().Log().Contains("Cannot save " + url + " to: "));
    // No expiry may be left behind for a file that was never saved.
    EXPECT_EQ(ExpiryText(url), "<none>");
    EXPECT_FALSE(CachedWebRequestBase::IsCached(url));
}

}  // namespace
}  // namespace kor
