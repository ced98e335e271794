// The display's offer elements: the crane offer's countdown, shown while an offer runs, counting down
// every real second and blinking white and red in its last minute; the key-deals button's popup.
#include <gtest/gtest.h>

#include <memory>

#include "buildings/cranes/CraneManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "events/offers/CraneOfferManager.h"
#include "events/offers/KeyDealsPopupRequest.h"
#include "events/offers/OffersTestSupport.h"
#include "foundation/time/Timing.h"
#include "hudviews/HUDCraneOffer.h"
#include "hudviews/HUDKeyDealsButton.h"
#include "localization/Localization.h"

namespace kor::testing {
namespace {

// Three refusals start an offer at once that runs 120 s.
const std::string CraneOffers =
    "craneOfferManager.type=craneOfferManager\ncraneOfferManager.requiredCloseHireCraneCount=3\n"
    "craneOfferManager.maxShowCount=2\ncraneOfferManager.offerDurationSeconds=120\n"
    "craneOfferManager.offerDelaySeconds=0\ncraneOfferManager.offerOrder=[craneGold]\n"
    "craneGold.type=craneOfferCurrency\ncraneGold.cranes=2\ncraneGold.price=Gold,5\n";

// Runs the countdown over real timing, crane and offer managers, set up by the CraneOffers
// properties. No popup view is built, so the tests read requests straight from the popup manager.
class HUDOffersTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        UseBuildings(CraneOffers);
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        // Each manager is built over the ones before it: the cranes over the timing, the offers
        // over the cranes. TearDown frees them in the opposite order, after the countdown is gone.
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
        _manager = std::make_unique<CraneOfferManager>(StorageController::GameRoot().GetStorageDict("CraneOfferManager"),
                                                       *_cranes, Popups(), Runner(), Store(), State(),
                                                       Config().CraneManagerOfferProperties());
        engine::GameObject& root = engine::GameObject::Create("CraneOfferHolder");
        engine::GameObject& group = engine::GameObject::Create("CraneOfferButton", root.GetTransform());
        auto& timer = engine::GameObject::Create("Timer", group.GetTransform()).AddComponent<engine::Text>();
        _countdown = &root.AddComponent<HUDCraneOffer>();
        _countdown->SetParts(&group, &timer);
        _countdown->Initialize(*_manager, Popups());
        _root = &root;
    }
    void TearDown() override {
        engine::Object::Destroy(*_root);
        // The frame of zero seconds completes the destruction of the countdown while the offer
        // manager it was bound to still exists.
        Harness().Step(1, 0.0f);
        _manager.reset();
        _cranes.reset();
        _timing.reset();
        OffersTest::TearDown();
    }
    // Raises the crane manager's cancel event itself, with no hire popup opened or closed. Three
    // calls meet requiredCloseHireCraneCount=3, and with a delay of 0 the offer can start at the
    // next step.
    void Refuse(int times) {
        for (int i = 0; i < times; ++i) _cranes->CraneHireCanceledEvent.Invoke();
    }

    std::unique_ptr<Timing> _timing;
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<CraneOfferManager> _manager;
    engine::GameObject* _root = nullptr;
    HUDCraneOffer* _countdown = nullptr;
};

TEST_F(HUDOffersTest, TheCraneCountdownShowsWhileTheOfferRunsAndBlinksInItsLastMinute) {
    EXPECT_FALSE(_countdown->Shown());
    Refuse(3);
    Harness().Step(1, 0.5f);  // the start passes
    ASSERT_TRUE(_countdown->Shown());
    EXPECT_EQ(_countdown->TimerColor(), HUDCraneOffer::TimerNormalColor);
    // The time left as the player reads it.
    const std::string first = _countdown->TimerText();
    // Of the 120 seconds at most half a second has gone, so about 119.5 are left, which reads as
    // one minute and some seconds.
    EXPECT_NE(first.find(Localization::Format(Localization::Key("minute_symbol"), {Localization::Integer(Decimal(1))})
                             ->Translate()),
              std::string::npos)
        << first;
    // A minute later the text has moved on and the colour is still white.
    Harness().Step(55, 1.0f);
    EXPECT_NE(_countdown->TimerText(), first);
    EXPECT_EQ(_countdown->TimerColor(), HUDCraneOffer::TimerNormalColor);
    // In the last minute each second turns it the other way, white first, then red.
    Harness().Step(10, 1.0f);
    std::vector<engine::Color> colours;
    // One sample a second, in step with the blinking; a longer step could skip a turn and find the
    // same colour twice.
    for (int i = 0; i < 4; ++i) {
        Harness().Step(1, 1.0f);
        colours.push_back(_countdown->TimerColor());
    }
    int changes = 0;
    for (std::size_t i = 1; i < colours.size(); ++i) changes += colours[i] != colours[i - 1];
    // Four samples have three neighbouring pairs, so three changes mean that the colour turned at
    // every second.
    EXPECT_EQ(changes, 3);
    // The count of changes does not tell which colours were seen; this makes sure the blink colour
    // is one of them.
    EXPECT_TRUE(std::find(colours.begin(), colours.end(), HUDCraneOffer::TimerBlinkColor) != colours.end());
    // About 50.5 seconds were left, so 60 carry the offer past its end.
    Harness().Step(60, 1.0f);
    EXPECT_FALSE(_countdown->Shown());
    EXPECT_FALSE(_manager->HasCraneOffer());
}

TEST_F(HUDOffersTest, TappingTheCountdownOpensTheCraneOfferPopupAndTheKeyDealsButtonItsPopup) {
    Refuse(3);
    Harness().Step(1, 0.5f);
    _countdown->OnClicked();
    ASSERT_NE(Popups().TopPopup(), nullptr);
    EXPECT_EQ(Popups().TopPopup()->PopupType().Name(), "CraneOfferPopup");
    // Without this the crane offer's request could still be on top when the key-deals button is
    // checked.
    Popups().ClearAllPopups();
    auto& button = engine::GameObject::Create("KeyDealsButton").AddComponent<HUDKeyDealsButton>();
    button.Initialize(Popups());
    button.OnClicked();
    ASSERT_NE(Popups().TopPopup(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KeyDealsPopupRequest>(Popups().TopPopup()), nullptr);
    // The button was created outside the fixture's root, so TearDown would not remove it.
    engine::Object::Destroy(button.GetGameObject());
}

}  // namespace
}  // namespace kor::testing
