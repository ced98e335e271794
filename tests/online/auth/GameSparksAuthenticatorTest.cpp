// The backend server and its authenticator: signed out from the start (the no-authentication object,
// never authenticated, no display name), a completed sign-in becomes current and is announced with
// the previous one, a failed one is announced with the current one twice and changes nothing; the
// controller's connection failure and automatic sign-in type follow the two permissions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "device/Settings.h"
#include "foundation/storage/StorageController.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksAuthenticationController.h"
#include "online/auth/GameSparksNoAuthentication.h"
#include "online/auth/TestAuthentications.h"
#include "localization/Localization.h"

namespace kor {
namespace {

// Runs a real server over fresh settings and drives its authenticator with authentications that
// answer inside the call, so every sign-in result can be checked on the following line without
// stepping frames. A listener added in the set-up turns each announcement into one string in
// _changes, which lets a test compare the whole history at its end. The controller is not part of
// this server; the permission test builds its own on the server's authenticator and the same
// settings.
class GameSparksAuthenticatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _server = std::make_unique<GameSparksServer>(*_settings);
        // Object identity, not the name, tells a failed sign-in from a switch: the event then
        // passes the same authentication as both arguments.
        _server->Authenticator().AuthenticationChangedEvent.Add(
            [this](GameSparksAuthentication& next, GameSparksAuthentication& previous) {
                _changes.push_back(next.DisplayName() + (&next == &previous ? " (unchanged)" : " after " + previous.ToString()));
            });
    }
    // The order runs against that of the set-up: the server was built on the settings, and the
    // settings on a dictionary of the storage, so each goes before what it uses.
    void TearDown() override {
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }

    GameSparksAuthenticator& Authenticator() { return _server->Authenticator(); }

    // Declared first, so it is destroyed after the other members.
    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    std::vector<std::string> _changes;
};

TEST_F(GameSparksAuthenticatorTest, TheServerStartsSignedOutWithoutAController) {
    const GameSparksAuthentication& current = Authenticator().CurrentAuthentication();
    EXPECT_NE(dynamic_cast<const GameSparksNoAuthentication*>(&current), nullptr);
    EXPECT_FALSE(current.IsAuthenticated());
    EXPECT_EQ(current.DisplayName(), "");
    EXPECT_EQ(current.ToString(), "GameSparksNoAuthentication: False. ID: ");
    EXPECT_EQ(_server->AuthenticationController(), nullptr);
    EXPECT_FALSE(_server->GameSparksInstance().IsAvailable());
    // The pump runs once a frame on the server's own runner: a queued client callback arrives.
    bool delivered = false;
    // The callback writes to a local by reference, so it has to be delivered before the body ends.
    _server->GameSparksPlatform().ExecuteOnMainThread([&] { delivered = true; });
    _harness.Step(2);
    EXPECT_TRUE(delivered);
    _server->Release();
    EXPECT_TRUE(_server->GameSparksInstance().IsReleased());
}

TEST_F(GameSparksAuthenticatorTest, ASignInBecomesCurrentAndAFailedOneChangesNothing) {
    std::vector<std::string> answers;
    // The authenticator takes ownership of the object, so the test reads it back through
    // CurrentAuthentication().
    Authenticator().AuthenticateWith(
        std::make_unique<testing::SignedInAuthentication>("Ada"),
        [&](GameSparksAuthentication& current) { answers.push_back("signed in as " + current.DisplayName()); },
        [&](const GameSparksException& error) { answers.push_back(std::string("error ") + (error.Error() == GSError::NoConnection ? "NoConnection" : "other")); });
    EXPECT_EQ(Authenticator().CurrentAuthentication().DisplayName(), "Ada");
    EXPECT_TRUE(Authenticator().IsAuthenticatedWith<testing::SignedInAuthentication>());
    EXPECT_FALSE(Authenticator().IsAuthenticatedWith<GameSparksNoAuthentication>());

    // Ada stays signed in during this attempt; the rejected object reports NoConnection and never
    // becomes current.
    Authenticator().AuthenticateWith(
        std::make_unique<testing::RejectedAuthentication>(),
        [&](GameSparksAuthentication& current) { answers.push_back("signed in as " + current.DisplayName()); },
        [&](const GameSparksException& error) { answers.push_back(std::string("error ") + (error.Error() == GSError::NoConnection ? "NoConnection" : "other")); });
    EXPECT_EQ(Authenticator().CurrentAuthentication().DisplayName(), "Ada");

    // Signing in as the no-authentication object signs out.
    Authenticator().AuthenticateWith(std::make_unique<GameSparksNoAuthentication>(_settings.get()), {}, {});
    EXPECT_FALSE(Authenticator().CurrentAuthentication().IsAuthenticated());

    EXPECT_EQ(answers, (std::vector<std::string>{"signed in as Ada", "error NoConnection"}));
    // Three attempts give three entries. The last begins with a blank because the new display name
    // is empty, and the previous authentication still describes itself as signed in while the
    // event runs.
    EXPECT_EQ(_changes, (std::vector<std::string>{"Ada after GameSparksNoAuthentication: False. ID: ", "Ada (unchanged)",
                                                  " after SignedInAuthentication: True. ID: player-Ada"}));
}

TEST_F(GameSparksAuthenticatorTest, TheControllerFollowsThePermissions) {
    GameSparksAuthenticationController controller(*_settings, Authenticator(), _server->GameCenter(), _server->User());
    // In the table, failure means allowed but not signed in, whatever the social flag says. The
    // type ignores signedIn: None when not allowed, otherwise GooglePlayGames with social and
    // Device without.
    struct Case {
        bool allowed;
        bool social;
        bool signedIn;
        bool failure;
        AuthenticationType type;
    };
    // Allowing social sign-in also allows sign-in, so "social but not allowed" cannot be set.
    const Case cases[] = {
        {false, false, false, false, AuthenticationType::None},
        {true, false, false, true, AuthenticationType::Device},
        {true, true, false, true, AuthenticationType::GooglePlayGames},
        {true, true, true, false, AuthenticationType::GooglePlayGames},
        {false, false, true, false, AuthenticationType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowed) + std::to_string(c.social) + std::to_string(c.signedIn));
        _settings->ToggleSocialAuthenticationAllowed(c.social);
        // Set after the social permission, which can switch this one on too, so that the row's own
        // value has the last word.
        _settings->ToggleAuthenticationAllowed(c.allowed);
        // The sign-in carries over between rows: the fourth signs Ada in and the fifth finds her
        // signed in already, so it only withdraws the permissions.
        if (c.signedIn != Authenticator().CurrentAuthentication().IsAuthenticated()) {
            if (c.signedIn) {
                Authenticator().AuthenticateWith(std::make_unique<testing::SignedInAuthentication>("Ada"), {}, {});
            } else {
                Authenticator().AuthenticateWith(std::make_unique<GameSparksNoAuthentication>(_settings.get()), {}, {});
            }
        }
        EXPECT_EQ(controller.HasConnectionFailure(), c.failure);
        EXPECT_EQ(controller.AutoAuthenticationType(), c.type);
    }
}

}  // namespace
}  // namespace kor
