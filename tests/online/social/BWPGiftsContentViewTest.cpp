// The social menu's gift-code tab against the local web service on loopback: a redeemed code's
// reward becomes one server gift, shown once in the reward popup as the menu closes; while a code
// is redeemed the field, the redeem button and the menu's close button rest (a second tap sends
// nothing), and they come back on every outcome. The maker's page buttons open their addresses and
// are absent without one. Answers arrive on the harness's frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "device/Device.h"
#include "devserver/web/WebServiceServer.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "engine/ui/InputField.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "events/rewards/RewardProperties.h"
#include "events/rewards/ServerGifts.h"
#include "foundation/config/Parser.h"
#include "foundation/config/PropertiesDictionary.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/StorageController.h"
#include "islands/tiles/ITileConfiguration.h"
#include "localization/Localization.h"
#include "online/BWPMenuPopupRequest.h"
#include "online/social/BWPGiftsContentView.h"
#include "online/social/BWPMenuPopup.h"
#include "online/web/WebService.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/SpinnerManager.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "online/web/ServerGiftsLoopbackTest.h"

namespace kor::testing {
namespace {

int CountEvents(std::string_view name) {
    int count = 0;
    for (const Analytics::RecordedEvent& event : Analytics::RecordedEvents()) count += event.EventName == name;
    return count;
}

class BWPGiftsContentViewTest : public ServerGiftsLoopbackTest {
protected:
    void SetUp() override {
        ServerGiftsLoopbackTest::SetUp();
        MakeGifts();
        _canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = _canvas->AddComponent<PopupManagerView>();
        kit::PopupShell shell;
        view.AddPopup(kit::PopupShell::CreateBare<GenericPopup>("GenericPopup", *_canvas, shell));
        _menu = &BWPMenuPopup::Create(*_canvas);
        _tab = &BWPGiftsContentView::Create(_menu->ContentArea());
        _menu->AddContentView(*_tab);
        BWPMenuPopup::Services services;
        services.popupManager = &Popups();
        services.webService = _service.get();
        services.serverGifts = _gifts.get();
        _menu->SetServices(services);
        view.AddPopup(*_menu);
        view.Initialize(Popups(), nullptr);
        _field = Child("GiftCodeField")->GetComponent<engine::InputField>();
        Analytics::ClearRecordedEvents();
    }
    engine::GameObject* Child(const char* name) const {
        engine::Transform* child = _tab->GetGameObject().GetTransform().Find(name);
        return child != nullptr ? &child->GetGameObject() : nullptr;
    }
    // Nothing in the game names the gift-code tab, which has no tab in the row: a request that names
    // it is the way in.
    void OpenTab() {
        _request = std::make_shared<BWPMenuPopupRequest>(BWPMenuTab::Gifts);
        Popups().RequestPopup(_request);
        Harness().Step(2);
        ASSERT_TRUE(_menu->IsOpen());
        ASSERT_TRUE(_tab->GetGameObject().ActiveSelf());
        _opened.clear();
    }
    bool InputRests() const {
        return !_field->Interactable() && !_menu->CloseControl()->Interactable() && SpinnerManager::HasRequest(_tab);
    }
    bool InputBack() const {
        return _field->Interactable() && _menu->CloseControl()->Interactable() && !SpinnerManager::HasRequest(_tab);
    }
    // Types the code and taps redeem; the tab rests until the answer has been handled.
    void Redeem(const std::string& code) {
        _field->SetText(code);
        _tab->OnRedeemClicked();
        ASSERT_TRUE(_tab->IsRedeeming());
        EXPECT_TRUE(InputRests());
        ASSERT_TRUE(PumpUntil([this] { return !_tab->IsRedeeming(); }));
        Settle();
    }
    // Frames enough for the menu's closing animation and the queued popup behind it.
    void Settle() { Harness().Step(60); }
    std::vector<std::shared_ptr<ReceiveRewardPopupRequest>> OpenedRewards() const {
        std::vector<std::shared_ptr<ReceiveRewardPopupRequest>> rewards;
        for (const PopupRequestPtr& request : _opened)
            if (auto reward = std::dynamic_pointer_cast<ReceiveRewardPopupRequest>(request)) rewards.push_back(reward);
        return rewards;
    }

    BWPMenuPopup* _menu = nullptr;
    BWPGiftsContentView* _tab = nullptr;
    engine::InputField* _field = nullptr;
    std::shared_ptr<BWPMenuPopupRequest> _request;
};

TEST_F(BWPGiftsContentViewTest, ARedeemedCodePaysItsRewardOnceShowsItAndClosesTheMenu) {
    _server.SetRedeemAnswer("SPRING", "G10,C500");
    OpenTab();
    _field->SetText(" SPRING ");
    _tab->OnRedeemClicked();
    ASSERT_TRUE(_tab->IsRedeeming());
    EXPECT_TRUE(InputRests());
    // The close button rests as well, and a second tap while the code is out sends nothing.
    _tab->OnRedeemClicked();
    ASSERT_TRUE(PumpUntil([this] { return !_tab->IsRedeeming(); }));
    Settle();
    const auto forms = _server.Forms("api.php");
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].fields,
              (std::vector<std::pair<std::string, std::string>>{{"action", "redeemcode_extended"}, {"code", "SPRING"}}));

    EXPECT_TRUE(InputBack());
    EXPECT_FALSE(_menu->IsOpen());
    // Closed in the queue too, so the gift's popup waiting behind the menu came up.
    EXPECT_FALSE(Popups().IsPopupRequested(_request));
    EXPECT_EQ(CountEvents("giftcode_redeemed"), 1);
    const auto rewards = OpenedRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->GetReward().GetCurrencies(), Currencies::Parse("Gold,10,Cash,500"));
    EXPECT_TRUE(_gifts->UndeliveredReward().IsEmpty());
    EXPECT_EQ(_gifts->PendingReward().GetCurrencies(), Currencies::Parse("Gold,10,Cash,500"));

    // Collected in the popup, the gift is paid and nothing of it waits to be shown again.
    rewards[0]->OnCollect()(rewards[0]->GetReward());
    Popups().ClosePopup(rewards[0], true);
    Harness().Step(2);
    EXPECT_TRUE(_gifts->PendingReward().IsEmpty());
    _opened.clear();
    _gifts->ReceiveUndeliveredGifts(false);
    EXPECT_TRUE(OpenedRewards().empty());
}

TEST_F(BWPGiftsContentViewTest, InputComesBackOnEveryOutcomeAndOnlyARewardClosesTheMenu) {
    _server.SetRedeemAnswer("GOOD", "SK2");
    _server.SetRedeemAnswer("OLD", "GIFTCODE_EXPIRED");
    _server.SetRedeemAnswer("HOLLOW", "");
    const struct {
        const char* code;
        bool serverError;
        const char* errorKey;  // the error popup's text; none: no error popup
        bool rewarded;
    } rows[] = {
        {"GOOD", false, nullptr, true},
        {"OLD", false, "social_code_expired", false},
        {"HOLLOW", false, nullptr, false},  // no reward in the answer: logged, nothing shown
        {"GOOD", true, "social_code_error", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.code) + (row.serverError ? " (server error)" : ""));
        if (row.serverError) _server.Inject("api.php", devserver::WebServiceFault::Http500, 1);
        OpenTab();
        Redeem(row.code);
        EXPECT_TRUE(InputBack());
        EXPECT_EQ(_menu->IsOpen(), !row.rewarded);
        EXPECT_EQ(OpenedRewards().size(), row.rewarded ? 1u : 0u);
        std::optional<std::string> error;
        for (const PopupRequestPtr& request : _opened)
            if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(request)) {
                EXPECT_EQ(generic->AnalyticsScreenName(), "gift_error");
                error = generic->Body()->Translate();
            }
        EXPECT_EQ(error, row.errorKey ? std::optional(Localization::Key(row.errorKey)->Translate()) : std::nullopt);
        Popups().ClearAllPopups();
        Harness().Step(2);
    }
}

TEST_F(BWPGiftsContentViewTest, ThePageButtonsOpenTheirAddressesAndAreAbsentWithoutOne) {
    engine::GameObject* facebook = Child("FacebookButton");
    engine::GameObject* twitter = Child("TwitterButton");
    ASSERT_NE(facebook, nullptr);
    ASSERT_NE(twitter, nullptr);
    // This build sets no address for either page.
    EXPECT_FALSE(facebook->ActiveSelf());
    EXPECT_FALSE(twitter->ActiveSelf());

    auto& platform = dynamic_cast<engine::RecordingPlatformServices&>(engine::PlatformServices::Current());
    platform.Clear();
    _tab->SetPageAddresses("https://facebook.example/maker", "https://twitter.example/maker");
    EXPECT_TRUE(facebook->ActiveSelf());
    EXPECT_TRUE(twitter->ActiveSelf());
    _tab->OnFacebookClicked();
    _tab->OnTwitterClicked();
    EXPECT_EQ(platform.OpenedURLs(), (std::vector<std::string>{"https://facebook.example/maker", "https://twitter.example/maker"}));

    // An address that is no web page is no button either.
    _tab->SetPageAddresses("https://facebook.example/maker", "javascript:alert(1)");
    EXPECT_TRUE(facebook->ActiveSelf());
    EXPECT_FALSE(twitter->ActiveSelf());
}

}  // namespace
}  // namespace kor::testing
