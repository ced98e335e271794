// The flying start deal on the display: its button appears 10 real seconds after the initial
// tutorial with the time left, follows the store's catalogue, and opens the deal's popup, which shows
// the package and its price, pays through the purchase flow and closes once the package is granted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "events/offers/FlyingStartDealManager.h"
#include "events/offers/FlyingStartDealPopup.h"
#include "events/offers/FlyingStartDealPopupRequest.h"
#include "events/offers/OffersTestSupport.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "hudviews/HUDFlyingStartDealButton.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "purchases/QuenStoreProduct.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "quests/tutorial/TutorialTestSupport.h"

namespace kor::testing {
namespace {

// Stands a flying start deal manager on a test store, a one-entry tutorial table and test
// properties, and binds two views to it: the display's button and the deal's popup. StartDeal
// finishes the tutorial and waits out the start delay, after which the tests change the catalogue
// or tap the button and read both views. Time moves through Harness().Step(count, seconds). Buying
// only reaches a callback that records the product and the completion function, so the test itself
// grants the package and then reports it collected.
const std::string Enabled = "flyingStartDeal.type=flyingStartDeal\nflyingStartDeal.enabled=true\n";

// A count of minutes as the player's language writes it.
std::string Minutes(int count) {
    // The text is built from the same kind of key and number formatting as other translated text,
    // so the expectation holds in whichever language runs. The tests look for it as a part of the
    // timer's text, so whatever stands around the minutes does not matter.
    return Localization::Format(Localization::Key("minute_symbol"), {Localization::Integer(Decimal(count))})->Translate();
}

class HUDFlyingStartDealTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        AddProducts();
        UseBuildings(Enabled);
        const StorageDictionary storage = StorageController::GameRoot().GetStorageDict("TutorialManager");
        TutorialManager::Collaborators collaborators{.gameState = &State(), .gameStats = &Stats(),
                                                     .popupManager = &Popups()};
        // The table holds a single tutorial, the one StartDeal reaches with Nth(*_tutorials, 0).
        _tutorials = std::make_unique<TutorialManager>(storage, collaborators,
                                                       TestTable({{TutorialType::BuildCommunity, true}}));
        _intermediary.SetTutorialManager(_tutorials.get());
        _manager = std::make_unique<FlyingStartDealManager>(
            StorageController::GameRoot().GetStorageDict("FlyingStartDeal"), _intermediary, State(), Runner(), Store(),
            Config().FlyingStartDealProperties());

        engine::GameObject& root = engine::GameObject::Create("FlyingStartHolder");
        engine::GameObject& button = engine::GameObject::Create("FlyingStartDealButton", root.GetTransform());
        auto& timer = engine::GameObject::Create("Timer", button.GetTransform()).AddComponent<engine::Text>();
        _button = &root.AddComponent<HUDFlyingStartDealButton>();
        // The component sits on the holder and gets the button as a child object, so switching the
        // button off does not switch off the component that must show it again.
        _button->SetParts(&button, &timer, nullptr);
        _button->Initialize(*_manager, Popups());
        _root = &root;

        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _popup = &FlyingStartDealPopup::Create(canvas);
        _view->AddPopup(*_popup);
        _view->Initialize(Popups(), nullptr);
        // Takes the place of the purchase flow: nothing is paid or granted here. The test decides
        // when to grant the package and when to call the kept function, which lets it look at the
        // popup between the two.
        _popup->Initialize(*_manager, [this](const QuenStoreProduct& product, std::function<void()> collected) {
            _bought = &product;
            _collected = std::move(collected);
        });
        _canvas = &canvas;
        Harness().Step();
    }
    void TearDown() override {
        Popups().ClearAllPopups();
        engine::Object::Destroy(*_root);
        engine::Object::Destroy(*_canvas);
        // A frame of zero seconds lets the destruction of the views finish before the manager they
        // were bound to is freed, without moving the deal's clock.
        Harness().Step(1, 0.0f);
        _manager.reset();
        _intermediary.SetTutorialManager(nullptr);
        _tutorials.reset();
        OffersTest::TearDown();
    }

    // Both products share one category and differ in their product name. The first is the package
    // on sale at 6; the second, at 30, gives the popup the price it compares with. Also called in
    // the middle of a test to refill a cleared store.
    void AddProducts() {
        Store().Add("kor5.pp4.flyingstartdeal",
                    {{"game_category", "flyingStartDeal"}, {"gold_value", "50"}, {"cash_value", "25000"},
                     {"properties", "game_product_name:flying_start_deal"}},
                    true, Decimal(6));
        Store().Add("kor5.pp4.flyingstartdealalternative",
                    {{"game_category", "flyingStartDeal"},
                     {"properties", "game_product_name:flying_start_deal_alternative"}},
                    false, Decimal(30));
    }
    // The initial tutorial finishes and the start delay passes in real seconds.
    void StartDeal() {
        // Nine seconds stay short of the 10 second delay, so the button must still be hidden; two
        // more make 11 and the deal runs. The helper returns void because the ASSERT macros need
        // that.
        _tutorials->TryStartTutorial();
        Nth(*_tutorials, 0).Finish();
        ASSERT_TRUE(_intermediary.InitialTutorialFinished());
        Harness().Step(9, 1.0f);
        ASSERT_FALSE(_button->Shown());
        Harness().Step(2, 1.0f);
        ASSERT_TRUE(_manager->IsActive());
    }

    // Declared ahead of both managers, so it is destroyed after them.
    TutorialIntermediary _intermediary;
    std::unique_ptr<TutorialManager> _tutorials;
    std::unique_ptr<FlyingStartDealManager> _manager;
    // The plain pointers refer to objects that the engine owns; TearDown destroys the two roots
    // and their children go with them.
    engine::GameObject* _root = nullptr;
    engine::GameObject* _canvas = nullptr;
    HUDFlyingStartDealButton* _button = nullptr;
    PopupManagerView* _view = nullptr;
    FlyingStartDealPopup* _popup = nullptr;
    // Null until the buy callback runs, as _collected is empty until then.
    const QuenStoreProduct* _bought = nullptr;
    std::function<void()> _collected;
};

TEST_F(HUDFlyingStartDealTest, TheButtonShowsWithTheTimeLeftWhileTheDealRunsAndHasAProduct) {
    EXPECT_FALSE(_button->Shown());
    StartDeal();
    ASSERT_TRUE(_button->Shown());
    // The time left as the player reads it: hours and minutes of the hour.
    const std::string first = _button->TimerText();
    // About a second of the hour has gone, so 59 whole minutes are left.
    EXPECT_NE(first.find(Minutes(59)), std::string::npos) << first;
    // 61 seconds cross a minute boundary wherever the countdown stands, so a text of hours and
    // minutes must change too.
    Harness().Step(61, 1.0f);
    EXPECT_NE(_button->TimerText(), first);
    // A catalogue without the product hides it; the product back, it shows again.
    Store().Clear();
    Store().RaiseCatalogueReady();
    EXPECT_FALSE(_button->Shown());
    // The handler is called directly, past the hidden object, so it has to refuse by itself when
    // there is no product.
    _button->OnClicked();
    EXPECT_EQ(Popups().TopPopup(), nullptr);
    AddProducts();
    Store().RaiseCatalogueReady();
    EXPECT_TRUE(_button->Shown());
    // The hour runs out: hidden for good.
    Harness().Step(3600, 1.0f);
    EXPECT_FALSE(_manager->IsActive());
    EXPECT_FALSE(_button->Shown());
}

TEST_F(HUDFlyingStartDealTest, ThePopupShowsThePackageAndClosesOnceItIsGranted) {
    StartDeal();
    _button->OnClicked();
    Harness().Step(30, 1.0f / 60);
    ASSERT_TRUE(_popup->IsOpen());
    EXPECT_NE(std::dynamic_pointer_cast<FlyingStartDealPopupRequest>(Popups().TopPopup()), nullptr);
    EXPECT_EQ(_popup->AnalyticsScreenName(), "flying_start_deal");
    EXPECT_EQ(_popup->GoldText(), "50");
    EXPECT_EQ(_popup->CashText(), "25,000");
    EXPECT_EQ(_popup->PriceText(), _manager->StoreProduct()->FormattedPrice());
    EXPECT_TRUE(_popup->WorthShown());
    EXPECT_NE(_popup->WorthText().find(_manager->AlternativeStoreProduct()->FormattedPrice()), std::string::npos);
    ASSERT_TRUE(_popup->TimerShown());
    const std::string first = _popup->TimerText();
    EXPECT_NE(first.find(Minutes(59)), std::string::npos) << first;
    // Three seconds are enough to change the popup's text.
    Harness().Step(3, 1.0f);
    EXPECT_NE(_popup->TimerText(), first);

    // The package's currencies fly from the buy button.
    ASSERT_NE(_popup->AnimationSource(), nullptr);
    EXPECT_EQ(_popup->AnimationSource()->AnimationSource(), _manager.get());
    _popup->OnBuyClicked();
    // Compares addresses: the callback must get the very product the manager offers.
    ASSERT_EQ(_bought, _manager->StoreProduct());
    EXPECT_TRUE(_popup->IsOpen());  // paid but not granted yet
    // The grant comes before the collected call, the order in which a finished purchase reaches
    // the popup here.
    ASSERT_TRUE(_manager->ConsumeProduct(*_bought));
    _collected();
    Harness().Step(30, 1.0f / 60);
    EXPECT_FALSE(_popup->IsOpen());
    EXPECT_FALSE(_button->Shown());
    // A request made after the grant is invalid too, so a used deal cannot be opened again by a
    // new request.
    EXPECT_FALSE(FlyingStartDealPopupRequest(*_manager).IsValid());
}

}  // namespace
}  // namespace kor::testing
