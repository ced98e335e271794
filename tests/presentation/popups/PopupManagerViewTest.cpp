// The popup view layer on the harness: the order in which the queue's events reach the views, the
// modal background, focus, the heads-up-display regions and the screen names they push, and a
// request whose class has no view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionElement.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "presentation/popups/ModalBackground.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/ToggleableInteractionPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/screens/ScreenView.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "engine/ui/Image.h"

namespace kor {
namespace {

using Log = std::vector<std::string>;

// A popup view that writes what happens to it into the shared log.
template <int N>
class TestPopup final : public Popup {
public:
    explicit TestPopup(Log& log) : _log(log) {}
    std::string AnalyticsScreenName() const override { return "screen_" + Name(); }
    void Open(PopupRequestPtr request) override {
        _log.push_back(Name() + " open");
        Popup::Open(std::move(request));
    }
    void Close(bool instant) override {
        _log.push_back(Name() + " close" + (instant ? " instant" : ""));
        Popup::Close(instant);
    }
    bool CanShowReplacedRequestAgain() const override { return ShowsReplacedRequestAgain; }
    static std::string Name() { return std::string(1, static_cast<char>('A' + N)); }

    // Off for a popup whose close answers its request's caller.
    bool ShowsReplacedRequestAgain = true;

protected:
    void OnFocusChanged() override { _log.push_back(Name() + (IsInFocus() ? " focus" : " unfocus")); }

private:
    Log& _log;
};
using PopupA = TestPopup<0>;
using PopupB = TestPopup<1>;
using PopupC = TestPopup<2>;
class PopupWithoutView;

class Request final : public PopupRequest {
public:
    Request(std::string name, kor::PopupType type, bool enqueue, HUDRegionType hidden = DefaultHiddenHudRegion,
            bool modal = true, bool dismissable = true)
        : PopupRequest(type, enqueue, dismissable, modal, false, hidden), Name(std::move(name)) {}
    std::string Name;
};

template <class T>
std::shared_ptr<Request> Make(std::string name, bool enqueue, HUDRegionType hidden = PopupRequest::DefaultHiddenHudRegion,
                              bool modal = true, bool dismissable = true) {
    return std::make_shared<Request>(std::move(name), PopupType::Of<T>(), enqueue, hidden, modal, dismissable);
}

std::string NameOf(const PopupRequestPtr& request) { return static_cast<const Request&>(*request).Name; }

// The game scene's popup layer: three popup views under one canvas object, the modal background, and
// a heads-up display with a level region (never hidden by popups) and a quests region.
class PopupManagerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenView::Reset();
        ScreenView::SetReporter([this](std::string_view name) { log.push_back("screen " + std::string(name)); });
        engine::GameObject& canvas = engine::GameObject::Create("PopupCanvas");
        view = &canvas.AddComponent<PopupManagerView>();
        a = &AddPopup<PopupA>(canvas);
        b = &AddPopup<PopupB>(canvas);
        c = &AddPopup<PopupC>(canvas);
        engine::GameObject& backgroundObject = engine::GameObject::Create("ModalBackground");
        backgroundObject.GetTransform().SetParent(&canvas.GetTransform());
        background = &backgroundObject.AddComponent<ModalBackground>();
        view->SetModalBackground(background);

        engine::GameObject& hud = engine::GameObject::Create("Hud");
        updater = &hud.AddComponent<HUDRegionUpdater>();
        level = &AddRegion(hud, HUDRegionType::Level, levelElement);
        quests = &AddRegion(hud, HUDRegionType::Quests, questsElement);
        visiting = &AddRegion(hud, HUDRegionType::VisitingInfo, visitingElement);
        view->SetHudRegionUpdater(updater);
        view->SetSaveUploadRequest([this] { log.push_back("save and upload"); });

        manager.PopupOpenedEvent += [this](const PopupRequestPtr& r) { log.push_back("opened " + NameOf(r)); };
        manager.CurrentPopupChangedEvent += [this](const PopupRequestPtr& r) { log.push_back("current " + NameOf(r)); };
        manager.PopupClosedEvent += [this](const PopupRequestPtr& r, bool) { log.push_back("closed " + NameOf(r)); };
        view->PopupShownEvent += [this](Popup& popup) { log.push_back("shown " + popup.AnalyticsScreenName()); };
        view->PopupHiddenEvent += [this](Popup& popup) { log.push_back("hidden " + popup.AnalyticsScreenName()); };
    }
    void TearDown() override {
        ScreenView::SetReporter({});
        ScreenView::Reset();
    }

    template <class T>
    T& AddPopup(engine::GameObject& canvas) {
        engine::GameObject& root = engine::GameObject::Create(T::Name());
        root.GetTransform().SetParent(&canvas.GetTransform());
        engine::GameObject& content = engine::GameObject::Create("View");
        content.GetTransform().SetParent(&root.GetTransform());
        T& popup = root.AddComponent<T>(log);
        popup.SetView(&content);
        view->AddPopup(popup);
        return popup;
    }
    HUDRegion& AddRegion(engine::GameObject& hud, HUDRegionType type, HUDRegionElement*& element) {
        engine::GameObject& object = engine::GameObject::Create("Region");
        object.GetTransform().SetParent(&hud.GetTransform());
        HUDRegion& region = object.AddComponent<HUDRegion>();
        region.SetHudRegion(type);
        engine::GameObject& widget = engine::GameObject::Create("Widget");
        widget.GetTransform().SetParent(&object.GetTransform());
        element = &widget.AddComponent<HUDRegionElement>();
        region.AddElement(*element);
        updater->AddRegion(region);
        return region;
    }
    void Initialize() { view->Initialize(manager, nullptr); }
    // The popup drawn last among the canvas's children.
    std::string FrontName() const {
        const engine::Transform& canvas = view->GetTransform();
        return canvas.GetChild(canvas.ChildCount() - 1).GetGameObject().Name();
    }
    bool BackgroundShown() const { return background->GetGameObject().ActiveSelf(); }
    Log Take() { return std::exchange(log, {}); }

    // The queue and the log outlive the scene, which goes with the harness.
    PopupManager manager;
    Log log;
    engine::testing::Harness harness;
    PopupManagerView* view = nullptr;
    PopupA* a = nullptr;
    PopupB* b = nullptr;
    PopupC* c = nullptr;
    ModalBackground* background = nullptr;
    HUDRegionUpdater* updater = nullptr;
    HUDRegion* level = nullptr;
    HUDRegion* quests = nullptr;
    HUDRegion* visiting = nullptr;
    HUDRegionElement* levelElement = nullptr;
    HUDRegionElement* questsElement = nullptr;
    HUDRegionElement* visitingElement = nullptr;
};

TEST_F(PopupManagerViewTest, ClosingTheTopPopupWhileAnotherIsOpenAndOneWaits) {
    Initialize();
    manager.RequestPopup(Make<PopupA>("a", true));
    manager.RequestPopup(Make<PopupB>("b", false));
    manager.RequestPopup(Make<PopupC>("c", true));
    // Each event is logged as it fires, before the view layer's reaction to it.
    EXPECT_EQ(Take(), (Log{"opened a", "current a", "A open", "A focus", "screen screen_A", "shown screen_A",
                           "opened b", "A unfocus", "current b", "B open", "B focus", "screen screen_B",
                           "shown screen_B"}));
    EXPECT_EQ(FrontName(), "B");
    EXPECT_TRUE(BackgroundShown());
    EXPECT_TRUE(quests->IsHidden());
    EXPECT_FALSE(level->IsHidden());

    // The top popup's close button: save and upload, the queue's closed event and the view's
    // reactions, then the popup below gets the stage back (only moved to the front); c keeps waiting.
    b->OnCloseClicked();
    EXPECT_EQ(Take(), (Log{"save and upload", "closed b", "B close instant", "screen screen_A", "B unfocus",
                           "A focus", "hidden screen_B", "current a"}));
    EXPECT_EQ(FrontName(), "A");
    EXPECT_TRUE(BackgroundShown());
    EXPECT_TRUE(quests->IsHidden());

    // The last open popup closes: the background goes, the regions show; then the waiting request
    // opens (no popup is left to lose focus) and brings the background and the hidden regions back.
    a->OnCloseClicked();
    EXPECT_EQ(Take(), (Log{"save and upload", "closed a", "A close instant", "screen none", "A unfocus",
                           "hidden screen_A", "opened c", "current c", "C open", "C focus", "screen screen_C",
                           "shown screen_C"}));
    EXPECT_EQ(FrontName(), "C");
    EXPECT_TRUE(BackgroundShown());
    EXPECT_TRUE(quests->IsHidden());
    EXPECT_TRUE(c->IsInFocus());
    EXPECT_FALSE(a->IsInFocus());

    c->OnCloseClicked();
    EXPECT_FALSE(BackgroundShown());
    EXPECT_FALSE(quests->IsHidden());
    EXPECT_TRUE(questsElement->GetGameObject().ActiveSelf());
    EXPECT_EQ(ScreenView::CurrentScreenView(), "none");
}

TEST_F(PopupManagerViewTest, TheBackgroundSitsBelowTheNewestModalPopupAndTakesItsTaps) {
    Initialize();
    const auto first = Make<PopupA>("a", false);
    const auto second = Make<PopupB>("b", false, PopupRequest::DefaultHiddenHudRegion, true, /*dismissable=*/false);
    manager.RequestPopup(first);
    manager.RequestPopup(second);
    const engine::Transform& canvas = view->GetTransform();
    ASSERT_GE(canvas.ChildCount(), 2u);
    EXPECT_EQ(canvas.GetChild(canvas.ChildCount() - 2).GetGameObject().Name(), "ModalBackground");
    EXPECT_EQ(FrontName(), "B");

    // The front request is not dismissable: the tap does nothing.
    background->OnBackgroundClicked();
    EXPECT_TRUE(b->IsOpen());
    // Now it is: only the front popup closes.
    second->SetDismissable(true);
    background->OnBackgroundClicked();
    EXPECT_FALSE(b->IsOpen());
    EXPECT_TRUE(a->IsOpen());
    EXPECT_EQ(canvas.GetChild(canvas.ChildCount() - 2).GetGameObject().Name(), "ModalBackground");
    background->OnBackgroundClicked();
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(BackgroundShown());
    // An empty background ignores taps.
    background->OnBackgroundClicked();
    EXPECT_FALSE(manager.IsShowingPopup());
}

TEST_F(PopupManagerViewTest, ARequestWithoutAViewIsClosedAtOnceAndTheQueueMovesOn) {
    Initialize();
    manager.RequestPopup(Make<PopupA>("a", false));
    Take();
    const auto missing = std::make_shared<Request>("missing", PopupType::Of<PopupWithoutView>(), false);
    manager.RequestPopup(missing);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "Requested popup cannot be found: PopupWithoutView"));
    EXPECT_EQ(harness.Log().Count(engine::LogType::Error), 1u);
    EXPECT_FALSE(manager.IsPopupRequested(missing));
    EXPECT_TRUE(a->IsInFocus());
    EXPECT_EQ(Take(), (Log{"opened missing", "A unfocus", "current missing", "closed missing", "current a", "A focus"}));

    // With nothing else open, a waiting request opens once the one without a view is gone.
    a->OnCloseClicked();
    const auto missingFirst = std::make_shared<Request>("missing", PopupType::Of<PopupWithoutView>(), true);
    manager.RequestPopup(missingFirst);
    manager.RequestPopup(Make<PopupC>("c", true));
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(manager.OpenedPopupRequests().size(), 1u);
}

// A fade of the image's alpha from 0 to 1 over `seconds`, on a tweener of the same object.
tweening::Tweener& Fade(engine::GameObject& object, float seconds) {
    auto& image = object.GetComponent<engine::Image>() ? *object.GetComponent<engine::Image>() : object.AddComponent<engine::Image>();
    auto& track = object.AddComponent<tweening::ImageAlphaTweenerTrack>();
    track.SetTrackComponent(&image);
    track.SetFrom(0.0f);
    track.SetTarget(1.0f);
    track.SetDuration(seconds);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(track);
    return tweener;
}

TEST_F(PopupManagerViewTest, APopupWithOnlyAnOpenTweenerClosesByPlayingItBackwards) {
    // On the content object, which is active while the popup shows.
    tweening::Tweener& open = Fade(a->GetTransform().GetChild(0).GetGameObject(), 0.25f);
    a->SetTweeners(&open, nullptr);
    std::vector<bool> stopped;
    a->OpenCloseTweenerStoppedPlayingEvent += [&stopped](bool closing) { stopped.push_back(closing); };
    Initialize();
    const auto request = Make<PopupA>("a", false);
    manager.RequestPopup(request);
    EXPECT_TRUE(open.IsPlaying());
    harness.Step(20, 0.05f);
    EXPECT_EQ(stopped, (std::vector<bool>{false}));

    Take();
    a->OnCloseClicked();
    // Not instant: the queue closed the request, the view plays the opening backwards.
    EXPECT_EQ(Take(), (Log{"save and upload", "closed a", "A close", "screen none", "A unfocus", "hidden screen_A"}));
    EXPECT_TRUE(open.IsPlaying());
    EXPECT_TRUE(open.IsPlaybackReversed());
    EXPECT_TRUE(a->IsOpen());
    harness.Step(20, 0.05f);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(stopped, (std::vector<bool>{false, true}));
}

TEST_F(PopupManagerViewTest, ClosingTheLastModalPopupAndOpeningAQueuedOneRestartsTheFadeIn) {
    tweening::Tweener& fade = Fade(background->GetGameObject(), 0.3f);
    background->SetShowTweener(&fade);
    Initialize();
    auto& image = *background->GetGameObject().GetComponent<engine::Image>();
    manager.RequestPopup(Make<PopupA>("a", true));
    EXPECT_TRUE(fade.IsPlaying());
    harness.Step(10, 0.05f);
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);

    // Alone, the last modal popup fades the background out; it stays until the fade ends.
    a->OnCloseClicked();
    EXPECT_TRUE(fade.IsPlaybackReversed());
    harness.Step(2, 0.05f);
    EXPECT_LT(image.GetColor().a, 1.0f);
    EXPECT_TRUE(BackgroundShown());
    harness.Step(10, 0.05f);
    EXPECT_FALSE(BackgroundShown());

    // A waiting request opens as the last one closes: the fade-out turns into a fade-in from the
    // start.
    manager.RequestPopup(Make<PopupA>("a2", true));
    harness.Step(10, 0.05f);
    manager.RequestPopup(Make<PopupB>("b", true));
    a->OnCloseClicked();
    EXPECT_TRUE(BackgroundShown());
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_FALSE(fade.IsPlaybackReversed());
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_TRUE(b->IsOpen());
    harness.Step(10, 0.05f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    EXPECT_TRUE(BackgroundShown());
}

// A popup shrinking away and the background fading out let pointers through to what shows under
// them (a finger on the island as the shop closes means the island); shown again, both block.
TEST_F(PopupManagerViewTest, WhileAPopupAndTheBackgroundGoAwayPointersPassThroughThem) {
    engine::GameObject& content = a->GetTransform().GetChild(0).GetGameObject();
    tweening::Tweener& open = Fade(content, 0.25f);
    a->SetTweeners(&open, nullptr);
    tweening::Tweener& fade = Fade(background->GetGameObject(), 0.3f);
    background->SetShowTweener(&fade);
    Initialize();
    const auto blocks = [](const engine::GameObject& object) { return engine::CanvasGroup::AllowsRaycasts(object); };
    manager.RequestPopup(Make<PopupA>("a", false));
    EXPECT_TRUE(blocks(content)) << "opening";
    EXPECT_TRUE(blocks(background->GetGameObject())) << "fading in";
    harness.Step(10, 0.05f);
    EXPECT_TRUE(blocks(content));
    EXPECT_TRUE(blocks(background->GetGameObject()));

    a->OnCloseClicked();
    harness.Step(2, 0.05f);
    ASSERT_TRUE(a->IsOpen()) << "still closing";
    ASSERT_TRUE(BackgroundShown()) << "still fading out";
    EXPECT_FALSE(blocks(content));
    EXPECT_FALSE(blocks(background->GetGameObject()));

    // Opened again in the middle of going away: it blocks at once.
    manager.RequestPopup(Make<PopupA>("a2", false));
    EXPECT_TRUE(blocks(content));
    EXPECT_TRUE(blocks(background->GetGameObject()));
}

TEST_F(PopupManagerViewTest, PopupsRequestedBeforeTheViewLayerShowWhenItStarts) {
    manager.RequestPopup(Make<PopupA>("a", true));
    manager.RequestPopup(Make<PopupB>("b", false));
    Initialize();
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(b->IsOpen());
    EXPECT_EQ(FrontName(), "B");
    EXPECT_EQ(ScreenView::CurrentScreenView(), "screen_B");
    // The view layer going with its scene forgets every request, without events.
    Take();
    engine::Object::Destroy(&view->GetGameObject());
    harness.Step();
    EXPECT_FALSE(manager.IsShowingPopup());
    for (const std::string& entry : Take()) EXPECT_NE(entry.rfind("closed", 0), 0u) << entry;
}

TEST_F(PopupManagerViewTest, FindingPopupViewsByClass) {
    Initialize();
    EXPECT_EQ(view->GetPopup<PopupB>(), b);
    EXPECT_EQ(view->GetPopups<Popup>().size(), 3u);
    EXPECT_EQ(view->GetPopup<TestPopup<5>>(), nullptr);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "Requested popup is not of type TestPopup<5> but is null"));
}

TEST_F(PopupManagerViewTest, ASecondViewOfOneClassStopsTheViewLayer) {
    AddPopup<PopupA>(view->GetGameObject());
    Initialize();
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "A second view of the popup class"));
    manager.RequestPopup(Make<PopupA>("a", false));
    EXPECT_FALSE(a->IsOpen());
}

TEST_F(PopupManagerViewTest, ARegionShowsAgainOnlyWhenEveryPopupThatHidItHasClosed) {
    Initialize();
    const auto first = Make<PopupA>("a", false, HUDRegionType::Quests);
    const auto second = Make<PopupB>("b", false, HUDRegionType::All);
    const auto plain = Make<PopupC>("c", false, HUDRegionType::None, /*modal=*/false);
    manager.RequestPopup(first);
    manager.RequestPopup(second);
    manager.RequestPopup(plain);
    EXPECT_TRUE(quests->IsHidden());
    EXPECT_TRUE(level->IsHidden());
    EXPECT_FALSE(visiting->IsHidden());  // All leaves the visiting info alone
    EXPECT_FALSE(questsElement->GetGameObject().ActiveSelf());

    manager.ClosePopup(plain, true);
    manager.ClosePopup(second, true);
    EXPECT_TRUE(quests->IsHidden());
    EXPECT_FALSE(level->IsHidden());
    EXPECT_TRUE(levelElement->GetGameObject().ActiveSelf());
    manager.ClosePopup(first, true);
    EXPECT_FALSE(quests->IsHidden());
    EXPECT_TRUE(questsElement->GetGameObject().ActiveSelf());
}

// A second request for the class whose view is open takes the view over. When the popup cannot show
// the first again, the first is closed in the queue there and then, once, and nothing brings it back
// when the second closes.
TEST_F(PopupManagerViewTest, ASecondRequestOfAnOpenClassEndsTheFirstForGood) {
    a->ShowsReplacedRequestAgain = false;
    Initialize();
    const auto first = Make<PopupA>("a1", false);
    const auto second = Make<PopupA>("a2", false);
    manager.RequestPopup(first);
    Take();
    manager.RequestPopup(second);
    // The queue hands the stage back to the second at once; the view is then shown for it.
    EXPECT_EQ(Take(), (Log{"opened a2", "A unfocus", "current a2", "closed a1", "current a2", "hidden screen_A",
                           "A close instant", "screen none", "A open", "A focus", "screen screen_A",
                           "shown screen_A"}));
    EXPECT_EQ(a->Request(), second);
    EXPECT_FALSE(manager.IsPopupRequested(first));
    EXPECT_TRUE(BackgroundShown());
    EXPECT_TRUE(quests->IsHidden());

    a->OnCloseClicked();
    EXPECT_EQ(Take(), (Log{"save and upload", "closed a2", "A close instant", "screen none", "A unfocus",
                           "hidden screen_A"}));
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(manager.IsShowingPopup());
    EXPECT_FALSE(view->IsShowingPopup());
    EXPECT_FALSE(BackgroundShown());
    EXPECT_FALSE(quests->IsHidden());
}

class WaitingPopup final : public ToggleableInteractionPopup {
public:
    std::string AnalyticsScreenName() const override { return "waiting"; }
};

TEST(ToggleableInteractionPopupTest, WhileNotInteractableOnlyForceCloseCloses) {
    PopupManager manager;
    engine::testing::Harness harness;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    auto& view = canvas.AddComponent<PopupManagerView>();
    engine::GameObject& root = engine::GameObject::Create("Waiting", canvas.GetTransform());
    auto& popup = root.AddComponent<WaitingPopup>();
    auto& button = engine::GameObject::Create("Buy", root.GetTransform()).AddComponent<engine::Button>();
    popup.AddButton(button);
    view.AddPopup(popup);
    view.Initialize(manager, nullptr);
    manager.RequestPopup(std::make_shared<Request>("w", PopupType::Of<WaitingPopup>(), false));
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(button.Interactable());

    popup.SetInteractable(false);
    EXPECT_FALSE(button.Interactable());
    popup.OnCloseClicked();
    popup.OnModalBackgroundClicked();
    EXPECT_TRUE(popup.IsOpen());
    popup.ForceClose();
    EXPECT_FALSE(popup.IsOpen());
    // The next opening starts interactable.
    manager.RequestPopup(std::make_shared<Request>("w2", PopupType::Of<WaitingPopup>(), false));
    EXPECT_TRUE(popup.Interactable());
    EXPECT_TRUE(button.Interactable());
}

TEST(HUDRegionTest, RequestersAreCountedAndTheVisitingInfoIsNeverShownByThem) {
    engine::testing::Harness harness;
    engine::GameObject& hud = engine::GameObject::Create("Hud");
    HUDRegionUpdater& updater = hud.AddComponent<HUDRegionUpdater>();
    engine::GameObject& regionObject = engine::GameObject::Create("Quests");
    HUDRegion& region = regionObject.AddComponent<HUDRegion>();
    region.SetHudRegion(HUDRegionType::Quests);
    engine::GameObject& visitingObject = engine::GameObject::Create("Visiting");
    HUDRegion& visitingRegion = visitingObject.AddComponent<HUDRegion>();
    visitingRegion.SetHudRegion(HUDRegionType::VisitingInfo);
    updater.AddRegion(region);
    updater.AddRegion(visitingRegion);
    const int requester = 0;
    const int stranger = 0;

    updater.RequestHide(&requester, HUDRegionType::Quests);
    updater.RequestHide(&requester, HUDRegionType::Top);
    updater.RequestShow(&requester);
    EXPECT_TRUE(region.IsHidden());
    updater.RequestShow(&stranger);  // never asked: harmless
    EXPECT_TRUE(region.IsHidden());
    updater.RequestShow(&requester);
    EXPECT_FALSE(region.IsHidden());

    visitingRegion.RequestHide(&requester);
    updater.RequestShow(&requester);
    EXPECT_TRUE(visitingRegion.IsHidden());
    EXPECT_TRUE(HUDRegionUpdater::Contains(HUDRegionType::TopLeft, HUDRegionType::Quests));
    EXPECT_FALSE(HUDRegionUpdater::Contains(HUDRegionType::All, HUDRegionType::VisitingInfo));
}

TEST(ScreenViewTest, TheTopNameOrTheBottomNameIsReportedWhenItChanges) {
    ScreenView::Reset();
    std::vector<std::string> reported;
    ScreenView::SetReporter([&reported](std::string_view name) { reported.emplace_back(name); });
    ScreenView::PushScreenView("a");
    ScreenView::PushScreenView("b");
    ScreenView::PopScreenView("a");
    EXPECT_EQ(ScreenView::CurrentScreenView(), "b");
    ScreenView::PopScreenView("b");
    EXPECT_EQ(ScreenView::CurrentScreenView(), "none");
    ScreenView::SetBottomScreenView("island_Island01");
    ScreenView::PushScreenView("settings");
    ScreenView::PopScreenView("settings");
    EXPECT_EQ(ScreenView::CurrentScreenView(), "island_Island01");
    // Removing the bottom name reports nothing until the next change.
    ScreenView::RemoveBottomScreenView("island_Island01");
    EXPECT_EQ(ScreenView::CurrentScreenView(), "island_Island01");
    ScreenView::UpdateScreenView("never pushed", "shop_Gold");
    ScreenView::PopScreenView("missing");
    EXPECT_EQ(reported, (std::vector<std::string>{"a", "b", "none", "island_Island01", "settings",
                                                  "island_Island01", "shop_Gold"}));
    ScreenView::SetReporter({});
    ScreenView::Reset();
}

}  // namespace
}  // namespace kor
