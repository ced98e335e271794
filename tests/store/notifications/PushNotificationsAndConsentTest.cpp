// The backend's push switch and the consent request. The switch: sent only while signed in, only
// when the notifications setting differs from the value last seen signed in (at creation: the value
// then), with the push token and "true"/"false". The consent request: its three preferences, a
// timestamp that is not a number reading 0, the terms button asking again, and the accept telling
// the named object.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Settings.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/backend/FakeBackendClient.h"
#include "store/notifications/DesktopConsentDialog.h"
#include "store/notifications/GameSparksPushNotifications.h"
#include "store/notifications/WSAConsentRequester.h"

namespace kor {
namespace {

class PushNotificationsToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        auto client = std::make_unique<testing::FakeBackendClient>();
        _client = client.get();
        GameSparksServer::Options options;
        options.Client = std::move(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>("device-1", "key", "secret");
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        _client->ReportAvailable(true);
        Pump();
    }
    void TearDown() override {
        _push.reset();
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }
    void Pump() { _server->GameSparksPlatform().UpdateFromMainThread(); }
    void SignIn() {
        _server->Authenticator().AuthenticateDevice({}, {});
        _client->Answer(_client->sent.size() - 1, testing::SignInReply("p1", "Device"));
        Pump();
    }
    // The toggles sent so far, as their "Enabled" texts.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& request : _client->sent) {
            if (request.Request.Fields.GetString("eventKey") != "PushNotificationsToggle") continue;
            EXPECT_EQ(request.Request.Fields.GetString("PushId"), "");  // no messaging service: no token
            sent.push_back(request.Request.Fields.GetString("Enabled").value_or("?"));
        }
        return sent;
    }

    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    std::unique_ptr<GameSparksPushNotifications> _push;
    testing::FakeBackendClient* _client = nullptr;
};

TEST_F(PushNotificationsToggleTest, SentOnlyWhileSignedInWhenTheSwitchDiffersFromTheLastSeen) {
    _settings->ToggleNotifications(true);
    _push = std::make_unique<GameSparksPushNotifications>(_server->GameSparksInstance(), _server->Authenticator(), *_settings);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> sent;  // all toggles sent after the step
        bool remembered;
    };
    const Step steps[] = {
        {"off while signed out", [&] { _settings->ToggleNotifications(false); }, {}, true},
        {"on again while signed out", [&] { _settings->ToggleNotifications(true); }, {}, true},
        {"off while signed out once more", [&] { _settings->ToggleNotifications(false); }, {}, true},
        // Signed in, the next change of any setting compares with the value remembered at creation.
        {"signed in, the music changes", [&] {
             SignIn();
             _settings->ToggleMusic(!_settings->MusicEnabled());
         }, {"false"}, false},
        {"the music again: unchanged switch", [&] { _settings->ToggleMusic(!_settings->MusicEnabled()); }, {"false"}, false},
        {"on while signed in", [&] { _settings->ToggleNotifications(true); }, {"false", "true"}, true},
        {"off while signed in", [&] { _settings->ToggleNotifications(false); }, {"false", "true", "false"}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Sent(), step.sent);
        EXPECT_EQ(_push->RememberedNotificationsEnabled(), step.remembered);
    }
    // The reply is not waited for: an error reply changes nothing.
    _client->Answer(_client->sent.size() - 1, testing::ErrorReply("error", "timeout"));
    Pump();
    EXPECT_FALSE(_push->RememberedNotificationsEnabled());
    EXPECT_EQ(Sent().size(), 3u);
}

TEST(WSAConsentRequesterTest, ThePreferencesTheTermsAndTheAccept) {
    engine::testing::Harness harness;
    engine::Preferences::DeleteAll();
    auto dialog = std::make_unique<DesktopConsentDialog>();
    DesktopConsentDialog& shown = *dialog;
    WSAConsentRequester requester(std::move(dialog));
    // Never written: no consent, not requested, no time.
    EXPECT_TRUE(requester.IsLocatedInEU());
    EXPECT_FALSE(requester.HasConsent());
    EXPECT_FALSE(requester.HasRequestedConsent());
    EXPECT_EQ(requester.ConsentRequestTimeStamp(), 0);
    engine::Preferences::SetString(WSAConsentRequester::TimeStampKey, "12x");
    EXPECT_EQ(requester.ConsentRequestTimeStamp(), 0);

    std::vector<std::string> told;
    const engine::MessageBus::Registration receiver =
        engine::MessageBus::Register("ConsentListener", "OnConsent", [&told](const std::string& text) { told.push_back(text); });
    const std::int64_t before = AntiCheatDateTime::UtcNow().ToUnixTimeMilliseconds();
    requester.ShowConsentDialog("Title", "Message", "Terms", "Accept", "Quit", "ConsentListener", "OnConsent");
    ASSERT_TRUE(shown.Showing().has_value());
    EXPECT_EQ(shown.Showing()->Buttons, (std::vector<std::string>{"Terms", "Accept"}));  // no quit button
    EXPECT_EQ(shown.Showing()->DefaultButton, 1u);
    EXPECT_TRUE(requester.HasRequestedConsent());
    EXPECT_TRUE(requester.IsShowingConsentDialog());
    EXPECT_GE(requester.ConsentRequestTimeStamp(), before);
    EXPECT_FALSE(requester.HasConsent());

    // The terms: the page, and the same dialog again, still requested and showing.
    ASSERT_TRUE(shown.Press(0));
    ASSERT_TRUE(shown.Showing().has_value());
    EXPECT_EQ(shown.Showing()->Title, "Title");
    EXPECT_TRUE(requester.IsShowingConsentDialog());
    EXPECT_FALSE(requester.HasConsent());

    ASSERT_TRUE(shown.Press(1));
    EXPECT_TRUE(requester.HasConsent());
    EXPECT_FALSE(requester.IsShowingConsentDialog());
    harness.Step();  // the message reaches its receiver on the main thread's next drain
    EXPECT_EQ(told, std::vector<std::string>{"Consent Given"});

    requester.ResetConsent();
    EXPECT_FALSE(requester.HasConsent());
    EXPECT_FALSE(requester.HasRequestedConsent());
    EXPECT_EQ(requester.ConsentRequestTimeStamp(), 0);
    EXPECT_FALSE(shown.Press(1));  // nothing shows
}

}  // namespace
}  // namespace kor
