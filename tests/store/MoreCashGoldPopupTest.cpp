// The more-cash-or-gold popup shown by the view layer: what a spend the balance does not cover
// offers, what taking an offer pays and reports (or only reports, for a caller that pays itself),
// and the one failure report of every other close.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "store/MoreCashGoldPopup.h"

namespace kor {
namespace {

using loader_scene::CreateElement;
using testing::D;

struct Report {
    bool Success = false;
    Currencies Spent;
};

class MoreCashGoldPopupTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        StartGameState();  // 1000 cash and 10 gold
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        view = &canvas.AddComponent<PopupManagerView>();
        engine::GameObject& root = CreateElement("MoreCashGoldPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        popup = &root.AddComponent<MoreCashGoldPopup>();
        engine::GameObject& content = CreateElement("View", root, {0, 0}, {1, 1}).GetGameObject();
        popup->SetView(&content);
        title = &Label("Title", content);
        body = &Label("Body", content);
        popup->SetTexts(title, body);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& button = CreateElement("Offer" + std::to_string(i), content, {0, 0}, {1, 1}).GetGameObject();
            offers[i] = {&button, &Label("Amount1", button), &Label("Amount2", button)};
            popup->AddOfferButton(offers[i]);
        }
        view->AddPopup(*popup);
        view->Initialize(Popups(), nullptr);
        popup->Initialize(State());
    }
    void TearDown() override {
        Localization::ResetForTesting();
        testing::GameStateTest::TearDown();
    }
    static engine::Text& Label(const std::string& name, engine::GameObject& parent) {
        return CreateElement(name, parent, {0, 0}, {1, 1}).GetGameObject().AddComponent<engine::Text>();
    }
    MoreCashGoldPopupRequest::PurchaseCallbackHandler Recorder() {
        return [this](bool success, const Currencies& spent) {
            ++reports;
            report = Report{success, spent};
        };
    }

    PopupManagerView* view = nullptr;
    MoreCashGoldPopup* popup = nullptr;
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    MoreCashGoldPopup::OfferView offers[2];
    int reports = 0;
    std::optional<Report> report;
};

TEST_F(MoreCashGoldPopupTest, MissingCashOffersCashPlusGoldAndAllGoldAndTakingOnePays) {
    EXPECT_FALSE(State().SpendCurrencies(Currencies("Cash", D("1500")), 8, true, CurrenciesSpentReason::SpeedupUpgrade, Recorder()));
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->AnalyticsScreenName(), "more_cash_gold");
    EXPECT_EQ(title->GetText(), "Not enough Cash");
    // The missing third of the cash is three gold (a third of 8, rounded up); or all 8 in gold.
    ASSERT_EQ(popup->Offers().size(), 2u);
    EXPECT_EQ(popup->Offers()[0].Currency.GetValue("Gold"), D("3"));
    EXPECT_EQ(popup->Offers()[0].Currency.GetValue("Cash"), D("1000"));
    EXPECT_EQ(popup->Offers()[1].Currency, Currencies("Gold", D("8")));
    EXPECT_EQ(offers[0].Amount1->GetText(), "1,000 Cash +");
    EXPECT_EQ(offers[0].Amount2->GetText(), "3 Gold");
    EXPECT_FALSE(offers[1].Amount2->GetGameObject().ActiveSelf());

    popup->OnOfferClicked(0);
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->Success);
    EXPECT_EQ(report->Spent.GetValue("Gold"), D("3"));
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("0"));
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("7"));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(Popups().IsShowingPopup());
}

// For a caller that pays itself (a command on the city), taking an offer pays nothing here: the
// offer is reported and the popup closes.
TEST_F(MoreCashGoldPopupTest, ForACallerThatPaysTakingAnOfferOnlyReportsIt) {
    auto request = std::make_shared<MoreCashGoldPopupRequest>(Currencies("Cash", D("1500")), 8, true, Recorder());
    request->SetCallerPays(true);
    Popups().RequestPopup(request);
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_EQ(popup->Offers().size(), 2u);
    popup->OnOfferClicked(1);
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->Success);
    EXPECT_EQ(report->Spent, Currencies("Gold", D("8")));
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1000"));
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("10"));
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(MoreCashGoldPopupTest, EveryOtherCloseReportsOneFailure) {
    // Missing gold: no currency offer.
    EXPECT_FALSE(State().SpendCurrencies(Currencies("Gold", D("50")), 0, true, CurrenciesSpentReason::SpeedupUpgrade, Recorder()));
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(title->GetText(), "Not enough Gold");
    EXPECT_EQ(body->GetText(), "You need more gold for this.");
    EXPECT_TRUE(popup->Offers().empty());
    EXPECT_FALSE(offers[0].Root->ActiveSelf());
    popup->OnCloseClicked();
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(report->Success);
    EXPECT_FALSE(popup->IsOpen());

    // A price the balance covers by the time the popup opens: closed at once, a failure.
    Popups().RequestPopup(std::make_shared<MoreCashGoldPopupRequest>(Currencies("Cash", D("10")), 0, true, Recorder()));
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(report->Success);
    EXPECT_FALSE(Popups().IsShowingPopup());
}

}  // namespace
}  // namespace kor
