// The chest contents popup: one line per visible item of a silver or gold chest, the platinum chest's
// own element, the key button only while the keys suffice, and the store price in the publisher's
// language order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/chests/TreasureChest.h"
#include "events/chests/TreasureChestProperties.h"
#include "foundation/config/Parser.h"
#include "foundation/config/PropertiesDictionary.h"
#include "currency/FlyingCurrenciesData.h"
#include "store/shop/ShopTestSupport.h"
#include "store/shop/StorePriceText.h"
#include "store/shop/TreasureChestContentsPlatinumElement.h"
#include "store/shop/TreasureChestContentsPopup.h"
#include "store/shop/TreasureChestContentsPopupRequest.h"
#include "store/shop/TreasureChestContentsRegularElement.h"

namespace kor::testing {
namespace {

// The contents are tested at two levels: the text builder alone, on properties parsed from short
// strings, and the whole popup inside the shop fixture. There, OpenFor looks up a chest and its
// store product, requests the popup with both and steps the frames until it is open; the tests
// then press its buttons or read its state. A store purchase shows in _orders, a key payment in
// the game's balance. Tests that open the popup more than once close it and step the frames in
// between.
TEST(TreasureChestContentsTest, OneLinePerVisibleItemWithAKey) {
    // No fixture stands behind this test, so it picks the culture for the English rows itself and
    // resets it at the end.
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
    struct Row {
        const char* visibleItems;
        const char* text;
    };
    const Row rows[] = {
        {"[BuildingCash,Gold,SilverKey]", "Buildings\nGold\nSilver keys"},
        {"[BuildingGold,Cash,Crane,GoldKey,LevelUp,Token]", "Rare buildings\nCash\nCranes\nGold keys\nLevel-ups\nTokens"},
        // An item without a key is left out (and logged).
        {"[Gold,Landmark,Cash]", "Gold\nCash"},
        {"[]", ""},
    };
    for (const Row& row : rows) {
        // Each row becomes a complete two-line property text. The empty list must give an empty
        // string, and the other rows have no line break after their last item.
        const PropertiesDictionary dict(Parser::ParsePropertyFileFormat(std::string("silver.type=treasureChest\nsilver.visibleItems=") + row.visibleItems + "\n"));
        const TreasureChestProperties chest(dict, "silver");
        EXPECT_EQ(TreasureChestContentsRegularElement::BuildContentsString(chest)->Translate(), row.text) << row.visibleItems;
    }
    Localization::ResetForTesting();
}

class TreasureChestContentsPopupTest : public ShopTest {
protected:
    std::string ContentRoot() const override { return KOR5_CONTENT_DIR; }
    void SetUp() override {
        // This must run first, since the lines below use _view, _chests and _timing.
        ShopTest::SetUp();
        _contents = &TreasureChestContentsPopup::Create(_view->GetGameObject());
        _contents->SetLanguageCode([this] { return _language; });
        _contents->Initialize(*_chests, *_timing);
        _view->AddPopup(*_contents);
    }
    // A chest refers to its product by game product name, which differs from the store identifier:
    // an order for the silver chest is recorded as kor5.pp4.chest.silver. The category is compared
    // too, so that only chest products can match.
    void OpenFor(TreasureChestType type) {
        const TreasureChest* chest = _chests->GetChest(type);
        ASSERT_NE(chest, nullptr);
        const std::string name = chest->Properties().IAPGameProductName();
        const QuenStoreProduct* product = _store->FindProduct(
            [&name](const QuenStoreProduct& p) { return p.Category() == StoreProductCategory::Chest && p.GameProductName() == name; },
            false);
        ASSERT_NE(product, nullptr);
        Popups().RequestPopup(std::make_shared<TreasureChestContentsPopupRequest>(*chest, _handler, *product));
        Harness().Step(20, 0.05f);
        ASSERT_TRUE(_contents->IsOpen());
    }
    // Passing true includes inactive children in the search, and ActiveSelf reads the object's own
    // switch, whatever its parents' state. The first match decides. A name that is not found also
    // gives false.
    bool Active(const char* name) {
        for (engine::Transform* t : _contents->GetGameObject().GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject().Name() == name) return t->GetGameObject().ActiveSelf();
        return false;
    }
    TreasureChestContentsPopup* _contents = nullptr;
};

TEST_F(TreasureChestContentsPopupTest, TheKeyButtonNeedsTheKeysTheStoreButtonNot) {
    OpenFor(TreasureChestType::Silver);
    EXPECT_EQ(_contents->AnalyticsScreenName(), "treasure_chest_contents");
    EXPECT_TRUE(Active("RegularElement"));
    EXPECT_FALSE(Active("PlatinumElement"));
    // silver.cost is 10 silver keys, and none have been earned yet.
    EXPECT_FALSE(_contents->KeysButtonInteractable());
    _contents->OnIAPButtonPressed();
    EXPECT_EQ(_orders.Paid, std::vector<std::string>{"kor5.pp4.chest.silver"});
    // The popup gets one second (10 steps of 0.1 s) to close before it is requested again.
    Popups().CloseAllPopups(true);
    Harness().Step(10, 0.1f);

    // Exactly the price is earned, which tests the boundary: 10 keys are enough, and paying leaves
    // 10 - 10 = 0.
    State().EarnCurrencies(Currencies("SilverKey", Decimal(10)), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    OpenFor(TreasureChestType::Silver);
    EXPECT_TRUE(_contents->KeysButtonInteractable());
    _contents->OnKeysButtonClicked();
    EXPECT_EQ(State().Balance().GetValue("SilverKey"), Decimal(0));
}

TEST_F(TreasureChestContentsPopupTest, ThePlatinumChestHasItsOwnElement) {
    OpenFor(TreasureChestType::Platinum);
    EXPECT_TRUE(Active("PlatinumElement"));
    EXPECT_FALSE(Active("RegularElement"));
}

// The store price: the currency word first in Farsi ("bs"), directly followed by the number; the
// number first with a space otherwise.
TEST_F(TreasureChestContentsPopupTest, TheStorePriceReadsInThePublishersOrder) {
    struct Row {
        const char* language;
        const char* text;
    };
    const Row rows[] = {{"bs", "yuan1"}, {"zh", "1 yuan"}, {"en", "1 yuan"}};
    for (const Row& row : rows) {
        // Set before the popup opens; its language lambda reads this field, so the one popup
        // serves all rows.
        _language = row.language;
        OpenFor(TreasureChestType::Silver);
        EXPECT_EQ(_contents->StorePriceText(), row.text) << row.language;
        Popups().CloseAllPopups(true);
        Harness().Step(10, 0.1f);
    }
}

}  // namespace
}  // namespace kor::testing
