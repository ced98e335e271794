// The shop's free-keys video button: absent without a plugin to play videos; pressed, it asks for
// confirmation, plays the video, pays keys through the reward popup and then shows the pause left,
// counting down on the trusted clock, until it can be pressed again.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "buildings/NewBuildingsBadge.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "localization/Localization.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"
#include "store/AdSequenceProperties.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/ShopPopupRequest.h"
#include "store/VideoAds1Properties.h"
#include "store/ads/AdProviderPool.h"
#include "store/ads/AdsTestSupport.h"
#include "store/ads/FreeKeysCooldown.h"
#include "store/ads/TimeControl.h"
#include "store/ads/VideoAds1Manager.h"

namespace kor::testing {
namespace {

// Runs the shop popup inside a popup view and follows its free-keys button from press to payout to
// pause. SetUp builds the scene and the ad settings, while OpenShop joins a placement to the
// plugin a test picks and opens the shop with it. From there a test plays the user and the plugin
// by hand, steps the harness so that frames and time pass, and reads the button, its countdown
// text and the recorded popups. The start of the pause is a saved preference shared beyond one
// test, so it is deleted both before and after.
class ShopFreeKeysVideoTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // A start time left by an earlier test would open the shop with its pause already running.
        engine::Preferences::DeleteKey(FreeKeysCooldown::AdTimeKey);
        // The confirmation's text is compared in English, so the culture is fixed here.
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        std::array<NewBuildingsBadge*, 3> badges{};
        _shop = &ShopPopup::Create(canvas, badges);
        _view->AddPopup(*_shop);
        _view->Initialize(Popups(), nullptr);
        // Opened requests are recorded in order, the shop's own included, which is why LastOpened
        // looks at the newest.
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) { _opened.push_back(request); };
        _sequence = Config<AdSequenceProperties>("");
        // No chance of gold and an equal minimum and maximum make the reward exactly 2 silver
        // keys.
        _properties = Config<VideoAds1Properties>(
            "videoAds1.goldKeysChance=0\nvideoAds1.minSilverKeys=2\nvideoAds1.maxSilverKeys=2\n");
        _pool = std::make_unique<AdProviderPool>(GameDict("AdProviderPool"), Runner(), Critical(), Stats(), *_sequence);
    }
    void TearDown() override {
        // The shop listens to the game state: it goes before the state does.
        engine::Object::Destroy(_shop->GetGameObject());
        // The shop was given a plain pointer to the placement, so it is destroyed and a frame is
        // run, with no time passing, before the placement is reset.
        Harness().Step(1, 0.0f);
        _placement.reset();
        _pool.reset();
        engine::Preferences::DeleteKey(FreeKeysCooldown::AdTimeKey);
        Localization::ResetForTesting();
        AdsTest::TearDown();
    }

    // Thirty frames of 0.05 s give the opening 1.5 s; a test that reads an exact time passes
    // fewer. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void OpenShop(IRewardedVideoPlugin* plugin, int frames = 30) {
        _placement = std::make_unique<VideoAds1Manager>(GameDict("VideoAds1Manager"), *_pool, Critical(), Popups(),
                                                        Runner(), *_properties, plugin);
        ShopPopup::Services services;
        services.gameState = &State();
        services.gameStats = &Stats();
        services.freeKeysVideo = _placement.get();
        _shop->SetServices(std::move(services));
        Popups().RequestPopup(std::make_shared<ShopPopupRequest>(ShopMenuTabs::Residential));
        Harness().Step(frames, 0.05f);
        ASSERT_TRUE(_shop->IsOpen());
    }
    engine::GameObject& Button() { return *_shop->VideoButton(); }
    bool Pressable() { return Button().GetComponent<engine::Button>()->Interactable(); }
    engine::Text& TimeText() {
        // Inactive children are searched too, as the countdown text must also be found while it is
        // hidden.
        for (engine::Text* text : Button().GetComponentsInChildren<engine::Text>(true))
            if (text->GetGameObject().Name() == "TimeText") return *text;
        // ADD_FAILURE records the failure without leaving the function, so a reference still has
        // to be returned.
        ADD_FAILURE() << "no TimeText";
        return *Button().GetComponentsInChildren<engine::Text>(true).front();
    }
    bool CountdownShown() { return TimeText().GetGameObject().ActiveSelf(); }
    // Gives null when nothing has opened or when the newest popup is of another type; older ones
    // are not searched.
    template <class T>
    std::shared_ptr<T> LastOpened() {
        return _opened.empty() ? nullptr : std::dynamic_pointer_cast<T>(_opened.back());
    }

    PopupManagerView* _view = nullptr;
    ShopPopup* _shop = nullptr;
    std::vector<PopupRequestPtr> _opened;
    // Members are destroyed in reverse order, so the placement and the pool go before the settings
    // they were built from.
    std::unique_ptr<AdSequenceProperties> _sequence;
    std::unique_ptr<VideoAds1Properties> _properties;
    std::unique_ptr<AdProviderPool> _pool;
    std::unique_ptr<VideoAds1Manager> _placement;
};

TEST_F(ShopFreeKeysVideoTest, WithoutAPluginTheShopHasNoVideoButton) {
    OpenShop(nullptr);
    EXPECT_FALSE(Button().ActiveSelf());
}

TEST_F(ShopFreeKeysVideoTest, ConfirmPlayPayThenCountDownThePause) {
    ScriptedVideoPlugin plugin;
    OpenShop(&plugin);
    ASSERT_TRUE(Button().ActiveInHierarchy());
    EXPECT_TRUE(Pressable());
    EXPECT_FALSE(CountdownShown());

    _shop->OnWatchVideoClicked();
    auto confirm = LastOpened<GenericPopupRequest>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->AnalyticsScreenName(), "watch_key_video_confirm");
    EXPECT_EQ(confirm->Body()->Translate(), "Watch a short video to get Free keys!");
    EXPECT_EQ(plugin.loads, 0);
    // The green button's handler is called directly, so the test closes the confirmation itself.
    Popups().ClosePopup(confirm, true);
    confirm->GreenButton()->OnClick()();
    ASSERT_EQ(plugin.loads, 1);
    Harness().Step();
    EXPECT_FALSE(Pressable());  // busy while the video plays

    // The reward popup is looked up with no frame in between: the plugin's answer has to open it
    // at once.
    plugin.Answer(true);
    auto reward = LastOpened<ReceiveRewardPopupRequest>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetReward().GetCurrencies().GetValue("SilverKey"), Decimal(2));
    Harness().Step();
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(TimeText().GetText(), " 30:00");
    EXPECT_FALSE(Pressable());
    Harness().RunFor(1.0, 0.25f);
    EXPECT_EQ(TimeText().GetText(), " 29:59");
    // Closing and opening the shop again counts on, never faster than the clock.
    Popups().CloseAllPopups(true);
    // Ten frames of 0.1 s pass with the shop closed. With the second already counted, 1800 - 2 =
    // 1798 s are left, shown as 29:58.
    Harness().Step(10, 0.1f);
    Popups().RequestPopup(std::make_shared<ShopPopupRequest>(ShopMenuTabs::Residential));
    Harness().Step();
    EXPECT_EQ(TimeText().GetText(), " 29:58");
    // 1800 s is more than the 1798 s left, so the pause runs out.
    Harness().RunFor(1800.0, 1.0f);
    EXPECT_FALSE(CountdownShown());
    EXPECT_TRUE(Pressable());
}

TEST_F(ShopFreeKeysVideoTest, APauseStartedBeforeTheShopOpensShowsWhatIsLeft) {
    // Started 1000 s ago, the 1800 s pause has 800 s left, which is 13:20. The shop is then opened
    // for a single frame of 0.05 s, so that opening it barely uses up any of that time.
    engine::Preferences::SetInt(FreeKeysCooldown::AdTimeKey, static_cast<int>(FreeKeysCooldown::NowSeconds() - 1000));
    ScriptedVideoPlugin plugin;
    OpenShop(&plugin, 1);
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(TimeText().GetText(), " 13:20");
    EXPECT_FALSE(Pressable());
}

}  // namespace
}  // namespace kor::testing
