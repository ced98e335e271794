// The social menu's other-games tab: from the local cross-promotion server's list it shows each game
// that is not installed and whose banner arrived, by its banner, named by its place in the list; a
// tap opens the game's store page; while the tab shows the frame rate is unlimited.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/utilities/AppStoreLauncher.h"
#include "foundation/utilities/FPSLimiter.h"
#include "online/promo/BWPOtherGamesContentView.h"
#include "online/promo/CrossPromoTestSupport.h"
#include "online/promo/OtherGameItem.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/popups/PopupManager.h"

namespace kor {
namespace {

// The menu and the view hang on _canvas, which the object tree owns, so the pointers here are
// plain ones and hold only until their objects are destroyed.
class BWPOtherGamesContentViewTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        _env.Start(testing::ClosedPortUrl());
        engine::GameObject::Create("FPSLimiter").AddComponent<FPSLimiter>();
        _canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        _menu = &BWPMenuPopup::Create(*_canvas);
        _view = &BWPOtherGamesContentView::Create(_menu->ContentArea());
        _menu->AddContentView(*_view);
    }
    void TearDown() override {
        // The canvas takes the menu and the view with it, and the frame after it lets that finish
        // while _env still runs, since the view may hold a pointer to _env's promotion.
        engine::Object::Destroy(_canvas);
        Harness().Step();
        _env.Stop();
        OfflineClockTest::TearDown();
    }
    // The menu initialises its views, as the game does once the popups start.
    void InitializeMenu(bool withPromo) {
        // The promotion is set before the menu initialises its views. Without it no server list
        // comes in, so a test can fill the grid itself.
        if (withPromo) _view->SetCrossPromo(&_env.Promo());
        _menu->Initialize(nullptr, _popups);
    }
    std::vector<std::string> ItemNames() const {
        std::vector<std::string> names;
        for (const OtherGameItem* item : _view->Items()) names.push_back(item->GetGameObject().Name());
        return names;
    }
    // With banner false the game stays as one whose picture never arrived.
    static BrightcoGamePtr Game(const char* package, bool banner) {
        auto game = std::make_shared<BrightcoGame>();
        game->packageName = package;
        game->downloadUrl = std::string("https://store.invalid/details?id=") + package;
        if (banner) game->SetBannerImage(std::make_unique<engine::Texture2D>(880, 220, package));
        return game;
    }

    testing::PromoServerEnvironment _env;
    PopupManager _popups;
    engine::GameObject* _canvas = nullptr;
    BWPMenuPopup* _menu = nullptr;
    BWPOtherGamesContentView* _view = nullptr;
};

TEST_F(BWPOtherGamesContentViewTest, ListsTheServersGamesThatAreNotInstalledAndHaveTheirBanner) {
    // Of the server's three games harbour is installed and lighthouse's picture fails, which
    // leaves orchard alone. Both are arranged before the menu starts, so the first list already
    // meets them.
    _env.Installed = {"net.kor5.harbour"};
    _env.Server().FailImage("lighthouse_banner.png");
    InitializeMenu(true);
    ASSERT_TRUE(PumpUntil([this] { return !_view->Items().empty(); }));
    // The wait ends at the first item; these frames give a game that should stay out the time to
    // turn up before the count.
    Harness().Step(3);
    ASSERT_EQ(_view->Items().size(), 1u);
    const OtherGameItem& item = *_view->Items()[0];
    EXPECT_EQ(item.Game()->PackageName(), "net.kor5.orchard");
    ASSERT_NE(item.ShownSprite(), nullptr);
    EXPECT_EQ(item.ShownSprite()->Size().x, static_cast<float>(item.Game()->BannerImage()->Width()));
    // With an empty launch function the tap opens no store, yet the launcher still records the
    // package asked for.
    AppStoreLauncher::SetLaunch({});
    item.OnDownloadButtonClick();
    EXPECT_EQ(AppStoreLauncher::LastPackageName(), "net.kor5.orchard");
}

TEST_F(BWPOtherGamesContentViewTest, EntriesAreNamedByTheirPlaceInTheList) {
    InitializeMenu(false);
    _env.Installed = {"net.kor5.installed"};
    _view->PopulateGrid({Game("net.kor5.a", true), Game("net.kor5.nobanner", false), Game("net.kor5.installed", true),
                         Game("net.kor5.b", true)});
    // The number is the index in the list passed in, not among the items shown: a is 0, the two
    // left out are 1 and 2, so b is "03" and not "01".
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"00", "03"}));
    // One below the other from the top.
    const auto* first = _view->Items()[0]->GetGameObject().GetComponent<engine::RectTransform>();
    const auto* second = _view->Items()[1]->GetGameObject().GetComponent<engine::RectTransform>();
    // The y axis points up, so the first item has the larger y. The games left out leave no gap: b
    // is one step below a, not three.
    EXPECT_FLOAT_EQ(first->AnchoredPosition().y - second->AnchoredPosition().y,
                    OtherGameItem::Height + BWPOtherGamesContentView::Spacing);
}

TEST_F(BWPOtherGamesContentViewTest, TheFrameRateIsUnlimitedWhileTheTabShows) {
    InitializeMenu(false);
    // A frame for the limiter to apply its limit before the first reading.
    Harness().Step();
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::LimitedFPSDefault);
    _menu->ToggleContent(BWPMenuTab::OtherGames);
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::UnlimitedFPSDefault);
    _view->Toggle(false);
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::LimitedFPSDefault);
    // Destroyed while showing: the request goes with it.
    _view->Toggle(true);
    // No Toggle(false) comes first, so the destruction itself has to drop the request. From here
    // _view dangles, and TearDown touches only the canvas.
    engine::Object::Destroy(&_view->GetGameObject());
    Harness().Step();
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::LimitedFPSDefault);
}

}  // namespace
}  // namespace kor
