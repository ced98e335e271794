// The newsletter against the local web service on loopback: only the exact answer "SUCCESS"
// registers, the first registration of a game pays its reward once as a server gift (a second pays
// nothing, and the claim survives a restart), every other answer shows the error; the tab checks
// the name and the address before anything is sent, and a click while a registration runs does
// nothing. Answers arrive on the harness's frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Device.h"
#include "devserver/web/WebServiceServer.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "events/rewards/RewardProperties.h"
#include "events/rewards/ServerGifts.h"
#include "foundation/config/Parser.h"
#include "foundation/config/PropertiesDictionary.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/StorageController.h"
#include "islands/tiles/ITileConfiguration.h"
#include "localization/Localization.h"
#include "online/NewsletterProperties.h"
#include "online/social/BWPMenuPopup.h"
#include "online/web/BWPNewsLetterContentView.h"
#include "online/web/NewsletterManager.h"
#include "online/web/WebService.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/SpinnerManager.h"
#include "online/web/ServerGiftsLoopbackTest.h"

namespace kor::testing {
namespace {

class NewsletterTest : public ServerGiftsLoopbackTest {
protected:
    void SetUp() override {
        ServerGiftsLoopbackTest::SetUp();
        _properties = std::make_unique<NewsletterProperties>(Config("newsletter.reward=Gold,5\n"), NewsletterProperties::BaseKeyName);
        Start();
    }
    void ReleaseGiftUsers() override { _manager.reset(); }
    void Start() {
        MakeGifts();
        _manager = std::make_unique<NewsletterManager>(StorageController::GameRoot().GetStorageDict("NewsletterManager"),
                                                       *_service, Popups(), *_gifts, Runner(), *_properties);
    }
    // The game saved and started again on its save.
    void Restart() {
        _manager->Serialize();
        _manager.reset();
        _gifts.reset();
        Start();
    }

    struct Outcome {
        int successes = 0;
        int errors = 0;
    };
    // Registers and waits for the answer; the outcome of the callbacks.
    Outcome Register(const std::string& email) {
        Outcome outcome;
        _manager->SubmitEmailAsync(email, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.errors; });
        EXPECT_TRUE(PumpUntil([this] { return !_manager->IsSubmitting(); }));
        return outcome;
    }
    // The generic popups opened since the last call.
    std::vector<std::shared_ptr<GenericPopupRequest>> TakeGeneric() {
        std::vector<std::shared_ptr<GenericPopupRequest>> popups;
        for (const PopupRequestPtr& request : _opened)
            if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(request)) popups.push_back(generic);
        _opened.clear();
        return popups;
    }
    static std::string Text(const ILocalizedStringPtr& text) { return text ? text->Translate() : std::string(); }
    static std::string Key(const char* key) { return Localization::Key(key)->Translate(); }

    // The newsletter tab in a social menu of its own, serving this test's popups.
    BWPNewsLetterContentView& Tab() {
        _canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        BWPMenuPopup& menu = BWPMenuPopup::Create(*_canvas);
        BWPNewsLetterContentView& view = BWPNewsLetterContentView::Create(menu.ContentArea());
        menu.AddContentView(view);
        BWPMenuPopup::Services services;
        services.popupManager = &Popups();
        services.webService = _service.get();
        menu.SetServices(services);
        menu.Initialize(nullptr, Popups());
        view.SetManager(_manager.get());
        return view;
    }

    std::unique_ptr<NewsletterProperties> _properties;
    std::unique_ptr<NewsletterManager> _manager;
};

TEST_F(NewsletterTest, TheFirstRegistrationPaysItsRewardOnceAsAServerGift) {
    const Outcome first = Register("ann@example.com");
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(first.errors, 0);
    const auto forms = _server.Forms("api.php");
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].fields, (std::vector<std::pair<std::string, std::string>>{{"action", "register"}, {"email", "ann@example.com"}}));
    EXPECT_TRUE(_manager->HasClaimedReward());
    EXPECT_EQ(_gifts->UndeliveredReward().GetCurrencies(), Currencies::Parse("Gold,5"));

    // The thank-you popup names the address, cannot be dismissed, and its button shows the gift.
    auto popups = TakeGeneric();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->AnalyticsScreenName(), "newsletter_success");
    EXPECT_FALSE(popups[0]->Dismissable());
    EXPECT_EQ(Text(popups[0]->Title()), Key("thank_you"));
    EXPECT_NE(Text(popups[0]->Body()).find("ann@example.com"), std::string::npos);
    ASSERT_TRUE(popups[0]->GreenButton().has_value());
    popups[0]->GreenButton()->OnClick()();
    EXPECT_TRUE(_gifts->UndeliveredReward().IsEmpty());
    ASSERT_FALSE(_opened.empty());
    const auto gift = std::dynamic_pointer_cast<ReceiveRewardPopupRequest>(_opened.back());
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->GetReward().GetCurrencies(), Currencies::Parse("Gold,5"));
    Popups().ClearAllPopups();
    _opened.clear();

    // A second registration, also after a restart on the save, thanks again and pays nothing.
    Restart();
    EXPECT_TRUE(_manager->HasClaimedReward());
    EXPECT_EQ(Register("ann@example.com").successes, 1);
    EXPECT_TRUE(_gifts->UndeliveredReward().IsEmpty());
    popups = TakeGeneric();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->AnalyticsScreenName(), "newsletter_success");
}

TEST_F(NewsletterTest, OnlyTheExactAnswerSuccessRegisters) {
    struct Case {
        const char* what;
        std::optional<std::string> answer;  // none: the server's own check of the address
        bool fails500;
    };
    const std::vector<Case> cases{
        {"a blank after the word", std::string("SUCCESS "), false},
        {"a line break after the word", std::string("SUCCESS\n"), false},
        {"lower case", std::string("success"), false},
        {"an empty answer", std::string(), false},
        {"the server refusing the address", std::nullopt, false},
        {"no answer at all", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _server.SetRegisterAnswer(c.answer);
        if (c.fails500) _server.Inject("api.php", devserver::WebServiceFault::Http500, 1);
        const Outcome outcome = Register(c.answer || c.fails500 ? "ann@example.com" : "ann@");
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_FALSE(_manager->HasClaimedReward());
        EXPECT_TRUE(_gifts->UndeliveredReward().IsEmpty());
        const auto popups = TakeGeneric();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->AnalyticsScreenName(), "newsletter_error");
        EXPECT_EQ(Text(popups[0]->Title()), Key("oops_something_went_wrong"));
        EXPECT_EQ(Text(popups[0]->Body()), Key("BWP_ERROR"));
    }
    // After every failure the player may try again.
    _server.SetRegisterAnswer(std::nullopt);
    EXPECT_EQ(Register("ann@example.com").successes, 1);
    EXPECT_TRUE(_manager->HasClaimedReward());
}

TEST_F(NewsletterTest, ACallWhileARegistrationRunsIsIgnored) {
    int calls = 0;
    _manager->SubmitEmailAsync("ann@example.com", [&calls] { ++calls; }, [&calls] { ++calls; });
    _manager->SubmitEmailAsync("bob@example.com", [&calls] { calls += 100; }, [&calls] { calls += 100; });
    ASSERT_TRUE(PumpUntil([this] { return !_manager->IsSubmitting(); }));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(_server.Forms("api.php").size(), 1u);
    EXPECT_EQ(_server.Forms("api.php")[0].fields.back().second, "ann@example.com");
}

TEST(NewsletterAddressCheck, AnAddressNeedsAnAt) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"a@", true}, {"ann@example.com", true}, {"@", true}, {"ann.example.com", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(BWPNewsLetterContentView::IsValidEmail(c.text), c.valid) << c.text;
}

TEST_F(NewsletterTest, TheTabChecksTheNameAndTheAddressBeforeSending) {
    BWPNewsLetterContentView& tab = Tab();
    const struct {
        const char* name;
        const char* email;
        const char* bodyKey;
    } refused[] = {{"", "ann@example.com", "register_enter_name"}, {"Ann", "ann.example.com", "register_enter_emailaddress"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.bodyKey);
        tab.Submit(c.name, c.email);
        EXPECT_FALSE(tab.IsBusy());
        const auto popups = TakeGeneric();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->AnalyticsScreenName(), "newsletter_error");
        EXPECT_EQ(Text(popups[0]->Body()), Key(c.bodyKey));
    }
    Harness().Step(3);
    EXPECT_TRUE(_server.Forms("api.php").empty());
}

TEST_F(NewsletterTest, TheTabIsBusyWhileItsRegistrationRunsAndAClickThenDoesNothing) {
    BWPNewsLetterContentView& tab = Tab();
    tab.NameField()->SetText("Ann");
    tab.EmailField()->SetText("ann@example.com");
    tab.OnSubmitClicked();
    EXPECT_TRUE(tab.IsBusy());
    EXPECT_FALSE(tab.SubmitButton()->Interactable());
    EXPECT_TRUE(SpinnerManager::HasRequest(&tab));
    // A second click, with another address, while the first runs.
    tab.EmailField()->SetText("bob@example.com");
    tab.OnSubmitClicked();
    // Nor is anything checked meanwhile: no popup for a name left out.
    tab.Submit("", "no address");
    EXPECT_TRUE(TakeGeneric().empty());
    ASSERT_TRUE(PumpUntil([&tab] { return !tab.IsBusy(); }));
    EXPECT_TRUE(tab.SubmitButton()->Interactable());
    EXPECT_TRUE(tab.SubmitButton()->Enabled());
    EXPECT_FALSE(SpinnerManager::HasRequest(&tab));
    const auto forms = _server.Forms("api.php");
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].fields.back().second, "ann@example.com");
    // The name is never sent.
    for (const auto& field : forms[0].fields) EXPECT_NE(field.second, "Ann");
    // A failure ends the busy state too.
    _server.SetRegisterAnswer(std::string("NO"));
    tab.OnSubmitClicked();
    ASSERT_TRUE(PumpUntil([&tab] { return !tab.IsBusy(); }));
    EXPECT_TRUE(tab.SubmitButton()->Interactable());
    EXPECT_FALSE(SpinnerManager::HasRequest(&tab));
}

}  // namespace
}  // namespace kor::testing
