// The welcome screen's gate in the real scenes against the local publisher server: the answers to
// the channel login, the server login and the download, and the screen each leaves (the game started,
// the login form, the message with its retry, the forced-update notice); a local save not on the
// server is kept and uploaded; the registration check in UTF-16 units; the intro skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/MessageBus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "foundation/storage/NativeGameVersion.h"
#include "publisher/PublisherAnalytics.h"
#include "foundation/storage/StorageController.h"
#include "publisher/IChannelSdk.h"
#include "startup/StartupFlowSupport.h"
#include "startup/WelcomeBootstrapper.h"

namespace kor {
namespace {

using devserver::PublisherFault;
using engine::SceneManager;
using devserver::PublisherServer;

constexpr const char* ChannelResult = R"({"username":"flow-player","logintime":"1735689600","RealNameType":1.7,"sign":"flow-sign"})";

// The channel SDK of the test: answers each login with the text it is given, as the real one does.
class ScriptedChannelSdk final : public IChannelSdk {
public:
    explicit ScriptedChannelSdk(std::string* result) : _result(result) {}
    void Login() override {
        engine::MessageBus::Send(std::string(WelcomeView::ReceiverName), std::string(WelcomeView::LoginMethod), *_result);
    }
    void Logout() override {}
    void SetRoleDate(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&) override {}
    void ShowPay(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
    void ShowPay_Bazzar(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&) override {}

private:
    std::string* _result;  // not owned: the test's
};

class WelcomeLoginTest : public testing::StartupFlowFixture {
protected:
    void SetUp() override {
        StartupFlowFixture::SetUp();
        SDKManager::Instance().SetChannelSdk(std::make_unique<ScriptedChannelSdk>(&_channelResult));
    }
    void TearDown() override {
        // No log line of the flow holds the identity or a save text.
        const MyGameSever& client = MyGameSever::Instance();
        std::vector<std::string> secrets{"flow-player", "flow-sign"};
        for (const std::string* field : {&client.Token, &client.UserID}) {
            if (!field->empty()) secrets.push_back(*field);
        }
        if (!client.CunDang.empty()) secrets.push_back(client.CunDang);
        for (const auto& entry : Harness().Log().Entries()) {
            for (const std::string& secret : secrets) {
                EXPECT_EQ(entry.text.find(secret), std::string::npos) << "logged: " << entry.text;
            }
        }
        SDKManager::Instance().SetChannelSdk(nullptr);
        StartupFlowFixture::TearDown();
    }

    // Creates the channel identity's account on the server and returns its user id.
    std::string ExistingAccount() {
        MyGameSever& client = MyGameSever::Instance();
        client.UserName = "flow-player";
        client.LoginTime = "1735689600";
        client.Sign = "flow-sign";
        bool done = false;
        client.UserLogin([&done](int) { done = true; });
        EXPECT_TRUE(RunUntil([&done] { return done; }));
        const std::string userId = client.UserID;
        client.Reset();
        client.Bind(Http());
        return userId;
    }

    std::string _channelResult = ChannelResult;
};

enum class Screen { Game, LoginForm, Retry, UpdateNotice };

struct AnswerCase {
    const char* name;
    std::string channel;
    std::string_view path;  // the request given the fault
    std::optional<PublisherFault> fault;
    bool forcedUpdate;
    Screen screen;
};

std::ostream& operator<<(std::ostream& stream, const AnswerCase& c) { return stream << c.name; }

const char* NameOf(Screen screen) {
    switch (screen) {
        case Screen::Game: return "game";
        case Screen::LoginForm: return "login form";
        case Screen::Retry: return "message with retry";
        case Screen::UpdateNotice: return "update notice";
    }
    return "?";
}

class WelcomeAnswerTest : public WelcomeLoginTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // The screen the welcome view has settled on.
    static std::optional<Screen> Settled() {
        WelcomeView* view = Find<WelcomeView>();
        if (view == nullptr || Find<SplashBrightmoor>() != nullptr) return std::nullopt;
        if (view->IsPlayButtonShown()) return Screen::Game;
        if (Shown("qianggengObj")) return Screen::UpdateNotice;
        if (Shown("RetryButton")) return Screen::Retry;
        if (Shown("LoginPopup") && MyGameSever::Instance().RequestsInFlight() == 0) return Screen::LoginForm;
        return std::nullopt;
    }
};

TEST_P(WelcomeAnswerTest, LeavesItsScreen) {
    const AnswerCase& c = GetParam();
    _channelResult = c.channel;
    if (c.fault) Publisher().Inject(c.path, *c.fault);
    if (c.forcedUpdate) Publisher().SetForcedUpdate("1.0.1", "https://downloads.example/kor5.apk");
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    ASSERT_TRUE(RunUntil([] { return Settled().has_value(); }));
    Harness().Step(3, 0.05f);  // and it stays there
    ASSERT_TRUE(Settled().has_value());
    EXPECT_STREQ(NameOf(*Settled()), NameOf(c.screen));
    WelcomeView& view = *Find<WelcomeView>();
    EXPECT_EQ(view.IsGameStarted(), c.screen == Screen::Game);

    if (c.screen == Screen::UpdateNotice) {
        EXPECT_FALSE(MyGameSever::Instance().errorMsg.empty());
        EXPECT_EQ(Label("text"), MyGameSever::Instance().errorMsg);  // the server's message, no key
        Click({640, 200 + 320 * 0.22f});  // the notice's link, in its lower part
        auto& platform = dynamic_cast<engine::RecordingPlatformServices&>(engine::PlatformServices::Current());
        ASSERT_FALSE(platform.OpenedURLs().empty());
        EXPECT_EQ(platform.OpenedURLs().back(), "https://downloads.example/kor5.apk");
        EXPECT_FALSE(view.IsGameStarted());
    }
    if (c.screen == Screen::Retry) {
        EXPECT_EQ(Label("LogintipsText"), "The server could not be reached. Please try again.");
        // The server (or the channel) answers again: the retry goes on from where it failed.
        Publisher().ClearFaults();
        _channelResult = ChannelResult;
        Click({640, 72});
        EXPECT_TRUE(RunUntil([&view] { return view.IsPlayButtonShown(); }));
    }
    if (view.IsGameStarted()) {
        EXPECT_EQ(MyGameSever::Instance().RealNameType, 1);  // its fraction dropped
        EXPECT_FALSE(Shown("LoginPopup"));
        EXPECT_FALSE(Shown("RetryButton"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WelcomeAnswerTest,
    ::testing::Values(
        AnswerCase{"NewAccountStartsANewGame", ChannelResult, {}, std::nullopt, false, Screen::Game},
        AnswerCase{"LoginCode0ShowsTheForm", ChannelResult, PublisherServer::LoginPath, PublisherFault::CodeZero, false,
                   Screen::LoginForm},
        AnswerCase{"LoginCode3ShowsTheUpdateNotice", ChannelResult, {}, std::nullopt, true, Screen::UpdateNotice},
        AnswerCase{"LoginHttp500", ChannelResult, PublisherServer::LoginPath, PublisherFault::Http500, false, Screen::Retry},
        AnswerCase{"LoginNotJson", ChannelResult, PublisherServer::LoginPath, PublisherFault::NotJson, false, Screen::Retry},
        AnswerCase{"LoginWithoutCode", ChannelResult, PublisherServer::LoginPath, PublisherFault::NoCode, false,
                   Screen::Retry},
        AnswerCase{"DownloadDropped", ChannelResult, PublisherServer::DownloadPath, PublisherFault::Drop, false,
                   Screen::Retry},
        AnswerCase{"DownloadCode0", ChannelResult, PublisherServer::DownloadPath, PublisherFault::CodeZero, false,
                   Screen::Retry},
        AnswerCase{"ChannelResultNotJson", "not json", {}, std::nullopt, false, Screen::Retry}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The marker of a save: the game root's "Marker" (empty when there is none).
std::string MarkerOf(const StorageDictionary& cloudRoot) {
    return cloudRoot.GetStorageDict(std::string(StorageController::GameRootKey)).Get("Marker", std::string());
}

TEST_F(WelcomeLoginTest, AKnownAccountGetsItsServerSaveInPlaceOfTheLocalGame) {
    // The account and its save on the server, from another device; this device's game is another.
    const std::string userId = ExistingAccount();
    ASSERT_FALSE(userId.empty());
    StorageController::GameRoot().Set("Marker", std::string("from the server"));
    MyGameSever::Instance().UserID = userId;
    bool uploaded = false;
    {
        MyGameSever& client = MyGameSever::Instance();
        client.UserName = "flow-player";
        client.LoginTime = "1735689600";
        client.Sign = "flow-sign";
        client.UserLogin([&](int) { client.UpLoadFile([&uploaded](int code) { uploaded = code == 1; }); });
        ASSERT_TRUE(RunUntil([&uploaded] { return uploaded; }));
        client.Reset();
        client.Bind(Http());
    }
    StorageController::GameRoot().Set("Marker", std::string("local"));

    StartToGameScene();
    EXPECT_EQ(StorageController::GameRoot().Get("Marker", std::string()), "from the server");
    EXPECT_EQ(Publisher().Requests(PublisherServer::DownloadPath).size(), 1u);
    EXPECT_FALSE(MyGameSever::Instance().IsSaveNotOnServer());
    // Any save of the game from now on (the autosave's, the quit's) holds a state newer than the
    // server's: the next start keeps it.
    StorageController::Save();  // (this test's storage has no folder: only the tree is written to)
    EXPECT_EQ(MyGameSever::Instance().SaveNotOnServerUser(), userId);
}

TEST_F(WelcomeLoginTest, ALocalSaveNotOnTheServerIsKeptAndUploadedInsteadOfTheOlderServerSave) {
    const std::string userId = ExistingAccount();
    ASSERT_FALSE(userId.empty());
    StorageController::DeviceRoot().Set(MyGameSever::NotOnServerKey, userId);
    StorageController::GameRoot().Set("Marker", std::string("local progress"));

    StartToGameScene();
    EXPECT_EQ(StorageController::GameRoot().Get("Marker", std::string()), "local progress");
    EXPECT_TRUE(Publisher().Requests(PublisherServer::DownloadPath).empty());
    ASSERT_TRUE(RunUntil([&] { return Publisher().SaveOf(userId).has_value(); }));
    EXPECT_EQ(MarkerOf(StorageController::StringToStorage(*Publisher().SaveOf(userId))), "local progress");
    EXPECT_TRUE(RunUntil([] { return !MyGameSever::Instance().IsSaveNotOnServer(); }));
}

// The server holds no save: the local game stays when it is this account's or no account's (a game
// played before logins were asked for), and a new game starts when it is another account's.
class WelcomeOwnGameTest : public WelcomeLoginTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WelcomeOwnGameTest, WithoutAServerSaveTheLocalGameStays) {
    const std::string userId = ExistingAccount();
    ASSERT_FALSE(userId.empty());
    if (GetParam()) StorageController::DeviceRoot().Set(MyGameSever::SaveAccountKey, userId);
    StorageController::GameRoot().Set("Marker", std::string("own game"));
    StartToGameScene();
    EXPECT_EQ(StorageController::GameRoot().Get("Marker", std::string()), "own game");
    ASSERT_TRUE(RunUntil([&] { return Publisher().SaveOf(userId).has_value(); }));
    EXPECT_EQ(MarkerOf(StorageController::StringToStorage(*Publisher().SaveOf(userId))), "own game");
}

INSTANTIATE_TEST_SUITE_P(Owners, WelcomeOwnGameTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThisAccountsGame" : "NoAccountsGame");
                         });

TEST_F(WelcomeLoginTest, WithoutAServerSaveAnotherAccountsLocalGameGivesWayToANewGame) {
    const std::string userId = ExistingAccount();
    ASSERT_FALSE(userId.empty());
    StorageController::DeviceRoot().Set(MyGameSever::SaveAccountKey, userId + "0");
    StorageController::GameRoot().Set("Marker", std::string("another account's game"));
    StartToGameScene();
    EXPECT_EQ(StorageController::GameRoot().Get("Marker", std::string()), "");
    EXPECT_EQ(MyGameSever::Instance().SaveAccount(), userId);
}

TEST_F(WelcomeLoginTest, JudgeAccountCountsUtf16UnitsAndRefusesQuerySigns) {
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    ASSERT_TRUE(RunUntil([] { return Find<WelcomeView>() != nullptr; }));
    engine::Text* label = Any("RegistertipsText")->GetComponent<engine::Text>();
    struct Case {
        const char* name;
        std::string userName;
        std::string password;
        const char* message;  // null: accepted, the label unchanged
    };
    const std::vector<Case> cases = {
        {"2 units of name, 5 of password", "ab", "12345", "The account name needs at least 3 characters."},
        {"3 units of name, 4 of password", "abc", "1234", "The password needs at least 5 characters."},
        {"3 and 5 units pass", "abc", "12345", nullptr},
        {"empty name and password: the name first", "", "", "Please enter an account name."},
        {"empty password", "abc", "", "Please enter a password."},
        {"a character beyond the basic plane is two units", "a\U0001F600", "12345", nullptr},
        {"two Persian letters are two units", "\u0646\u0627", "12345", "The account name needs at least 3 characters."},
        {"& in the name", "ab&c", "12345", "Account name and password may not contain & or =."},
        {"= in the password", "abc", "pass=word", "Account name and password may not contain & or =."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetText("unchanged");
        EXPECT_EQ(WelcomeView::JudgeAccount(c.userName, c.password, label), c.message == nullptr);
        EXPECT_EQ(label->GetText(), c.message != nullptr ? std::string(c.message) : std::string("unchanged"));
    }
    // A server message that is a translation key shows its translation, any other as it is.
    WelcomeView::ChangeTips("BWP_PASSWORD_EMPTY", label);
    EXPECT_EQ(label->GetText(), "Please enter a password.");
    WelcomeView::ChangeTips("This account name is taken.", label);
    EXPECT_EQ(label->GetText(), "This account name is taken.");
    WelcomeView::ChangeTips("", label);
    EXPECT_EQ(label->GetText(), "This account name is taken.");
}

// Every welcome screen starts the publisher's analytics: the advertiser id collected, then the two
// starts with the configured app identifier, no channel and the game's version.
TEST_F(WelcomeLoginTest, EachWelcomeScreenStartsThePublishersAnalytics) {
    PublisherAnalytics::Clear();
    const std::string appId = "kor5test00000042";
    const std::string variable = engine::Settings::EnvironmentName(SDKManager::AnalyticsAppIdSetting);
    ::setenv(variable.c_str(), appId.c_str(), 1);
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    const bool started =
        RunUntil([] { return Find<WelcomeView>() != nullptr && Find<WelcomeView>()->IsGameStarted(); });
    ::unsetenv(variable.c_str());
    ASSERT_TRUE(started);
    const std::string version(NativeGameVersion::Version);
    EXPECT_EQ(PublisherAnalytics::AdvertiserIdCollection(), std::optional<bool>(true));
    EXPECT_EQ(PublisherAnalytics::Starts(), (std::vector<PublisherAnalytics::StartCall>{
                                                {appId, "", version, false}, {appId, "", version, true}}));
}

TEST_F(WelcomeLoginTest, SkippingTheIntroShowsThePlayButtonInTheNextFrame) {
    SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
    ASSERT_TRUE(RunUntil([] { return Find<WelcomeView>() != nullptr && Find<WelcomeView>()->IsGameStarted(); }));
    WelcomeView& view = *Find<WelcomeView>();
    ASSERT_FALSE(view.IsPlayButtonShown());
    view.OnSkipAnimationClicked();
    Harness().Step(1, 0.0f);  // no time passes
    EXPECT_TRUE(view.IsPlayButtonShown());
}

}  // namespace
}  // namespace kor
