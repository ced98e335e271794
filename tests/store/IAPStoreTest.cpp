// The in-app store: its loading states, the grants the payment orders hand it and the purchases it
// keeps (in the purchase root) until the purchase handler has granted them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "localization/Localization.h"
#include "store/IAPStore.h"
#include "store/PurchaseHandler.h"

namespace kor {
namespace {

// Records what the store asks of the payment orders.
class RecordingPaymentOrders final : public IPaymentOrders {
public:
    void SetIAPStoreAction(GrantAction grant, FailureAction failed, KnownProductCheck known) override {
        Grant = std::move(grant);
        Failed = std::move(failed);
        Known = std::move(known);
    }
    void onPay(const std::string& identifier) override { Paid.push_back(identifier); }
    void PayBack() override { ++PayBacks; }

    GrantAction Grant;
    FailureAction Failed;
    KnownProductCheck Known;
    std::vector<std::string> Paid;
    int PayBacks = 0;
};

class IAPStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(_folder.Path());
        _runner = std::make_unique<RoutineRunner>("IAPStoreTest");
        MakeStore();
    }
    void TearDown() override {
        _store.reset();
        _runner.reset();
        StorageController::Shutdown();
    }
    void MakeStore() {
        _store.reset();
        _store = std::make_unique<IAPStore>(
            *_runner, [](const StorageDictionary& metadata) { return std::make_unique<QuenStoreProduct>(metadata); },
            &_orders);
    }

    engine::testing::Harness _harness;
    testing::TempFolder _folder;
    std::unique_ptr<RoutineRunner> _runner;
    RecordingPaymentOrders _orders;
    std::unique_ptr<IAPStore> _store;
};

// ProductsNotLoaded at construction, StoreInitializing one frame later and for good (the purchasing
// module never answers); its listener operations move it as the module would.
TEST_F(IAPStoreTest, LoadingErrorStates) {
    EXPECT_EQ(_store->LoadingError(), IAPStoreError::ProductsNotLoaded);
    _harness.Step();
    EXPECT_EQ(_store->LoadingError(), IAPStoreError::StoreInitializing);
    _harness.Step(100);
    EXPECT_EQ(_store->LoadingError(), IAPStoreError::StoreInitializing);

    struct Case {
        std::optional<PurchasingInitializationFailure> failure;  // none: initialised
        IAPStoreError state;
    };
    const Case cases[] = {
        {std::nullopt, IAPStoreError::None},
        {PurchasingInitializationFailure::PurchasingUnavailable, IAPStoreError::PurchasingUnavailable},
        {PurchasingInitializationFailure::NoProductsAvailable, IAPStoreError::NoProductsAvailable},
        {PurchasingInitializationFailure::AppNotKnown, IAPStoreError::AppNotKnown},
        {PurchasingInitializationFailure::Other, IAPStoreError::StoreInitializeFailed},
    };
    for (const Case& c : cases) {
        int initialized = 0;
        const Callback<void()> count = [&initialized] { ++initialized; };
        _store->InitializedEvent.Add(count);
        if (c.failure)
            _store->OnInitializeFailed(*c.failure);
        else
            _store->OnInitialized();
        EXPECT_EQ(_store->LoadingError(), c.state);
        EXPECT_EQ(initialized, 1);
        _store->InitializedEvent.Remove(count);
        // A forced reload starts over.
        _runner->StartCoroutine(_store->LoadProducts(true));
        EXPECT_EQ(_store->LoadingError(), IAPStoreError::ProductsNotLoaded);
        _harness.Step();
        EXPECT_EQ(_store->LoadingError(), IAPStoreError::StoreInitializing);
    }
}

// The reason the purchase handler gives for each loading state.
TEST_F(IAPStoreTest, TheHandlerExplainsTheLoadingState) {
    struct Case {
        std::optional<PurchasingInitializationFailure> failure;
        bool initialise;
        const char* key;  // empty: no text
    };
    const Case cases[] = {
        {std::nullopt, false, "purchase.failed_internet_connection"},
        {PurchasingInitializationFailure::PurchasingUnavailable, false, "purchase.failed_purchasing_unavailable"},
        {PurchasingInitializationFailure::AppNotKnown, false, ""},
        {std::nullopt, true, ""},
    };
    _harness.Step();
    for (const Case& c : cases) {
        if (c.failure) _store->OnInitializeFailed(*c.failure);
        if (c.initialise) _store->OnInitialized();
        const std::string expected = std::string(c.key).empty() ? std::string() : Localization::Key(c.key)->Translate();
        EXPECT_EQ(PurchaseHandler::LoadingErrorText(_store->LoadingError())->Translate(), expected) << c.key;
        _runner->StartCoroutine(_store->LoadProducts(true));
        _harness.Step();
    }
}

// The grants of paid orders: stored before they are announced, one purchase per grant (also of one
// product), gone once consumed; unknown identifiers are dropped.
TEST_F(IAPStoreTest, GrantsWaitInThePurchaseRootUntilConsumed) {
    ASSERT_TRUE(_orders.Grant);
    EXPECT_TRUE(_orders.Known("kor5.pp4.gold.50"));
    EXPECT_FALSE(_orders.Known("kor5.pp4.gold.51"));
    std::vector<std::string> announced;
    _store->PurchaseSuccessEvent.Add([&announced](const Purchase& purchase) {
        // Announced after it is kept.
        announced.push_back(purchase.TransactionID);
    });
    testing::LogRecorder log;
    _orders.Grant("kor5.pp4.gold.51", "order-0");
    EXPECT_EQ(log.Count(engine::LogType::Error, "Couldn't find StoreProduct for 'kor5.pp4.gold.51'"), 1);
    _orders.Grant("kor5.pp4.gold.50", "order-1");
    _orders.Grant("kor5.pp4.gold.50", "");
    _orders.Grant("kor5.pp4.gold.50", "");
    EXPECT_EQ(announced, (std::vector<std::string>{"order-1", "", ""}));
    EXPECT_EQ(_orders.PayBacks, 3);
    ASSERT_EQ(_store->UnconsumedPurchases().size(), 3u);

    _store->MaskPurchaseAsConsumed(_store->UnconsumedPurchases()[1]);
    EXPECT_EQ(_store->UnconsumedPurchases().size(), 2u);
    // Kept across a restart, in order.
    StorageController::Save();
    StorageController::Shutdown();
    StorageController::Initialize(_folder.Path());
    MakeStore();
    const std::vector<Purchase> kept = _store->UnconsumedPurchases();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].TransactionID, "order-1");
    EXPECT_EQ(kept[1].TransactionID, "");
    EXPECT_EQ(kept[0].Product, _store->FindProduct("kor5.pp4.gold.50"));

    _store->MaskPurchaseAsConsumed(kept[0]);
    _store->MaskPurchaseAsConsumed(kept[1]);
    EXPECT_TRUE(_store->UnconsumedPurchases().empty());
    log.Clear();
    _store->MaskPurchaseAsConsumed(kept[1]);
    EXPECT_EQ(log.Count(engine::LogType::Error, "purchase not found in the unconsumed list"), 1);
}

// A purchase goes to the payment orders by identifier; their failure reaches the store's event with
// the product.
TEST_F(IAPStoreTest, PurchasesArePaidThroughThePaymentOrders) {
    const QuenStoreProduct* product = _store->FindProduct("kor5.pp4.cash.2500000");
    ASSERT_NE(product, nullptr);
    _store->InitiatePurchase(*product);
    EXPECT_EQ(_orders.Paid, std::vector<std::string>{"kor5.pp4.cash.2500000"});
    std::vector<std::pair<const QuenStoreProduct*, IAPStorePurchaseFailedError>> failures;
    _store->PurchaseFailedEvent.Add([&failures](const QuenStoreProduct* p, IAPStorePurchaseFailedError e) {
        failures.emplace_back(p, e);
    });
    _orders.Failed("kor5.pp4.cash.2500000", IAPStorePurchaseFailedError::PaymentDeclined);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, product);
    EXPECT_EQ(failures[0].second, IAPStorePurchaseFailedError::PaymentDeclined);
    EXPECT_TRUE(_store->GetProducts([](const QuenStoreProduct&) { return false; }, true).empty());
    EXPECT_EQ(_store->FindProduct([](const QuenStoreProduct&) { return false; }, true), nullptr);
    // The store gone, the payment orders hold no operation of it.
    _store.reset();
    EXPECT_FALSE(_orders.Grant);
}

}  // namespace
}  // namespace kor
