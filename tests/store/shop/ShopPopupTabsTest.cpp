// The shop's tab bar: the tab the shop opens on is the selected one on its bar (the kit's selected
// picture), shown once per opening; a tap on another tab shows that one, and a tap on the selected one
// changes nothing. The bar holds one tab per ShopMenuTabs value, at that value's place.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/kit/Skin.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor {
namespace {

class ShopPopupTabsTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        view = &canvas.AddComponent<PopupManagerView>();
        std::array<NewBuildingsBadge*, 3> badges{};
        shop = &ShopPopup::Create(canvas, badges);
        shop->TabChangedEvent += [this](ShopMenuTabs tab) { shown.push_back(tab); };
        view->AddPopup(*shop);
        view->Initialize(Popups(), nullptr);
    }
    void TearDown() override {
        Localization::ResetForTesting();
        testing::GameStateTest::TearDown();
    }

    engine::GameObject& Tab(int index) {
        engine::GameObject* found = nullptr;
        for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>(true))
            if (t->GetGameObject().Name() == "Tab" + std::to_string(index)) found = &t->GetGameObject();
        EXPECT_NE(found, nullptr) << index;
        return *found;
    }
    bool Selected(int index) { return Tab(index).GetComponent<engine::Image>()->GetSprite() == kit::Skin::Get("tab_selected"); }
    void Press(int index) {
        engine::PointerEventData click;
        Tab(index).GetComponent<engine::Button>()->OnPointerClick(click);
    }

    PopupManagerView* view = nullptr;
    ShopPopup* shop = nullptr;
    std::vector<ShopMenuTabs> shown;
};

TEST_F(ShopPopupTabsTest, TheTabShownIsTheSelectedOneAndATapOnAnotherShowsThatOne) {
    Popups().RequestPopup(std::make_shared<ShopPopupRequest>(ShopMenuTabs::Commercial));
    Harness().Step(30, 0.05f);
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_EQ(shown, std::vector<ShopMenuTabs>{ShopMenuTabs::Commercial});
    ASSERT_NE(kit::Skin::Get("tab_selected"), nullptr);
    EXPECT_TRUE(Selected(4));
    for (const int other : {0, 1, 2, 3, 5, 6}) EXPECT_FALSE(Selected(other)) << other;

    Press(6);
    EXPECT_EQ(shown, (std::vector<ShopMenuTabs>{ShopMenuTabs::Commercial, ShopMenuTabs::Decorations}));
    EXPECT_EQ(shop->LastOpenedTab(), ShopMenuTabs::Decorations);
    EXPECT_TRUE(Selected(6));
    EXPECT_FALSE(Selected(4));
    Press(6);
    EXPECT_EQ(shown.size(), 2u);

    // Shown by code (another opening's tab): the bar follows.
    shop->Show(ShopMenuTabs::Residential);
    EXPECT_EQ(shown.back(), ShopMenuTabs::Residential);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(Selected(3));
    EXPECT_FALSE(Selected(6));
}

// What a tutorial points at in the shop: each tab's button, the first item (none while the list is
// empty), and the list's scrolling, held still and moved.
TEST_F(ShopPopupTabsTest, ATutorialFindsTheTabsAndHoldsTheList) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shop->GetTutorialTabTarget(static_cast<ShopMenuTabs>(i)), Tab(i).GetComponent<engine::RectTransform>()) << i;
        EXPECT_NE(shop->GetTutorialTabTarget(static_cast<ShopMenuTabs>(i)), nullptr) << i;
    }
    EXPECT_EQ(shop->FirstShopItemTransform(), nullptr);

    engine::ScrollRect* scroll = nullptr;
    for (engine::ScrollRect* found : engine::Object::FindObjectsOfType<engine::ScrollRect>(true)) scroll = found;
    ASSERT_NE(scroll, nullptr);
    shop->SetScrollingEnabled(false);
    EXPECT_FALSE(scroll->Horizontal());
    shop->SetScrollingEnabled(true);
    EXPECT_TRUE(scroll->Horizontal());
}

}  // namespace
}  // namespace kor
