// The promotion popup: its picture shrunk to fit 750 by 500 and never enlarged, the schedule told
// when it opens, a tap opening the game's store page, and the picture freed as it closes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utilities/AppStoreLauncher.h"
#include "online/promo/PromoPopup.h"
#include "online/promo/PromoPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {
namespace {

// Checks the size calculation by itself, then one popup from opening to closing. Both sides are
// scaled by the smallest of 1, 750/width and 500/height, which keeps the proportions. For 750 by
// 1000 that is the smallest of 1, 1 and 0.5, giving 375 by 500. A width of 0 gives 0 by 0, not a
// strip 500 high.
TEST(PromoPopupImageSize, ShrinksToFit750By500AndNeverEnlarges) {
    const struct {
        int width, height;
        float laidWidth, laidHeight;
    } cases[] = {
        {1500, 500, 750, 250},   // the width decides
        {300, 200, 300, 200},    // small enough: kept
        {750, 1000, 375, 500},   // the height decides
        {750, 500, 750, 500},    // exactly the largest
        {0, 500, 0, 0},          // no picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const engine::Vector2 size = PromoPopup::ImageSize(c.width, c.height);
        EXPECT_FLOAT_EQ(size.x, c.laidWidth);
        EXPECT_FLOAT_EQ(size.y, c.laidHeight);
    }
}

TEST(PromoPopupView, ShowsThePictureAtItsLaidOutSizeAndFreesItWhenClosed) {
    engine::testing::Harness harness;
    PopupManager popups;
    engine::GameObject& canvas = engine::GameObject::Create("PopupCanvas");
    canvas.AddComponent<engine::RectTransform>();
    PromoPopup& popup = PromoPopup::Create(canvas);
    popup.Initialize(nullptr, popups);

    auto game = std::make_shared<BrightcoGame>();
    game->packageName = "net.kor5.harbour";
    game->downloadUrl = "https://store.invalid/details?id=net.kor5.harbour";
    game->SetRefererLink("&referrer=x");
    // The same 1500 by 500 as the table's first row, so the popup should lay it out at 750 by 250.
    game->SetPromoImage(std::make_unique<engine::Texture2D>(1500, 500, "promo"));
    int showed = 0;
    auto request = std::make_shared<PromoPopupRequest>(game, [&showed] { ++showed; });
    EXPECT_TRUE(request->Enqueue());
    EXPECT_TRUE(request->Dismissable());
    EXPECT_FALSE(request->FirstInQueue());
    popup.Open(request);
    EXPECT_EQ(showed, 1);
    ASSERT_NE(popup.ShownSprite(), nullptr);
    // The sprite keeps the picture's full size; only the rectangle that shows it shrinks.
    EXPECT_EQ(popup.ShownSprite()->Size().x, 1500.0f);
    engine::GameObject* image = nullptr;
    // Found by its sprite, as the popup may hold other images; true includes inactive objects.
    for (engine::Image* shown : canvas.GetComponentsInChildren<engine::Image>(true))
        if (shown->GetSprite() == popup.ShownSprite()) image = &shown->GetGameObject();
    ASSERT_NE(image, nullptr);
    const engine::Vector2 size = image->GetComponent<engine::RectTransform>()->SizeDelta();
    EXPECT_FLOAT_EQ(size.x, 750.0f);
    EXPECT_FLOAT_EQ(size.y, 250.0f);

    // With no launch function set, the tap is checked by the package and address the launcher
    // remembers.
    AppStoreLauncher::SetLaunch({});
    popup.OnPromoClicked();
    EXPECT_EQ(AppStoreLauncher::LastPackageName(), "net.kor5.harbour");
    // The store address is the download address with the referral link appended as it stands.
    EXPECT_EQ(AppStoreLauncher::LastUrl(), "https://store.invalid/details?id=net.kor5.harbour&referrer=x");

    popup.Close(true);
    harness.Step(2);
    EXPECT_EQ(popup.ShownSprite(), nullptr);
    // The test still holds the game, so a null picture means that closing released it from the
    // game itself, not that the game went away.
    EXPECT_EQ(game->PromoImage(), nullptr);
}

}  // namespace
}  // namespace kor
