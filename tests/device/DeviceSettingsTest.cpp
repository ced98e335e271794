// The device, its user and its settings: defaults of a fresh install, what is stored, the toggles and
// the language switch.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/testing/Harness.h"
#include "device/Device.h"
#include "foundation/storage/KorGameVersion.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "localization/Localization.h"
#include "localization/SystemLocale.h"
#include "startup/StartupScenes.h"
#include "publisher/MyGameSever.h"
#include "analytics/Analytics.h"

namespace kor {
namespace {

using testing::LogRecorder;

// Builds every test its own storage tree and service connections, then lets it create or restart
// the device on that tree. Settings, user and device write to the tree, while the language, the
// publisher's code and the recorded analytics live in static state that outlasts a test, so SetUp
// and TearDown reset these around each one.
class DeviceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree comes first: NewDevice, SettingsStorage and the tests themselves take their
        // dictionaries from its roots.
        StorageController::Initialize(std::nullopt);
        // Pins the system language, so that the "English" expected of a fresh install does not
        // depend on the machine running the test.
        SystemLocale::SetDefaultLanguages({"en-US"});
        Analytics::ClearRecordedEvents();
        StartupScenes::ConnectServices();
        // Emptied so that a code found here later was set during this test and is not left over
        // from an earlier one.
        MyGameSever::Instance().Lang.clear();
    }
    void TearDown() override {
        // The device goes before the services it was built on: it received the device root of the
        // storage that is shut down last.
        _device.reset();
        Localization::ResetForTesting();
        SystemLocale::SetDefaultLanguages({});
        StorageController::Shutdown();
    }

    Device& NewDevice() {
        // Destroys the old device before the new one is built. Assignment alone would construct
        // the new one first, and both would be alive at once. References obtained from an earlier
        // call dangle from here on.
        _device.reset();
        _device = std::make_unique<Device>(StorageController::DeviceRoot());
        return *_device;
    }
    // A new application run on the same save tree: the stored state, a fresh language state.
    Device& RestartDevice() {
        // Must run while the old device still exists: changed settings reach the tree only through
        // Serialize, so without it the next device would read the earlier state.
        _device->Serialize();
        _device.reset();
        Localization::ResetForTesting();
        return NewDevice();
    }
    // The dictionary is returned by value but still refers to the tree's own data: a Set on the
    // result is seen by the next device.
    static StorageDictionary SettingsStorage() { return StorageController::DeviceRoot().GetStorageDict("Settings"); }
    // Counts the events with exactly this name since the record was last cleared.
    static int AnalyticsCount(std::string_view name) {
        int count = 0;
        for (const auto& event : Analytics::RecordedEvents()) count += event.EventName == name ? 1 : 0;
        return count;
    }

    engine::testing::Harness _harness;
    std::unique_ptr<Device> _device;
};

TEST_F(DeviceSettingsTest, AFreshInstallStartsWithTheDefaults) {
    // Listens before the device exists, because the messages checked below are logged while it is
    // being built.
    LogRecorder log;
    Device& device = NewDevice();
    const Settings& settings = device.Settings();
    EXPECT_TRUE(settings.MusicEnabled());
    EXPECT_TRUE(settings.SoundEffectsEnabled());
    EXPECT_TRUE(settings.NotificationsEnabled());
    EXPECT_FALSE(settings.AuthenticationAllowed());
    EXPECT_FALSE(settings.SocialAuthenticationAllowed());
    EXPECT_EQ(settings.CultureIdentifier(), "English");
    EXPECT_EQ(Localization::CurrentCulture()->Identifier(), "English");
    EXPECT_EQ(MyGameSever::Instance().Lang, "en");
    EXPECT_EQ(device.User().UserKey(), "");
    EXPECT_FALSE(device.User().IsPayingUser());
    EXPECT_EQ(device.NumberOfLowMemoryWarnings(), 0);
    EXPECT_EQ(device.FirstVersion(), KorGameVersion::GetCurrentVersion());
    // The first version is in the game root as soon as the device is built, with no Serialize in
    // between.
    EXPECT_EQ(KorGameVersion(StorageController::GameRoot().GetStorageDict("FirstVersion")),
              KorGameVersion::GetCurrentVersion());
    // The language is information: an error would be reported to the web service at every start.
    EXPECT_EQ(log.Count(engine::LogType::Log, "\u5F53\u524D\u8BED\u8A00:English"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(DeviceSettingsTest, KeepsTheFirstVersionAlreadyInTheGameRoot) {
    // Has to be stored before the device is built, since construction is when a missing first
    // version is filled in with the current one.
    StorageController::GameRoot().Set("FirstVersion", KorGameVersion(1, 2, 3));
    EXPECT_EQ(NewDevice().FirstVersion(), KorGameVersion(1, 2, 3));
    EXPECT_EQ(KorGameVersion(StorageController::GameRoot().GetStorageDict("FirstVersion")), KorGameVersion(1, 2, 3));
}

TEST_F(DeviceSettingsTest, WritesItsStateOnlyWhenSerialisedAndReadsItBack) {
    Device& device = NewDevice();
    device.Settings().ToggleMusic(false);
    device.Settings().ToggleSocialAuthenticationAllowed(true);
    device.Settings().SwitchLanguage("Chinese_Simplified", false);
    device.User().SetUserKey("F00D");
    device.User().SetPayingUser();
    engine::Application::NotifyLowMemory();
    engine::Application::NotifyLowMemory();
    EXPECT_EQ(device.NumberOfLowMemoryWarnings(), 2);
    // The toggle has changed the device in memory only; the key appears when RestartDevice
    // serialises.
    EXPECT_FALSE(SettingsStorage().Contains("MusicEnabled"));

    // The old device is destroyed in this call, so the reference above must not be used any more.
    Device& next = RestartDevice();
    EXPECT_FALSE(next.Settings().MusicEnabled());
    EXPECT_TRUE(next.Settings().SoundEffectsEnabled());
    // Never toggled directly: allowing social sign-in above switched this on as well, and both
    // were stored.
    EXPECT_TRUE(next.Settings().AuthenticationAllowed());
    EXPECT_TRUE(next.Settings().SocialAuthenticationAllowed());
    EXPECT_EQ(next.Settings().CultureIdentifier(), "Chinese_Simplified");
    // RestartDevice reset the language state, so this culture was set again from the stored
    // identifier.
    EXPECT_EQ(Localization::CurrentCulture()->Identifier(), "Chinese_Simplified");
    EXPECT_EQ(next.User().UserKey(), "F00D");
    EXPECT_TRUE(next.User().IsPayingUser());
    EXPECT_EQ(next.NumberOfLowMemoryWarnings(), 2);
}

TEST_F(DeviceSettingsTest, AReleasedDeviceNoLongerCountsLowMemoryWarnings) {
    Device& device = NewDevice();
    device.Release();
    // A second release must be harmless, and the device stays readable afterwards.
    device.Release();
    engine::Application::NotifyLowMemory();
    EXPECT_EQ(device.NumberOfLowMemoryWarnings(), 0);
}

TEST_F(DeviceSettingsTest, AnUnknownStoredLanguageIsReportedOnceAndReplacedByTheDefault) {
    // Written straight into the save, because SwitchLanguage refuses an identifier that is not
    // available.
    SettingsStorage().Set("CultureIdentifier", std::string("Klingon"));
    {
        LogRecorder log;
        EXPECT_EQ(NewDevice().Settings().CultureIdentifier(), "English");
        EXPECT_EQ(log.Count(engine::LogType::Error,
                            "Deserialized invalid CultureIdentifier: Klingon. The identifier 'English' will be used "
                            "instead."),
                  1);
        EXPECT_EQ(Localization::CurrentCulture()->Identifier(), "English");
    }
    // A new recorder counts only the second start. RestartDevice first serialises the replacement,
    // so the new device reads "English" and has nothing to report.
    LogRecorder log;
    RestartDevice();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(SettingsStorage().Get<std::string>("CultureIdentifier", ""), "English");
}

TEST_F(DeviceSettingsTest, ATogglesToItsCurrentValueChangesAndReportsNothing) {
    Settings& settings = NewDevice().Settings();
    int changes = 0;
    settings.SettingChangedEvent.Add([&changes] { ++changes; });
    struct Case {
        const char* name;
        std::function<void(bool)> toggle;
        std::function<bool()> value;
        const char* analyticsEvent;  // null: reports nothing to the sink
    };
    const std::vector<Case> cases = {
        {"music", [&](bool on) { settings.ToggleMusic(on); }, [&] { return settings.MusicEnabled(); },
         "settings_music_changed"},
        {"effects", [&](bool on) { settings.ToggleSoundEffects(on); }, [&] { return settings.SoundEffectsEnabled(); },
         "settings_sfx_changed"},
        {"notifications", [&](bool on) { settings.ToggleNotifications(on); },
         [&] { return settings.NotificationsEnabled(); }, nullptr},
        {"authentication", [&](bool on) { settings.ToggleAuthenticationAllowed(on); },
         [&] { return settings.AuthenticationAllowed(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one device, one listener and one event record, so both counts start again
        // for each row.
        Analytics::ClearRecordedEvents();
        changes = 0;
        // Read from the device because the defaults differ: music goes from true to false,
        // authentication from false to true.
        const bool initial = c.value();
        c.toggle(initial);
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(Analytics::RecordedEvents().empty());
        c.toggle(!initial);
        EXPECT_EQ(c.value(), !initial);
        EXPECT_EQ(changes, 1);
        // Checks the total and not just the name, so an extra event fails too. Notifications, for
        // example, must give one change and no event.
        EXPECT_EQ(Analytics::RecordedEvents().size(), c.analyticsEvent ? 1u : 0u);
        if (c.analyticsEvent) {
            EXPECT_EQ(AnalyticsCount(c.analyticsEvent), 1);
        }
    }
}

TEST_F(DeviceSettingsTest, AllowingSocialSignInAllowsSignInWithItsOwnEvent) {
    Settings& settings = NewDevice().Settings();
    int changes = 0;
    settings.SettingChangedEvent.Add([&changes] { ++changes; });
    settings.ToggleSocialAuthenticationAllowed(true);
    // One call, two changes: sign-in and social sign-in both start as false and each raises the
    // event.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(settings.AuthenticationAllowed());
    EXPECT_TRUE(settings.SocialAuthenticationAllowed());
    EXPECT_EQ(AnalyticsCount("social_authentication"), 1);
    settings.ToggleSocialAuthenticationAllowed(true);
    EXPECT_EQ(changes, 2);
}

TEST_F(DeviceSettingsTest, WithdrawingSocialSignInNeverGrantsSignIn) {
    Settings& settings = NewDevice().Settings();
    settings.ToggleSocialAuthenticationAllowed(true);
    // Leaves social sign-in on while sign-in is off, the one state in which withdrawing the former
    // could wrongly switch the latter back on.
    settings.ToggleAuthenticationAllowed(false);
    int changes = 0;
    // Added after the preparation, so it counts only the withdrawal. A result of 2 would mean that
    // sign-in had been touched as well.
    settings.SettingChangedEvent.Add([&changes] { ++changes; });
    settings.ToggleSocialAuthenticationAllowed(false);
    EXPECT_FALSE(settings.SocialAuthenticationAllowed());
    EXPECT_FALSE(settings.AuthenticationAllowed());
    EXPECT_EQ(changes, 1);
}

TEST_F(DeviceSettingsTest, SwitchingTheLanguageSwitchesTheTranslationsAndThePublisherCode) {
    Settings& settings = NewDevice().Settings();
    int changes = 0;
    settings.SettingChangedEvent.Add([&changes] { ++changes; });
    struct Case {
        const char* identifier;
        const char* lang;
        const char* play;
    };
    // English comes last because it is the starting language: as the first row it would change
    // nothing. In this order each row is a real switch, which gives the 3 changes and 3 events
    // below.
    const std::vector<Case> cases = {
        {"Chinese_Simplified", "zh", "\u5F00\u59CB\u6E38\u620F"},
        {"Farsi", "bs", "\u0628\u0627\u0632\u06CC"},
        {"English", "en", "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        settings.SwitchLanguage(c.identifier, true);
        EXPECT_EQ(settings.CultureIdentifier(), c.identifier);
        EXPECT_EQ(Localization::CurrentCulture()->Identifier(), c.identifier);
        EXPECT_EQ(MyGameSever::Instance().Lang, c.lang);
        EXPECT_EQ(Localization::Key("play")->Translate(), c.play);
    }
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(AnalyticsCount("settings_language_changed"), 3);

    settings.SwitchLanguage("English", true);  // already current
    settings.SwitchLanguage("Klingon", true);  // not available
    // The only one of these three calls to take effect, raising the changes from 3 to 4. Its false
    // keeps the switch out of analytics, so the event count stays at 3.
    settings.SwitchLanguage("Chinese_Simplified", false);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(AnalyticsCount("settings_language_changed"), 3);
}

TEST_F(DeviceSettingsTest, ANewUserKeyIsKeptAndReportedAsTheFriendCodeAndTheSameOneChangesNothing) {
    User& user = NewDevice().User();
    // The friend code and its report count are static and SetUp does not clear them; the exact
    // counts below need a start from zero.
    Analytics::ClearFriendCode();
    user.SetUserKey("ABC");
    user.SetUserKey("ABC");
    EXPECT_EQ(user.UserKey(), "ABC");
    EXPECT_EQ(Analytics::FriendCode(), "ABC");
    EXPECT_EQ(Analytics::FriendCodeReports(), 1);
    user.SetUserKey("XYZ");
    EXPECT_EQ(user.UserKey(), "XYZ");
    EXPECT_EQ(Analytics::FriendCode(), "XYZ");
    EXPECT_EQ(Analytics::FriendCodeReports(), 2);
    // A key that differs only in letter case is another key.
    user.SetUserKey("xyz");
    EXPECT_EQ(Analytics::FriendCodeReports(), 3);
    Analytics::ClearFriendCode();
}

}  // namespace
}  // namespace kor
