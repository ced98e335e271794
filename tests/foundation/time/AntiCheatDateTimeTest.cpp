/*
 * Drives the trusted clock through whole application runs, with a controlled device clock and a
 * loopback server that supplies the dates. The first read of the time records a guess from the
 * device clock and starts a server request; pumping frames lets the answer arrive and replace the
 * guess. Regaining focus confirms the time from device uptime and asks the server again, up to a
 * limit per session. The clock's state is static, so the tests share it through the fixture, and
 * settings or device time that should shape the first guess must be in place before the first
 * read.
 */
#include "foundation/time/AntiCheatDateTime.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ClockTestSupport.h"
#include "engine/core/Application.h"
#include "foundation/storage/StorageController.h"

namespace kor {
namespace {

using namespace std::chrono_literals;
using testing::ClockTest;
using testing::ClosedPortUrl;
using testing::HarnessStart;
using testing::HttpDate;
using testing::TimeServer;
using testing::ToTimePoint;

// Records the sources of the clock's confirmations while it exists.
class ConfirmationRecorder {
public:
    // The handler is a member so that the destructor can remove the same object it added. It
    // writes to this recorder, so it must be gone from the event before the recorder is. Create
    // the recorder before the first read of the clock, or the initial guess is missed.
    ConfirmationRecorder() { AntiCheatDateTime::LastConfirmedTimestampUpdateEvent() += _handler; }
    ~ConfirmationRecorder() { AntiCheatDateTime::LastConfirmedTimestampUpdateEvent() -= _handler; }
    const std::vector<TimestampSource>& Sources() const { return _sources; }

private:
    std::vector<TimestampSource> _sources;
    AntiCheatDateTime::LastConfirmedTimestampUpdateHandler _handler{
        [this](TimestampSource source) { _sources.push_back(source); }};
};

TEST_F(ClockTest, FirstRunOfflineGuessesTheDeviceClockAndThenRunsOnPlayTime) {
    PointGameServerAt(ClosedPortUrl());
    ConfirmationRecorder recorder;

    EXPECT_EQ(AntiCheatDateTime::UtcNow(), HarnessStart());
    EXPECT_EQ(AntiCheatDateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // The clock has been read twice by now, yet only the first read sent a request.
    EXPECT_EQ(AntiCheatDateTime::RequestsThisSession(), 1);
    ASSERT_TRUE(WaitForServerRequestToEnd());

    // Moving the device clock while the game runs changes nothing; running time does.
    Harness().DeviceClock().Advance(5h);
    // Ten frames of one second give the ten seconds expected below, while the five-hour jump of
    // the device clock adds nothing.
    Harness().Step(10, 1.0f);
    EXPECT_EQ(AntiCheatDateTime::UtcNow(), HarnessStart().AddSeconds(10));
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Guess);
    // The failed request adds no entry, so the guess stays the only confirmation.
    EXPECT_EQ(recorder.Sources(), std::vector<TimestampSource>{TimestampSource::Guess});
}

struct ClosedRun {
    const char* name;
    TimeSpan closedFor;        // real time between the two runs
    TimeSpan deviceClockMoved;  // what the player did to the device clock meanwhile

    // GoogleTest finds this friend through the argument's type and prints the case name in place
    // of the raw bytes of the struct.
    friend void PrintTo(const ClosedRun& value, std::ostream* out) { *out << value.name; }
};

class GuessAfterRestart : public ClockTest, public ::testing::WithParamInterface<ClosedRun> {};

TEST_P(GuessAfterRestart, MovesTheTrustedTimeAsFarAsTheDeviceClockMovedUntilTheServerAnswers) {
    const ClosedRun& run = GetParam();
    const DateTime serverTime(2024, 3, 10, 12, 0, 0, DateTimeKind::Utc);
    Server().SetDate(HttpDate(serverTime));
    // Called for its effect: the first read starts the request whose answer the next lines wait
    // for.
    AntiCheatDateTime::UtcNow();
    ASSERT_TRUE(WaitForServerRequestToEnd());
    ASSERT_EQ(AntiCheatDateTime::UtcNow(), serverTime);

    // The extra seven seconds keep the server's answer apart from the guess even when the device
    // clock was left alone. In that case the guess is 11 March 12:00:00 and the answer 12:00:07.
    const DateTime laterServerTime = serverTime + run.closedFor + TimeSpan(0, 0, 7);
    Server().SetDate(HttpDate(laterServerTime));
    Restart(HarnessStart() + run.closedFor + run.deviceClockMoved);

    // The guess adds the movement of the device clock to the last confirmed time. Two hours closed
    // with the clock set five hours back gives -3 hours, so 12:00 becomes 09:00. It must be read
    // before the wait below lets the server's answer replace it.
    EXPECT_EQ(AntiCheatDateTime::UtcNow(), serverTime + run.closedFor + run.deviceClockMoved);
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Guess);
    ASSERT_TRUE(WaitForServerRequestToEnd());
    EXPECT_EQ(AntiCheatDateTime::UtcNow(), laterServerTime);
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Server);
}

// GoogleTest builds test names from the case names, so these may hold only letters and digits and
// must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Runs, GuessAfterRestart,
    ::testing::Values(ClosedRun{"OneDayDeviceClockThreeDaysAhead", TimeSpan(1, 0, 0, 0), TimeSpan(3, 0, 0, 0)},
                      ClosedRun{"OneDayUntouched", TimeSpan(1, 0, 0, 0), TimeSpan()},
                      ClosedRun{"TwoHoursDeviceClockFiveHoursBack", TimeSpan(2, 0, 0), TimeSpan(-5, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, LosingFocusStopsTheRequestAndRegainingItConfirmsFromUptimeAndAsksAgain) {
    ConfirmationRecorder recorder;
    // The server holds its answer back, so the request is sure to be still running when focus is
    // lost.
    Server().Hold();
    AntiCheatDateTime::UtcNow();
    ASSERT_TRUE(Server().WaitForRequests(1));
    ASSERT_TRUE(AntiCheatDateTime::IsRequestingServerTime());

    // 90.5 s in the game, then an hour in the background (real time runs, play time does not).
    Harness().Step(1, 90.5f);
    engine::Application::NotifyFocus(false);
    EXPECT_FALSE(AntiCheatDateTime::IsRequestingServerTime());
    // A stopped request still counts towards the session's requests; the second one below brings
    // the count to 2.
    EXPECT_EQ(AntiCheatDateTime::RequestsThisSession(), 1);
    Harness().Advance(3600);

    engine::Application::NotifyFocus(true);
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Device);
    // Uptime ran through both phases: 90.5 + 3600 = 3690.5 seconds, of which 3690 whole ones
    // count.
    EXPECT_EQ(AntiCheatDateTime::UtcNow(), HarnessStart().AddSeconds(3690));  // whole seconds of uptime
    EXPECT_TRUE(AntiCheatDateTime::IsRequestingServerTime());
    EXPECT_EQ(AntiCheatDateTime::RequestsThisSession(), 2);

    const DateTime serverTime(2024, 1, 1, 1, 2, 3, DateTimeKind::Utc);
    // The date has to be set before the release, so that the waiting answer already carries it.
    Server().SetDate(HttpDate(serverTime));
    Server().Release();
    ASSERT_TRUE(WaitForServerRequestToEnd());
    EXPECT_EQ(AntiCheatDateTime::UtcNow(), serverTime);
    // The request stopped by the focus loss leaves no entry, so the only server confirmation comes
    // from the second one.
    EXPECT_EQ(recorder.Sources(), (std::vector<TimestampSource>{TimestampSource::Guess, TimestampSource::Device,
                                                               TimestampSource::Server}));
}

TEST_F(ClockTest, AfterAHundredRequestsFocusGainsConfirmFromUptimeAndSendNothing) {
    Server().SetDate(HttpDate(DateTime(2024, 5, 1, DateTimeKind::Utc)));
    AntiCheatDateTime::UtcNow();
    // Starts at 2 because the read above sent the first request. Each round waits before dropping
    // focus; otherwise the focus loss would stop a running request and the server could count
    // fewer than were sent.
    for (int request = 2; request <= AntiCheatDateTime::MaxRequestsPerSession; ++request) {
        ASSERT_TRUE(WaitForServerRequestToEnd());
        engine::Application::NotifyFocus(false);
        engine::Application::NotifyFocus(true);
    }
    ASSERT_TRUE(WaitForServerRequestToEnd());
    // The literal 100 pins the limit itself, so changing MaxRequestsPerSession makes this test
    // fail.
    EXPECT_EQ(AntiCheatDateTime::RequestsThisSession(), 100);
    EXPECT_EQ(Server().Requests(), 100);
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Server);

    engine::Application::NotifyFocus(false);
    engine::Application::NotifyFocus(true);
    EXPECT_FALSE(AntiCheatDateTime::IsRequestingServerTime());
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Device);
    // Frames of zero length give a late request the chance to show up without adding play time.
    Harness().Step(5, 0.0f);
    EXPECT_EQ(AntiCheatDateTime::RequestsThisSession(), 100);
    EXPECT_EQ(Server().Requests(), 100);
}

struct MidnightCase {
    const char* name;
    int utcOffsetHours;
    DateTime utcNow;
    DateTime localNow;
    // The next local midnight minus the UTC offset. At +2 hours and 23:30 local on 1 January,
    // midnight is 2 January 00:00 local, which is 1 January 22:00 UTC.
    DateTime expectedMidnightUtc;

    friend void PrintTo(const MidnightCase& value, std::ostream* out) { *out << value.name; }
};

class TimeTillMidnight : public ClockTest, public ::testing::WithParamInterface<MidnightCase> {};

TEST_P(TimeTillMidnight, IsTheTrustedUtcMomentOfTheNextLocalMidnight) {
    const MidnightCase& c = GetParam();
    // With no server to answer, the trusted time stays the guess, so the device clock set below
    // decides it.
    PointGameServerAt(ClosedPortUrl());
    Harness().DeviceClock().SetUtcOffset(std::chrono::hours(c.utcOffsetHours));
    // Must come before the first read of the clock, since the guess is taken then and later device
    // clock changes are ignored.
    Harness().DeviceClock().SetUtcNow(ToTimePoint(c.utcNow));

    EXPECT_EQ(AntiCheatDateTime::UtcNow(), c.utcNow);
    EXPECT_EQ(AntiCheatDateTime::Now(), c.localNow);
    EXPECT_EQ(AntiCheatDateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(AntiCheatDateTime::Today(), c.localNow.Date());
    EXPECT_EQ(AntiCheatDateTime::TimeTillMidnight(), c.expectedMidnightUtc);
    EXPECT_EQ(AntiCheatDateTime::TimeTillMidnight().Kind(), DateTimeKind::Utc);
}

// The cases cover local dates that differ from the UTC date in both directions. Just after local
// midnight the answer must be almost a full day away. At five hours behind, UTC is already on 2
// January while the local date is still the 1st, so midnight falls at 05:00 UTC on the 2nd.
INSTANTIATE_TEST_SUITE_P(
    Zones, TimeTillMidnight,
    ::testing::Values(
        MidnightCase{"TwoHoursAheadAt2330Local", 2, DateTime(2024, 1, 1, 21, 30, 0, DateTimeKind::Utc),
                     DateTime(2024, 1, 1, 23, 30, 0), DateTime(2024, 1, 1, 22, 0, 0, DateTimeKind::Utc)},
        MidnightCase{"TwoHoursAheadJustAfterLocalMidnight", 2, DateTime(2024, 1, 1, 22, 30, 0, DateTimeKind::Utc),
                     DateTime(2024, 1, 2, 0, 30, 0), DateTime(2024, 1, 2, 22, 0, 0, DateTimeKind::Utc)},
        MidnightCase{"Utc", 0, DateTime(2024, 1, 1, 21, 30, 0, DateTimeKind::Utc), DateTime(2024, 1, 1, 21, 30, 0),
                     DateTime(2024, 1, 2, 0, 0, 0, DateTimeKind::Utc)},
        MidnightCase{"FiveHoursBehind", -5, DateTime(2024, 1, 2, 3, 0, 0, DateTimeKind::Utc),
                     DateTime(2024, 1, 1, 22, 0, 0), DateTime(2024, 1, 2, 5, 0, 0, DateTimeKind::Utc)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, ConvertToSystemDateTimeMapsTrustedMomentsOntoTheDeviceClock) {
    // The server says three days later than the device; then the device clock is moved by 7 hours.
    const DateTime serverTime = HarnessStart() + TimeSpan(3, 0, 0, 0);
    Server().SetDate(HttpDate(serverTime));
    Harness().DeviceClock().SetUtcOffset(2h);
    AntiCheatDateTime::UtcNow();
    ASSERT_TRUE(WaitForServerRequestToEnd());
    ASSERT_EQ(AntiCheatDateTime::UtcNow(), serverTime);
    // Only the device side moves here. The trusted time keeps its three-day lead from the server,
    // so the conversion has to use the device clock as it stands now.
    Harness().DeviceClock().Advance(7h);
    const DateTime deviceUtcNow = HarnessStart() + TimeSpan(7, 0, 0);
    const TimeSpan hour(1, 0, 0);

    // What counts is the distance from the trusted present: one hour ahead of it becomes one hour
    // ahead of the device's 07:00, so 08:00 on 1 January.
    EXPECT_EQ(AntiCheatDateTime::ConvertToSystemDateTime(AntiCheatDateTime::UtcNow() + hour, DateTimeKind::Utc),
              deviceUtcNow + hour);
    // An unspecified kind gives the same result as UTC.
    EXPECT_EQ(AntiCheatDateTime::ConvertToSystemDateTime(AntiCheatDateTime::UtcNow() + hour,
                                                         DateTimeKind::Unspecified),
              deviceUtcNow + hour);
    const DateTime local = AntiCheatDateTime::ConvertToSystemDateTime(AntiCheatDateTime::Now() + hour,
                                                                      DateTimeKind::Local);
    // The local result adds the two-hour offset: 07:00 + 2 + 1 = 10:00 on the device's local
    // clock.
    EXPECT_EQ(local, deviceUtcNow + TimeSpan(2, 0, 0) + hour);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
}

struct ServerAnswer {
    const char* name;
    int status;
    std::optional<std::string> date;
    std::optional<DateTime> confirmed;  // none: nothing is confirmed, the warning is logged

    friend void PrintTo(const ServerAnswer& value, std::ostream* out) { *out << value.name; }
};

class ServerAnswers : public ClockTest, public ::testing::WithParamInterface<ServerAnswer> {};

TEST_P(ServerAnswers, ConfirmWhenTheyCarryAParsableDateWhateverTheirStatus) {
    const ServerAnswer& answer = GetParam();
    Server().SetStatus(answer.status);
    Server().SetDate(answer.date);
    AntiCheatDateTime::UtcNow();
    ASSERT_TRUE(WaitForServerRequestToEnd());

    // An answer without a usable date must leave the earlier guess in force and log a warning; a
    // usable one must log none.
    if (answer.confirmed) {
        EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Server);
        EXPECT_EQ(AntiCheatDateTime::UtcNow(), *answer.confirmed);
        EXPECT_EQ(Harness().Log().Count(engine::LogType::Warning), 0u);
    } else {
        EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Guess);
        EXPECT_EQ(AntiCheatDateTime::UtcNow(), HarnessStart());
        // A missing header is reported as an empty text between the quotes, hence the value_or.
        EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning,
                                             "Could not parse '" + answer.date.value_or("") + "' to a 'DateTime'."));
    }
}

// The first three cases write the same moment in the three date forms of HTTP, including a
// two-digit year that must become 1994 and a day padded with a space. The 404 and 503 cases show
// that the status plays no part.
INSTANTIATE_TEST_SUITE_P(
    Answers, ServerAnswers,
    ::testing::Values(
        ServerAnswer{"ImfFixdate", 200, "Sun, 06 Nov 1994 08:49:37 GMT", DateTime(1994, 11, 6, 8, 49, 37)},
        ServerAnswer{"Rfc850", 200, "Sunday, 06-Nov-94 08:49:37 GMT", DateTime(1994, 11, 6, 8, 49, 37)},
        ServerAnswer{"Asctime", 200, "Sun Nov  6 08:49:37 1994", DateTime(1994, 11, 6, 8, 49, 37)},
        ServerAnswer{"NotFoundWithDate", 404, "Tue, 05 Mar 2024 10:00:00 GMT", DateTime(2024, 3, 5, 10, 0, 0)},
        ServerAnswer{"ServerErrorWithDate", 503, "Tue, 05 Mar 2024 10:00:00 GMT", DateTime(2024, 3, 5, 10, 0, 0)},
        ServerAnswer{"NoDateHeader", 200, std::nullopt, std::nullopt},
        ServerAnswer{"UnparsableDate", 200, "yesterday", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, EveryConfirmationIsWrittenToTheForeverRoot) {
    const DateTime serverTime(2024, 2, 29, 6, 0, 0, DateTimeKind::Utc);
    Server().SetDate(HttpDate(serverTime));
    // These frames run before the clock is first read, so the first confirmation already has
    // nonzero play time and uptime to store.
    Harness().Step(3, 0.5f);  // play time 1.5 s, uptime 1 s at the first use
    AntiCheatDateTime::UtcNow();
    const StorageDictionary storage = ClockStorage();
    // The guess is stored at once, before the server has answered.
    EXPECT_EQ(storage.GetDateTime(AntiCheatDateTime::LastConfirmedDateTimeKey, DateTime()), HarnessStart());

    // Moves the device clock between the guess and the answer, so the stored device time must read
    // 00:01. That tells a rewritten entry from one left over from the guess.
    Harness().DeviceClock().Advance(1min);
    ASSERT_TRUE(WaitForServerRequestToEnd());
    const DateTime stored = storage.GetDateTime(AntiCheatDateTime::LastConfirmedDateTimeKey, DateTime());
    EXPECT_EQ(stored, serverTime);
    EXPECT_EQ(stored.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(storage.GetDateTime(AntiCheatDateTime::LastConfirmedSystemDateTimeKey, DateTime()),
              HarnessStart() + TimeSpan(0, 1, 0));
    // Still 1, because waiting for the request only pumps frames of zero length. The default of -1
    // makes a missing key fail the check.
    EXPECT_EQ(storage.Get<std::int64_t>(AntiCheatDateTime::LastConfirmedDeviceUptimeKey, -1), 1);
    EXPECT_EQ(storage.Get<float>(AntiCheatDateTime::LastConfirmedPlayTimeKey, -1.0f), 1.5f);
}

// A certificate for 127.0.0.1 signed by its own key: a chain nobody trusts.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() {
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extension added below.
        X509_set_version(_certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(_certificate), 1);
        // Both limits are offsets in seconds from now: valid since a minute ago and for one hour
        // ahead.
        X509_gmtime_adj(X509_getm_notBefore(_certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(_certificate), 3600);
        X509_set_pubkey(_certificate, _key);
        X509_NAME* name = X509_get_subject_name(_certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // Using the subject as issuer is what makes the certificate self-signed.
        X509_set_issuer_name(_certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, _certificate, _certificate, nullptr, nullptr, 0);
        // Clients check an IP host against an address entry of the subject alternative name, so
        // the certificate does match its host and the missing trust is left as the reason for
        // failure.
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(_certificate, extension, -1);
        // X509_add_ext stores a copy, so the original must be freed here.
        X509_EXTENSION_free(extension);
        // Signing comes last because the signature covers the fields set above; a later change
        // would break it.
        X509_sign(_certificate, _key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        // X509_set_pubkey took its own reference to the key, so the certificate and the key are
        // each freed once here.
        X509_free(_certificate);
        EVP_PKEY_free(_key);
    }
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* Certificate() const { return _certificate; }
    EVP_PKEY* Key() const { return _key; }

private:
    // Both members are created before the constructor body runs, which fills in and signs the
    // certificate with them.
    EVP_PKEY* _key = EVP_EC_gen("P-256");
    X509* _certificate = X509_new();
};

TEST_F(ClockTest, AnHttpsAnswerThatFailsCertificateVerificationConfirmsNothing) {
    // Declared before the server so that it outlives it, since the server is built from the raw
    // pointers this object still owns.
    SelfSignedCertificate certificate;
    TimeServer untrusted(std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key()));
    // A date years away from the device clock would be plain to see if the clock accepted it.
    untrusted.SetDate(HttpDate(DateTime(2030, 1, 1, DateTimeKind::Utc)));
    PointGameServerAt(untrusted.Url("https"));
    ConfirmationRecorder recorder;

    AntiCheatDateTime::UtcNow();
    ASSERT_TRUE(WaitForServerRequestToEnd());
    EXPECT_EQ(AntiCheatDateTime::LastConfirmedTimestampSource(), TimestampSource::Guess);
    EXPECT_EQ(AntiCheatDateTime::UtcNow(), HarnessStart());
    // The client gives up during the TLS handshake, so no HTTP request reaches the handler.
    EXPECT_EQ(untrusted.Requests(), 0);
    EXPECT_EQ(recorder.Sources(), std::vector<TimestampSource>{TimestampSource::Guess});
}

}  // namespace
}  // namespace kor
