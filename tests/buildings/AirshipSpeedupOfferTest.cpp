// The airship's speed-up popup: a tap on the flying airship opens it for the travel's process, paying
// there lands the airship on the next frame, and a popup left open when the airship arrives lets go
// of the process the airship dropped (and closes).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buildings/speedup/AirshipSpeedupOffer.h"
#include "buildings/speedup/SpeedupPopup.h"
#include "buildings/speedup/SpeedupPopupRequest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "islands/worldmap/AirshipState.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "localization/Localization.h"

namespace kor::testing {
namespace {

using Ship = AirshipState::State;

// Joins a real airship, its offer and a speed-up popup through the popup queue's events, with no
// popup manager view in between.
class AirshipSpeedupOfferTest : public WorldMapFixture {
protected:
    void SetUp() override {
        WorldMapFixture::SetUp();
        engine::GameObject& object = engine::GameObject::Create("SpeedupPopup");
        _popup = &object.AddComponent<SpeedupPopup>();
        SpeedupPopup::Parts parts;
        // Walks over the addresses of the label pointers in Parts, so that each one is filled with
        // a text component of its own.
        for (engine::Text** label : {&parts.Title, &parts.Subtitle, &parts.Body, &parts.SpeedupButtonLabel,
                                     &parts.CancelButtonLabel, &parts.Timer}) {
            *label = &engine::GameObject::Create("Label", object.GetTransform()).AddComponent<engine::Text>();
        }
        _title = parts.Title;
        _popup->SetParts(parts);
        _popup->Initialize(nullptr, Popups());
        _popup->Initialize(GameClock(), State());
        // Plays the view's part: other kinds of request also arrive through this event, and only a
        // speed-up request may open this popup.
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) {
            if (std::dynamic_pointer_cast<SpeedupPopupRequest>(request)) _popup->Open(request);
        };
        // The event is raised for any closing request, hence the check that this popup is open at
        // all.
        Popups().PopupClosedEvent += [this](const PopupRequestPtr&, bool) {
            if (_popup->IsOpen()) _popup->Close(true);
        };
        _airship = std::make_unique<AirshipState>(AirshipStorage(), GameClock(), Runner(), GameMultipliers(), State(),
                                                  Islands());
        _offer = std::make_unique<AirshipSpeedupOffer>(*_airship, Popups());
        Islands().OpenIsland(IslandId::Island01);  // lands the new game's airship
    }
    // Reverse order of creation: the offer was built on the airship, and the airship on services
    // of the base fixture, so both must be gone before the base tears down.
    void TearDown() override {
        _offer.reset();
        _airship.reset();
        WorldMapFixture::TearDown();
    }

    // The trip costs nothing, so the balance moves only by what a test earns or pays itself.
    void Send(IslandId to, std::int32_t seconds) {
        _airship->StartTravelling(to, seconds, Currency::CashCurrency(Decimal(0)), CurrenciesSpentReason::AirshipSend,
                                  {});
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_EQ(_airship->CurrentState(), Ship::Travelling);
    }
    // What a tap on the flying airship does.
    void Tap() {
        // Without a travel under way there is no process, and the tap does nothing.
        if (UpspeedableProcess* process = _airship->TravelUpspeedableProcess()) _offer->Request(*process);
    }

    SpeedupPopup* _popup = nullptr;
    engine::Text* _title = nullptr;
    std::unique_ptr<AirshipState> _airship;
    std::unique_ptr<AirshipSpeedupOffer> _offer;
};

TEST_F(AirshipSpeedupOfferTest, PayingInThePopupLandsTheAirshipOnTheNextFrame) {
    // An hour's travel cannot be over at 1100, so the landing below can only come from the
    // payment.
    Send(IslandId::Island02, 3600);
    FrameUntil(1100);
    Tap();
    ASSERT_TRUE(_popup->IsOpen());
    // Holding the request keeps it alive after the popup closes, so its final state can still be
    // read.
    const std::shared_ptr<SpeedupPopupRequest> request = _offer->LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Process(), _airship->TravelUpspeedableProcess());
    EXPECT_EQ(request->AnalyticsScreenName(), "airship");
    EXPECT_EQ(request->Title()->ToString(), "[KeyString=airship]");
    EXPECT_EQ(request->Subtitle()->ToString(), "[KeyString=traveling]");
    EXPECT_EQ(request->CancelButton().Text()->ToString(), "[KeyString=wait]");
    // Read before paying, because the airship drops the process once it lands.
    const Decimal price = _airship->TravelUpspeedableProcess()->UpspeedCost().Value();
    State().EarnCurrencies(Currencies::Parse("Gold,1000"), CurrenciesEarnedReason::Unknown,
                           FlyingCurrenciesData(nullptr, 0));
    // Taken after the gold was earned, so the difference checked below is the price alone.
    const Decimal gold = State().Balance().GetValue("Gold");
    _popup->OnSpeedupClicked();
    EXPECT_EQ(State().Balance().GetValue("Gold"), gold - price);
    // The clock already stands at 1100: this runs a frame without the travel time passing.
    FrameUntil(1100);
    EXPECT_EQ(_airship->CurrentState(), Ship::Hovering);
    EXPECT_EQ(_airship->CurrentIslandId(), IslandId::Island02);
    EXPECT_EQ(request->Process(), nullptr);
    EXPECT_FALSE(request->IsValid());
    EXPECT_FALSE(_popup->IsOpen());
}

TEST_F(AirshipSpeedupOfferTest, APopupStillOpenAtTheArrivalLetsGoOfTheProcessAndCloses) {
    Send(IslandId::Island02, 30);
    Tap();
    ASSERT_TRUE(_popup->IsOpen());
    // The travel ends on its own while the popup is open; its ticks go on after the process is gone.
    FrameUntil(1031);
    EXPECT_EQ(_airship->CurrentState(), Ship::Hovering);
    // The offer still hands out its last request after the arrival, but that request no longer
    // points to the dropped process.
    EXPECT_EQ(_offer->LastRequest()->Process(), nullptr);
    // Three more frames, at 1032, 1033 and 1034, in which the popup has to cope with a request
    // whose process is null.
    for (int second = 0; second < 3; ++second) FrameUntil(1032 + second);
    EXPECT_FALSE(_popup->IsOpen());
}

TEST_F(AirshipSpeedupOfferTest, OnlyTheProcessOfATravelUnderWayIsOffered) {
    // A genuine process, but one the airship did not create, so both requests with it must be
    // turned down.
    UpspeedableProcess stranger(GameClock(), GameMultipliers(), State(), 60, CurrenciesSpentReason::SpeedupAirship);
    _offer->Request(stranger);  // landed: nothing flies
    Send(IslandId::Island02, 60);
    _offer->Request(stranger);  // not the airship's own
    // Still null: neither call even created a request, so the popup queue was not involved.
    EXPECT_EQ(_offer->LastRequest(), nullptr);
    EXPECT_FALSE(_popup->IsOpen());
}

}  // namespace
}  // namespace kor::testing
