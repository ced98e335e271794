// The more-cash-or-gold popup shown by the view layer: what a spend the balance does not cover
// offers (the store's pack for the shortfall first), what taking an offer pays and reports (or only
// reports, for a caller that pays itself), buying a pack through the purchase handler, and the one
// report of every opening whichever way it ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/cranes/CraneManager.h"
#include "economy/state/GameStateTestSupport.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "events/offers/ISaleManager.h"
#include "foundation/application/CriticalProcesses.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/PopupManagerView.h"
#include "purchases/QuenStoreProduct.h"
#include "store/IAPStore.h"
#include "store/IPaymentOrders.h"
#include "store/MoreCashGoldPopup.h"
#include "store/PurchaseHandler.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor {
namespace {

using loader_scene::CreateElement;
using testing::D;

struct Report {
    bool Success = false;
    Currencies Spent;
};

// The payment flow as the store sees it: it keeps the products paid for, and the test answers them
// with the store's own grant and failure operations.
class RecordingPaymentOrders final : public IPaymentOrders {
public:
    void SetIAPStoreAction(GrantAction grant, FailureAction failed, KnownProductCheck) override {
        Grant = std::move(grant);
        Failed = std::move(failed);
    }
    void onPay(const std::string& productIdentifier) override { Paid.push_back(productIdentifier); }
    void PayBack() override {}

    GrantAction Grant;
    FailureAction Failed;
    std::vector<std::string> Paid;
};

class FixedSale final : public ISaleManager {
public:
    FixedSale(bool gold, bool cash) : _gold(gold), _cash(cash) {}
    bool HasGoldSale() const override { return _gold; }
    bool HasCashSale() const override { return _cash; }
    std::optional<DateTime> CurrentSaleExpiration() const override { return std::nullopt; }

private:
    bool _gold;
    bool _cash;
};

class MoreCashGoldPopupTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        engine::Resources::SetContentRoot(KOR5_CONTENT_DIR);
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
        engine::GameObject& container = CreateElement("Offers", content, {0, 0}, {1, 1}).GetGameObject();
        popup->SetButtons(&container, [](engine::GameObject& parent, std::size_t index) -> BuyMoreCurrencyButton& {
            engine::GameObject& object =
                CreateElement("Offer" + std::to_string(index), parent, {0, 0}, {1, 1}).GetGameObject();
            auto& button = object.AddComponent<BuyMoreCurrencyButton>();
            button.SetParts(&Localized("Amount1", object), nullptr, &Localized("Amount2", object), nullptr);
            return button;
        });
        popup->SetLanguageCode([this] { return language; });
        bank = &CreateElement("BankButton", content, {0, 0}, {1, 1}).GetGameObject();
        popup->SetBankButton(bank);
        view->AddPopup(*popup);
        // The success and failure popups of purchases.
        engine::GameObject& generic = CreateElement("GenericPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        message = &generic.AddComponent<GenericPopup>();
        message->SetView(&CreateElement("View", generic, {0, 0}, {1, 1}).GetGameObject());
        view->AddPopup(*message);
        view->Initialize(Popups(), nullptr);
        popup->Initialize(State(), nullptr, nullptr);
    }
    void TearDown() override {
        CloseStore();
        Localization::ResetForTesting();
        testing::GameStateTest::TearDown();
    }

    // The store with the shipped price points, paid through the recording orders, and the purchase
    // handler that grants its shop packs through the game state.
    void OpenStore(const ISaleManager* sale = nullptr) {
        CloseStore();
        store = std::make_unique<IAPStore>(
            Runner(), [](const StorageDictionary& metadata) { return std::make_unique<QuenStoreProduct>(metadata); },
            &orders);
        timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *timing,
                                                Popups());
        stats = std::make_unique<GameStats>(StorageController::GameRoot().GetStorageDict("GameStats"), State());
        handler = &engine::GameObject::Create("PurchaseHandler").AddComponent<PurchaseHandler>();
        handler->Initialize(*store, Popups(), critical, *stats, *cranes, *timing, &State(), nullptr, nullptr, nullptr,
                            nullptr);
        popup->Initialize(*handler);
        popup->Initialize(State(), store.get(), sale);
    }

    // The statistics listen to the game state: they go before it does.
    void CloseStore() {
        if (handler != nullptr) engine::Object::Destroy(handler->GetGameObject());
        handler = nullptr;
        stats.reset();
        cranes.reset();
        store.reset();
        timing.reset();
    }

    static engine::Text& Label(const std::string& name, engine::GameObject& parent) {
        return CreateElement(name, parent, {0, 0}, {1, 1}).GetGameObject().AddComponent<engine::Text>();
    }
    static LocalizedText& Localized(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = CreateElement(name, parent, {0, 0}, {1, 1}).GetGameObject();
        object.AddComponent<engine::Text>();
        return object.AddComponent<LocalizedText>();
    }
    static std::string TextOf(LocalizedText* label) { return label->TextField()->GetText(); }

    MoreCashGoldPopupRequest::PurchaseCallbackHandler Recorder() {
        return [this](bool success, const Currencies& spent) {
            ++reports;
            report = Report{success, spent};
        };
    }
    void Spend(const Currencies& price, std::int32_t maxGoldPrice = 0) {
        EXPECT_FALSE(State().SpendCurrencies(price, maxGoldPrice, true, CurrenciesSpentReason::SpeedupUpgrade, Recorder()));
        ASSERT_TRUE(popup->IsOpen());
    }
    std::string PackOffered() const {
        const auto& offers = popup->Offers();
        return !offers.empty() && offers.front()->IsIAP() ? offers.front()->StoreProduct->Identifier() : "none";
    }
    // The open generic popup's request with that analytics name, or null.
    std::shared_ptr<GenericPopupRequest> Message(std::string_view name) const {
        for (const PopupRequestPtr& open : const_cast<MoreCashGoldPopupTest*>(this)->Popups().OpenedPopupRequests())
            if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(open); generic && generic->AnalyticsScreenName() == name)
                return generic;
        return nullptr;
    }
    // Takes the pack offered first and answers its payment with the store's grant.
    void BuyPackAndConfirm() {
        ASSERT_TRUE(popup->Offers().front()->IsIAP());
        const std::size_t paid = orders.Paid.size();
        popup->Buttons().front()->OnButtonClicked();
        ASSERT_EQ(orders.Paid.size(), paid + 1);
        orders.Grant(orders.Paid.back(), "order-1");
        ASSERT_NE(Message(PurchaseHandler::SuccessPopupName), nullptr);
        message->OnGreenButtonClicked();
    }

    PopupManagerView* view = nullptr;
    MoreCashGoldPopup* popup = nullptr;
    GenericPopup* message = nullptr;
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::GameObject* bank = nullptr;
    std::string language = "en";
    RecordingPaymentOrders orders;
    CriticalProcesses critical;
    std::unique_ptr<IAPStore> store;
    std::unique_ptr<Timing> timing;
    std::unique_ptr<CraneManager> cranes;
    std::unique_ptr<GameStats> stats;
    PurchaseHandler* handler = nullptr;
    int reports = 0;
    std::optional<Report> report;
};

TEST_F(MoreCashGoldPopupTest, MissingCashOffersCashPlusGoldAndAllGoldAndTakingOnePays) {
    Spend(Currencies("Cash", D("1500")), 8);
    EXPECT_EQ(popup->AnalyticsScreenName(), "more_cash_gold");
    EXPECT_EQ(title->GetText(), "Not enough Cash");
    // The missing third of the cash is three gold (a third of 8, rounded up); or all 8 in gold.
    ASSERT_EQ(popup->Offers().size(), 2u);
    EXPECT_EQ(popup->Offers()[0]->Currency.GetValue("Gold"), D("3"));
    EXPECT_EQ(popup->Offers()[0]->Currency.GetValue("Cash"), D("1000"));
    EXPECT_EQ(popup->Offers()[1]->Currency, Currencies("Gold", D("8")));
    const std::vector<BuyMoreCurrencyButton*> buttons = popup->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(TextOf(buttons[0]->GetGameObject().GetTransform().Find("Amount1")->GetGameObject().GetComponent<LocalizedText>()),
              "1,000 +");
    LocalizedText* second = buttons[0]->GetGameObject().GetTransform().Find("Amount2")->GetGameObject().GetComponent<LocalizedText>();
    EXPECT_EQ(TextOf(second), "3");
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    EXPECT_FALSE(buttons[1]->GetGameObject().GetTransform().Find("Amount2")->GetGameObject().ActiveSelf());

    buttons[0]->OnButtonClicked();
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->Success);
    // The currencies actually spent, not the price asked for.
    EXPECT_EQ(report->Spent.GetValue("Gold"), D("3"));
    EXPECT_EQ(report->Spent.GetValue("Cash"), D("1000"));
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
    popup->Buttons()[1]->OnButtonClicked();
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
    Spend(Currencies("Gold", D("50")));
    EXPECT_EQ(title->GetText(), "Not enough Gold");
    EXPECT_EQ(body->GetText(), "You need more gold for this.");
    EXPECT_TRUE(popup->Offers().empty());
    EXPECT_TRUE(popup->Buttons().empty());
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

// A second shortfall while the popup is open for the first: the first caller hears its one failure
// then, and nothing reports to it again when the popup closes.
TEST_F(MoreCashGoldPopupTest, ASecondShortfallEndsTheFirstWithItsOneReport) {
    std::vector<bool> first;
    std::vector<bool> second;
    State().SpendCurrencies(Currencies("Gold", D("50")), 0, true, CurrenciesSpentReason::SpeedupUpgrade,
                            [&first](bool success, const Currencies&) { first.push_back(success); });
    State().SpendCurrencies(Currencies("Gold", D("60")), 0, true, CurrenciesSpentReason::SpeedupUpgrade,
                            [&second](bool success, const Currencies&) { second.push_back(success); });
    EXPECT_EQ(first, std::vector<bool>{false});
    ASSERT_TRUE(popup->IsOpen());
    popup->OnCloseClicked();
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(Popups().IsShowingPopup());
}

// The pack for a shortfall, over packs in the store's order (cheapest first): the regular or the
// sale packs as the running sale says, strictly more than the shortfall, the smallest amount.
TEST_F(MoreCashGoldPopupTest, FindIAPPicksTheSmallestSuitablePack) {
    const auto pack = [](const char* name, const char* category, const char* currency, const char* amount,
                         const char* dollars) {
        StorageDictionary metadata;
        metadata.Set("ProductIdentifier", std::string(name));
        metadata.Set("Available", true);
        metadata.Set("ProductDollarPrice", D(dollars));
        metadata.Set("CustomProperties", std::map<std::string, std::string>{
                                             {"game_category", category}, {std::string(currency) + "_value", amount}});
        return std::make_unique<QuenStoreProduct>(metadata);
    };
    std::vector<std::unique_ptr<QuenStoreProduct>> owned;
    owned.push_back(pack("gold.50", "shop", "gold", "50", "0.99"));
    owned.push_back(pack("gold.50.sale", "shopSale", "gold", "100", "0.99"));
    owned.push_back(pack("cash.2500000", "shop", "cash", "2500000", "0.99"));
    owned.push_back(pack("cash.2500000.sale", "shopSale", "cash", "5000000", "0.99"));
    owned.push_back(pack("cash.2500000.twin", "shop", "cash", "2500000", "1.99"));
    owned.push_back(pack("cash.10000000", "shop", "cash", "10000000", "3.99"));
    owned.push_back(pack("cash.10000000.sale", "shopSale", "cash", "20000000", "3.99"));
    std::vector<QuenStoreProduct*> packs;
    for (const auto& product : owned) packs.push_back(product.get());

    const FixedSale none(false, false), cashSale(false, true), goldSale(true, false);
    struct Case {
        const char* currency;
        const char* missing;
        const ISaleManager* sale;
        const char* expected;
    };
    const Case cases[] = {
        {"Cash", "1000", nullptr, "cash.2500000"},  // the cheaper of two equal packs
        {"Cash", "1000", &none, "cash.2500000"},
        {"Cash", "2500000", &none, "cash.10000000"},  // strictly more than missing
        {"Cash", "10000000", &none, "none"},
        {"Cash", "1000", &cashSale, "cash.2500000.sale"},
        {"Cash", "5000000", &cashSale, "cash.10000000.sale"},
        {"Cash", "1000", &goldSale, "cash.2500000"},  // a gold sale leaves cash packs alone
        {"Gold", "40", &none, "gold.50"},
        {"Gold", "40", &goldSale, "gold.50.sale"},
        {"Gold", "50", &none, "none"},
        {"Gold", "40", &cashSale, "gold.50"},
    };
    for (const Case& c : cases) {
        const QuenStoreProduct* found = MoreCashGoldPopup::FindIAP(packs, c.currency, D(c.missing), c.sale);
        EXPECT_EQ(found != nullptr ? found->Identifier() : "none", c.expected) << c.currency << " " << c.missing;
    }
}

// With the shipped price points: which pack a shortfall offers, and beside it which currency offers.
TEST_F(MoreCashGoldPopupTest, OffersWithTheStorePacks) {
    const FixedSale cashSale(false, true);
    struct Case {
        const char* name;
        const ISaleManager* sale;
        const char* spendFirst;  // paid before, to empty a balance
        const char* price;
        std::int32_t maxGold;
        const char* pack;
        const char* body;
        std::size_t offers;
    };
    const Case cases[] = {
        {"missing 1000 cash", nullptr, "", "Cash,2000", 0, "kor5.pp4.cash.2500000", "you_need_more_cash", 1},
        {"missing exactly 2500000", nullptr, "", "Cash,2501000", 0, "kor5.pp4.cash.10000000", "you_need_more_cash", 1},
        {"during a cash sale", &cashSale, "", "Cash,2000", 0, "kor5.pp4.cash.2500000.sale", "you_need_more_cash", 1},
        // Pack, cash plus 5 gold (half of 10), and all 10 gold.
        {"cash and gold to pay with", nullptr, "", "Cash,2000", 10, "kor5.pp4.cash.2500000", "you_need_more_cash", 3},
        // No cash at all: no offer of cash plus gold, only the pack and all in gold.
        {"no cash at all", nullptr, "Cash,1000", "Cash,500", 8, "kor5.pp4.cash.2500000", "you_need_more_cash", 2},
        {"missing gold", nullptr, "", "Gold,50", 0, "kor5.pp4.gold.50", "you_need_more_gold", 1},
        {"missing gold and cash", nullptr, "", "Gold,50,Cash,5000", 0, "kor5.pp4.gold.50",
         "you_need_more_gold_and_cash", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseStore();
        RestartGameState();
        OpenStore(c.sale);
        if (*c.spendFirst) {
            ASSERT_TRUE(State().SpendCurrencies(Currencies::Parse(c.spendFirst), CurrenciesSpentReason::SpeedupUpgrade));
        }
        Spend(Currencies::Parse(c.price), c.maxGold);
        EXPECT_EQ(PackOffered(), c.pack);
        EXPECT_EQ(body->GetText(), Localization::Key(c.body)->Translate());
        EXPECT_EQ(popup->Offers().size(), c.offers);
        EXPECT_EQ(popup->Buttons().size(), c.offers);
        for (std::size_t i = 1; i < popup->Offers().size(); ++i) EXPECT_FALSE(popup->Offers()[i]->IsIAP());
        popup->OnCloseClicked();
        EXPECT_FALSE(Popups().IsShowingPopup());
    }
    EXPECT_EQ(reports, static_cast<int>(std::size(cases)));
    EXPECT_FALSE(report->Success);
}

TEST_F(MoreCashGoldPopupTest, APackShowsItsStorePriceAfterTheAmount) {
    OpenStore();
    Spend(Currencies("Cash", D("2000")));
    const std::string currency = Localization::Key("huobi")->Translate();
    LocalizedText* amount = popup->Buttons().front()->GetGameObject().GetTransform().Find("Amount1")->GetGameObject().GetComponent<LocalizedText>();
    const std::string dollars = Localization::Integer(popup->Offers().front()->StoreProduct->DollarPrice())->Translate();
    EXPECT_EQ(TextOf(amount), "2,500,000 (" + dollars + " " + currency + ")");
    popup->OnCloseClicked();
    // In Farsi the currency's word comes first.
    language = "bs";
    Spend(Currencies("Cash", D("2000")));
    amount = popup->Buttons().front()->GetGameObject().GetTransform().Find("Amount1")->GetGameObject().GetComponent<LocalizedText>();
    EXPECT_EQ(TextOf(amount), "2,500,000 (" + currency + dollars + ")");
}

// The pack is paid, its success popup confirmed and granted, and only then the price is paid: the
// spend operation reports to the callback once, with the price.
TEST_F(MoreCashGoldPopupTest, BuyingThePackGrantsItThenPaysThePrice) {
    OpenStore();
    Spend(Currencies("Gold", D("50")));
    popup->Buttons().front()->OnButtonClicked();
    ASSERT_EQ(orders.Paid, std::vector<std::string>{"kor5.pp4.gold.50"});
    // Until the payment is answered the popup stays open with its callback.
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(critical.HasCriticalProcess());
    orders.Grant("kor5.pp4.gold.50", "order-1");
    ASSERT_NE(Message(PurchaseHandler::SuccessPopupName), nullptr);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("10"));
    message->OnGreenButtonClicked();
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->Success);
    EXPECT_EQ(report->Spent, Currencies("Gold", D("50")));
    // 10 + 50 granted - 50 paid.
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("10"));
    EXPECT_TRUE(store->UnconsumedPurchases().empty());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(Popups().IsShowingPopup());
}

// Every other way a pack's purchase goes: one report per opening, a failure unless the price was paid.
TEST_F(MoreCashGoldPopupTest, APurchaseThatDoesNotPayThePriceReportsOneFailure) {
    OpenStore();
    // The order failed (a refused recharge, an order the server did not make or claim).
    Spend(Currencies("Gold", D("50")));
    popup->Buttons().front()->OnButtonClicked();
    orders.Failed("kor5.pp4.gold.50", IAPStorePurchaseFailedError::Unknown);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(report->Success);
    EXPECT_FALSE(popup->IsOpen());
    ASSERT_NE(Message(PurchaseHandler::FailedPopupName), nullptr);
    EXPECT_FALSE(critical.HasCriticalProcess());
    message->OnGreenButtonClicked();
    EXPECT_FALSE(Popups().IsShowingPopup());

    // Closed while the payment runs: the failure then; the later grant pays nothing of that price
    // and reports nothing more, also to the next opening.
    Spend(Currencies("Gold", D("50")));
    popup->Buttons().front()->OnButtonClicked();
    popup->OnCloseClicked();
    EXPECT_EQ(reports, 2);
    Spend(Currencies("Gold", D("40")));
    orders.Grant("kor5.pp4.gold.50", "order-2");
    message->OnGreenButtonClicked();
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("60"));
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(popup->IsOpen());
    popup->OnCloseClicked();
    EXPECT_EQ(reports, 3);
    EXPECT_FALSE(report->Success);

    // The gold pack leaves the cash missing: the spend asks again, and that opening reports.
    Spend(Currencies::Parse("Gold,100,Cash,5000"));
    BuyPackAndConfirm();
    EXPECT_EQ(reports, 3);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(title->GetText(), "Not enough Cash");
    popup->OnCloseClicked();
    EXPECT_EQ(reports, 4);
    EXPECT_FALSE(report->Success);
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("110"));
    EXPECT_FALSE(Popups().IsShowingPopup());
}

// For a caller that pays itself, a granted pack is reported as the price to pay, and nothing is paid
// here.
TEST_F(MoreCashGoldPopupTest, ForACallerThatPaysAGrantedPackReportsThePrice) {
    OpenStore();
    auto request = std::make_shared<MoreCashGoldPopupRequest>(Currencies("Gold", D("50")), 0, true, Recorder());
    request->SetCallerPays(true);
    Popups().RequestPopup(request);
    BuyPackAndConfirm();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(report->Success);
    EXPECT_EQ(report->Spent, Currencies("Gold", D("50")));
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("60"));
    EXPECT_FALSE(Popups().IsShowingPopup());

    // A pack that leaves cash missing asks again, still for a caller that pays; closing it is that
    // opening's one report, and nothing was paid.
    request = std::make_shared<MoreCashGoldPopupRequest>(Currencies::Parse("Gold,100,Cash,5000"), 0, true, Recorder());
    request->SetCallerPays(true);
    Popups().RequestPopup(request);
    BuyPackAndConfirm();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->GetRequest<MoreCashGoldPopupRequest>()->CallerPays());
    EXPECT_EQ(reports, 1);
    popup->OnCloseClicked();
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(report->Success);
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("110"));
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("1000"));
}

TEST_F(MoreCashGoldPopupTest, TheBankButtonOpensTheShopOnTheMissingCurrency) {
    struct Case {
        const char* price;
        bool showBank;
        ShopMenuTabs tab;
    };
    const Case cases[] = {{"Gold,50", true, ShopMenuTabs::Gold},
                          {"Gold,50,Cash,5000", true, ShopMenuTabs::Gold},
                          {"Cash,5000", false, ShopMenuTabs::Cash}};
    std::vector<std::optional<ShopMenuTabs>> shopTabs;
    Popups().PopupOpenedEvent.Add([&shopTabs](const PopupRequestPtr& request) {
        if (auto shop = std::dynamic_pointer_cast<ShopPopupRequest>(request)) shopTabs.push_back(shop->Tab());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_FALSE(State().SpendCurrencies(Currencies::Parse(c.price), 0, c.showBank, CurrenciesSpentReason::SpeedupUpgrade, Recorder()));
        EXPECT_EQ(bank->ActiveSelf(), c.showBank);
        const int before = reports;
        shopTabs.clear();
        popup->OnGoToBankClicked();
        EXPECT_EQ(reports, before + 1);
        EXPECT_FALSE(report->Success);
        EXPECT_FALSE(popup->IsOpen());
        // The shop opens once the popups are closed (it has no view here, so it is dropped again).
        ASSERT_EQ(shopTabs.size(), 1u);
        EXPECT_EQ(shopTabs.front(), c.tab);
    }
}

}  // namespace
}  // namespace kor
