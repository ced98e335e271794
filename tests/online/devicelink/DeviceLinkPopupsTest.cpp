// Moving a game between two installations through the device-linking popups, against the backend
// server on loopback: the old device takes a code (a double press sends one request) and shows it
// until it expires, or takes the code the server was told to hand out once; the new device looks
// the code up (an expired code is unknown; ending the entry confirms), confirms, and is linked: a
// failed link lifts the cloud-push block, a failed forced pull after a link keeps it, a pull that
// succeeds offers the reload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "online/LoopbackBackendPopups.h"
#include "online/cloud/CloudStorage.h"
#include "online/devicelink/LinkConfirmPopup.h"
#include "online/devicelink/LinkConfirmPopupRequest.h"
#include "online/devicelink/LinkDevicePopup.h"
#include "online/devicelink/LinkDevicePopupRequest.h"
#include "online/devicelink/LinkGetCodePopup.h"
#include "online/devicelink/LinkGetCodePopupRequest.h"
#include "online/devicelink/LinkUseCodePopup.h"
#include "online/devicelink/LinkUseCodePopupRequest.h"

namespace kor {
namespace {

class DeviceLinkPopupsTest : public testing::LoopbackBackendPopups {
protected:
    void SetUp() override {
        LoopbackBackendPopups::SetUp();
        _entry = &LinkDevicePopup::Create(*_canvas);
        _getCode = &LinkGetCodePopup::Create(*_canvas);
        _useCode = &LinkUseCodePopup::Create(*_canvas);
        _confirm = &LinkConfirmPopup::Create(*_canvas);
        _view->AddPopup(*_entry);
        _view->AddPopup(*_getCode);
        _view->AddPopup(*_useCode);
        _view->AddPopup(*_confirm);
        InitializeView();
    }
    void Connect(GameSparksServer& server) {
        _entry->SetServer(&server, _settings.get());
        _useCode->SetServer(&server, _settings.get());
        _confirm->SetServer(&server);
        _confirm->SetReloadGameScene([this] { ++_reloads; });
    }
    // The confirmation may still hold back the pushes of the server that ends.
    void ServerEnding() override {
        _entry->SetServer(nullptr, nullptr);
        _useCode->SetServer(nullptr, nullptr);
        _confirm->SetServer(nullptr);
    }
    // The old device's code, through the entry popup.
    std::string TakeCode() {
        _popups.CloseAllOpenPopups(true);
        GameSparksServer& old = StartGame("old-device");
        _oldPlayer = old.Authenticator().CurrentAuthentication().UserId();
        Connect(old);
        _popups.RequestPopup(std::make_shared<LinkDevicePopupRequest>());
        StepFrames(1);
        _entry->OnGetCode();
        _entry->OnGetCode();
        EXPECT_FALSE(_entry->Interactable());
        EXPECT_TRUE(StepUntil([&] { return IsOpen(PopupType::Of<LinkGetCodePopup>()); }));
        EXPECT_TRUE(_entry->Interactable());
        return _getCode->ShownLinkCode().Code;
    }
    // The new device, with the code typed into the use-code popup.
    void UseCode(const std::string& code) {
        _popups.CloseAllOpenPopups(true);
        Connect(StartGame("new-device"));
        _popups.RequestPopup(std::make_shared<LinkUseCodePopupRequest>());
        StepFrames(1);
        CodeField().SetText(code);
    }
    CloudStorage& Cloud() { return _server->CloudStorage(); }
    engine::InputField& CodeField() { return *_useCode->GetGameObject().GetComponentInChildren<engine::InputField>(true); }
    std::string Label(engine::Component& popup, const char* name) {
        for (engine::Text* text : popup.GetGameObject().GetComponentsInChildren<engine::Text>(true))
            if (text->GetGameObject().Name() == name) return text->GetText();
        return "(none)";
    }

    LinkDevicePopup* _entry = nullptr;
    LinkGetCodePopup* _getCode = nullptr;
    LinkUseCodePopup* _useCode = nullptr;
    LinkConfirmPopup* _confirm = nullptr;
    std::string _oldPlayer;
    int _reloads = 0;
};

TEST_F(DeviceLinkPopupsTest, TheOldDeviceShowsOneCodeUntilItExpires) {
    const std::string code = TakeCode();
    EXPECT_EQ(_backend->RequestCount("PlayerLinkingRequestLinkCode"), 1);
    EXPECT_EQ(code.size(), 6u);
    EXPECT_EQ(Label(*_getCode, "Code"), code);
    StepFrames(1);  // the countdown's first update
    EXPECT_EQ(Label(*_getCode, "Timer"), Localization::TimeSpan(_getCode->ShownLinkCode().ExpirationDate -
                                                                    AntiCheatDateTime::UtcNow(), false)
                                             ->Translate());

    EXPECT_NE(Label(*_getCode, "Timer"), "");
    _getCode->OnCloseClicked();
    StepFrames(1);
    EXPECT_FALSE(IsOpen(PopupType::Of<LinkGetCodePopup>()));

    // A code whose expiry has passed closes its popup at the first update.
    _popups.RequestPopup(std::make_shared<LinkGetCodePopupRequest>(
        GameSparksUser::LinkCode{"OLD123", AntiCheatDateTime::UtcNow() - TimeSpan::FromSeconds(1)}));
    EXPECT_TRUE(StepUntil([&] { return !IsOpen(PopupType::Of<LinkGetCodePopup>()); }));
}

TEST_F(DeviceLinkPopupsTest, TheServerHandsOutAChosenCodeOnceAndRefusesABadOne) {
    for (const char* bad : {"", "k7m2qx", "K7M 2QX", "ABCDEFGHJKLMNPQRS"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(_backend->SetNextLinkCode(bad));
    }
    ASSERT_TRUE(_backend->SetNextLinkCode("K7M2QX"));
    const std::string chosen = TakeCode();
    EXPECT_EQ(chosen, "K7M2QX");
    // The chosen code is the account's like any other: another installation looks it up.
    UseCode(chosen);
    _useCode->Confirm();
    ASSERT_TRUE(StepUntil([&] { return IsOpen(PopupType::Of<LinkConfirmPopup>()); }));
    EXPECT_EQ(Label(*_confirm, "DisplayName"), "Device");
    // Once: the next code is a random one again, and it ends the chosen one.
    const std::string next = TakeCode();
    EXPECT_NE(next, chosen);
    EXPECT_EQ(_backend->ExpireLinkCodes(chosen), 0);
}

TEST_F(DeviceLinkPopupsTest, AnExpiredCodeIsUnknownAndEndingTheEntryConfirms) {
    const std::string code = TakeCode();
    _backend->ExpireLinkCodes(code);
    UseCode(code);
    _useCode->OnConfirmClicked();
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(Messages(), std::vector<std::string>{Error("social_code_unknown")});
    EXPECT_TRUE(_useCode->Interactable());
    PressOk();

    // A valid code, confirmed with Return in the field: the confirmation shows the old account.
    const std::string fresh = TakeCode();
    UseCode(fresh);
    CodeField().ActivateInputField();
    _harness.TapKey(engine::KeyCode::Return);
    ASSERT_TRUE(StepUntil([&] { return IsOpen(PopupType::Of<LinkConfirmPopup>()); }));
    EXPECT_EQ(Label(*_confirm, "DisplayName"), "Device");
    EXPECT_EQ(Label(*_confirm, "Level"), Localization::Integer(1)->Translate());
    EXPECT_EQ(_backend->RequestCount("UserGetMetaData"), 2);
}

TEST_F(DeviceLinkPopupsTest, AFailedLinkLiftsThePushBlockAFailedPullKeepsIt) {
    const std::string code = TakeCode();
    UseCode(code);
    const std::string newPlayer = _server->Authenticator().CurrentAuthentication().UserId();
    _useCode->Confirm();
    ASSERT_TRUE(StepUntil([&] { return IsOpen(PopupType::Of<LinkConfirmPopup>()); }));
    const int pulls = _backend->RequestCount("CloudStoragePullMetadata");

    // The code expires before the confirmation: the link fails and the pushes are free again.
    _backend->ExpireLinkCodes(code);
    _confirm->OnConfirm();
    EXPECT_TRUE(Cloud().IsPushBlockedBy(_confirm));
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(Messages(), std::vector<std::string>{Error("social_code_unknown")});
    EXPECT_FALSE(Cloud().IsPushBlockedBy(_confirm));
    EXPECT_EQ(_backend->RequestCount("CloudStoragePullMetadata"), pulls);
    EXPECT_TRUE(_confirm->Interactable());
    PressOk();

    // A new code, linked; the forced pull is refused: the block stays.
    const std::string second = TakeCode();
    UseCode(second);
    _backend->InjectErrors("CloudStoragePullMetadata", {{"error", "timeout"}}, 1);
    _useCode->Confirm();
    ASSERT_TRUE(StepUntil([&] { return IsOpen(PopupType::Of<LinkConfirmPopup>()); }));
    const int links = _backend->RequestCount("PlayerLinkingLinkAccounts");
    _confirm->OnConfirm();
    _confirm->OnConfirm();  // busy: one request
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(_backend->RequestCount("PlayerLinkingLinkAccounts"), links + 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{Error("social_code_error")});
    EXPECT_TRUE(Cloud().IsPushBlockedBy(_confirm));
    EXPECT_FALSE(Cloud().IsAllowedToPush());
    // This device now plays as the old device's player, and signs in as it from now on.
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().UserId(), _oldPlayer);
    EXPECT_NE(newPlayer, _oldPlayer);
    PressOk();

    // The same code again: this device already belongs to that account.
    _confirm->OnConfirm();
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(Messages(), std::vector<std::string>{Error("already_linked")});
    PressOk();
}

TEST_F(DeviceLinkPopupsTest, ALinkWhosePullSucceedsOffersTheReload) {
    const std::string code = TakeCode();
    UseCode(code);
    _useCode->Confirm();
    ASSERT_TRUE(StepUntil([&] { return IsOpen(PopupType::Of<LinkConfirmPopup>()); }));
    std::vector<ConflictResolver::ConflictSolution> announced;
    Cloud().ConflictResolutionCompleteEvent.Add(
        [&announced](ConflictResolver::ConflictSolution solution) { announced.push_back(solution); });
    _confirm->OnConfirm();
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"link_device_success:" + Localization::Key("link_account_success")->Translate()});
    // The linked account's cloud game is announced for loading before the success.
    EXPECT_EQ(announced, std::vector<ConflictResolver::ConflictSolution>{ConflictResolver::ConflictSolution::PickCloud});
    EXPECT_EQ(_reloads, 0);
    PressOk();
    EXPECT_EQ(_reloads, 1);

    // A new start of the new device signs in as the old device's player.
    StartGame("new-device");
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().UserId(), _oldPlayer);
}

TEST_F(DeviceLinkPopupsTest, WithoutAControllerNothingIsSentAndTheEntryShowsTheError) {
    GameSparksServer signedOut(*_settings);
    Connect(signedOut);
    _popups.RequestPopup(std::make_shared<LinkDevicePopupRequest>());
    StepFrames(1);
    _entry->OnGetCode();
    EXPECT_EQ(Messages(), std::vector<std::string>{Error("social_code_error")});
    EXPECT_TRUE(_entry->Interactable());
    EXPECT_EQ(_backend->RequestCount("PlayerLinkingRequestLinkCode"), 0);
}

}  // namespace
}  // namespace kor
