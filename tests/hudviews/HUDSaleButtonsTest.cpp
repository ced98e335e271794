// The display's sale buttons as the game builds them over a sale manager: each shows exactly while
// the running sale covers its currency and counts down to its end, a tap opens the shop on that
// currency's tab, and a sale of no known currency shows neither.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/offers/SaleManager.h"
#include "events/offers/SaleManagerProperties.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/config/Parser.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "engine/render/TextShaper.h"
#include "hudviews/HUDSaleButtons.h"
#include "localization/Localization.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor {
namespace {

// Runs the cash and gold sale buttons over a real sale manager whose server offers no properties;
// the tests hand it sales that end a given number of seconds from now. The fixture builds the
// buttons on a canvas but leaves Initialize, which binds them to the manager, to each test, so a
// sale can be set before or after it. The tests read the state from the buttons component and from
// the built objects, found by name, and a tap's result from the popup manager.
class NoServer final : public IServerProperties {
public:
    const PropertyMap& Properties() const override { return _properties; }

private:
    // Properties() returns a reference to this member, so the map lives as long as the server
    // object, which the fixture holds for the whole test.
    PropertyMap _properties;
};

class HUDSaleButtonsTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        // Built before the manager, which is constructed over it, and held by the fixture until
        // after TearDown has freed the manager.
        _properties = std::make_unique<SaleManagerProperties>(
            PropertiesDictionary(Parser::ParsePropertyFileFormat("")), SaleManagerProperties::BaseKeyName);
        _sales = std::make_unique<SaleManager>(StorageController::GameRoot().GetStorageDict("SaleManager"), _server,
                                               Runner(), *_properties);
        canvas = &engine::GameObject::Create("HUDCanvas");
        canvas->AddComponent<engine::RectTransform>();
        auto& regions = canvas->AddComponent<HUDRegionUpdater>();
        buttons = &HUDSaleButtons::Create(*canvas, regions);
    }
    void TearDown() override {
        // The buttons go first and a frame passes before the manager is freed, so they are not
        // left bound to a freed manager.
        if (canvas != nullptr) engine::Object::Destroy(*canvas);
        Harness().Step();
        _sales.reset();
        Popups().ClearAllPopups();
        testing::GameStateTest::TearDown();
    }

    // Goes from the canvas through its "SaleButtons" child to the named button. Hidden buttons are
    // found too, which the check of an inactive "CashSaleButton" relies on.
    engine::GameObject& Find(const std::string& name) const {
        engine::Transform* group = canvas->GetTransform().Find("SaleButtons");
        engine::Transform* found = group != nullptr ? group->Find(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found->GetGameObject();
    }
    std::string TimeText(const std::string& button) const {
        return Find(button).GetTransform().Find("Timer")->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
    // The end is counted from the game's own clock at the time of the call, and the new sale
    // replaces the one running.
    void Set(SaleType type, double seconds) {
        _sales->SetCurrentSale(Sale(AntiCheatDateTime::UtcNow().AddSeconds(seconds), type, SaleSource::DorvanServer));
    }

    NoServer _server;
    std::unique_ptr<SaleManagerProperties> _properties;
    std::unique_ptr<SaleManager> _sales;
    engine::GameObject* canvas = nullptr;
    HUDSaleButtons* buttons = nullptr;
};

TEST_F(HUDSaleButtonsTest, EachButtonShowsWhileTheSaleCoversItsCurrency) {
    struct Case {
        SaleType type;
        bool cash;
        bool gold;
    };
    const Case cases[] = {{SaleType::CashSale, true, false},
                          {SaleType::GoldSale, false, true},
                          {SaleType::CashGoldSale, true, true},
                          {SaleType::None, false, false}};
    buttons->Initialize(*_sales, Popups());
    EXPECT_FALSE(buttons->CashShown());
    EXPECT_FALSE(buttons->GoldShown());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Set(c.type, 3600);
        EXPECT_EQ(buttons->CashShown(), c.cash);
        EXPECT_EQ(buttons->GoldShown(), c.gold);
        // Looks at the built object as well, so the component's answer and what is on the display
        // must agree.
        EXPECT_EQ(Find("CashSaleButton").ActiveSelf(), c.cash);
    }
    _sales->SetCurrentSale(std::nullopt);
    EXPECT_FALSE(buttons->CashShown());
    EXPECT_FALSE(buttons->GoldShown());
}

TEST_F(HUDSaleButtonsTest, AGoldSaleReplacedByACashSaleMovesTheCountdownAndItsEndHidesIt) {
    buttons->Initialize(*_sales, Popups());
    Set(SaleType::GoldSale, 600);
    Harness().Step();
    EXPECT_TRUE(buttons->GoldShown());
    // No step follows before the checks: the buttons must change with the sale itself, not at the
    // next frame.
    Set(SaleType::CashSale, 3600);
    EXPECT_FALSE(buttons->GoldShown());
    ASSERT_TRUE(buttons->CashShown());
    // Gives the countdown a frame to write its text before it is read.
    Harness().Step(1, 1.0f);
    EXPECT_NE(TimeText("CashSaleButton"), "");
    // One frame of an hour, on top of the second already passed, takes the sale beyond its 3600
    // seconds. The manager must then drop it without being told.
    Harness().Step(1, 3600.0f);
    Harness().Step();
    EXPECT_FALSE(_sales->CurrentSale().has_value());
    EXPECT_FALSE(buttons->CashShown());
}

TEST_F(HUDSaleButtonsTest, ASaleRunningAtTheStartShowsAtOnceAndATapOpensItsShopTab) {
    // Set before Initialize, so the buttons have to read the sale already running rather than wait
    // for a change.
    Set(SaleType::CashGoldSale, 3600);
    buttons->Initialize(*_sales, Popups());
    EXPECT_TRUE(buttons->CashShown());
    EXPECT_TRUE(buttons->GoldShown());
    for (const auto& [button, tab] : {std::pair{"CashSaleButton", ShopMenuTabs::Cash}, std::pair{"GoldSaleButton", ShopMenuTabs::Gold}}) {
        // Fires the engine button's own click event, so the link from the built button to its
        // handler is tested too.
        Find(button).GetComponent<engine::Button>()->OnClick().Invoke();
        const auto request = std::dynamic_pointer_cast<ShopPopupRequest>(Popups().TopPopup());
        ASSERT_NE(request, nullptr) << button;
        EXPECT_EQ(request->Tab(), tab);
        // Clears the cash request so that the gold round reads its own.
        Popups().ClearAllPopups();
    }
}

// In Farsi the countdown spells out its minutes and seconds; it stays on one line inside the button
// (a second line fell out of it), smaller where it must.
TEST_F(HUDSaleButtonsTest, TheFarsiCountdownStaysOnOneLineInsideTheButton) {
    const Localization::Culture* farsi = nullptr;
    const Localization::Culture* english = nullptr;
    for (const auto* culture : Localization::AvailableCultures()) {
        if (culture->Identifier() == "Farsi") farsi = culture;
        if (culture->Identifier() == "English") english = culture;
    }
    ASSERT_NE(farsi, nullptr);
    // Both cultures are checked before the switch, so a missing one ends the test with the
    // language unchanged.
    ASSERT_NE(english, nullptr);
    Localization::SetCurrentCulture(farsi);
    buttons->Initialize(*_sales, Popups());
    // 59 * 60 + 48.5 is 3588.5 seconds. The spare half second keeps the text at 59 minutes and 48
    // seconds although a frame passes before it is read.
    Set(SaleType::CashSale, 59 * 60 + 48.5);
    Harness().Step();
    engine::Text& timer = *Find("CashSaleButton").GetTransform().Find("Timer")->GetGameObject().GetComponent<engine::Text>();
    EXPECT_EQ(timer.GetText(), "59 \u062f\u0642\u06cc\u0642\u0647 48 \u062b\u0627\u0646\u06cc\u0647");
    // Lays the text out at once, so the line count and width below belong to the text just
    // checked.
    const engine::TextLayout& layout = timer.ForceLayout();
    EXPECT_EQ(layout.Lines.size(), 1u);
    EXPECT_LE(layout.Width, timer.GetRectTransform()->GetRect().width);
    // The culture is shared by the whole program, so it is put back for the tests that follow. The
    // EXPECT checks above do not leave the test, so a failure there still reaches this line.
    Localization::SetCurrentCulture(english);
}

}  // namespace
}  // namespace kor
