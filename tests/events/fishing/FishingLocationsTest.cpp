#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FishingTestSupport.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "buildings/icons/GridTileIconManager.h"
#include "engine/core/GameObject.h"
#include "engine/events/PointerInput.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/platform/Random.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "events/fishing/FishingLocationManager.h"
#include "events/fishing/FishingMinigamePopupRequest.h"
#include "events/fishing/SpecialQuestPopupRequest.h"
#include "islands/input/DynamicDragThresholdEventSystem.h"
#include "islands/input/IslandInput.h"
#include "islands/input/IslandRaycaster.h"
#include "islands/input/MultiTouchInputModule.h"
#include "islands/setup/IslandGround.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {
namespace {

using testing::FishingTest;

class FishingLocationsTest : public FishingTest {
protected:
    void SetUp() override {
        FishingTest::SetUp();
        // A fixed seed makes the random choice of spots the same on each run.
        engine::Random::InitState(23);
        engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
            GridTileIconAssetCollection::DefaultTemplates(nullptr));
        _overlays = &engine::GameObject::Create("Overlays").AddComponent<OverlayManager>();
    }
    // The island's spots: `spots` positions along the shore.
    FishingLocationManager& Island(int spots, const engine::Sprite* sprite = nullptr) {
        // Needs NewEvent to have run, since the current event is handed to the manager. Spots lie
        // 100 units apart: three of them stand at x = 0, 100 and 200.
        std::vector<engine::Vector3> positions;
        for (int i = 0; i < spots; ++i) positions.push_back({100.0f * static_cast<float>(i), -500, 0});
        auto& manager = engine::GameObject::Create("FishingLocations").AddComponent<FishingLocationManager>();
        manager.Initialize(positions, sprite, Event(), Popups(), _overlays);
        return manager;
    }
    // A running event with a started quest.
    void RunningQuest() {
        // The single rod is spent on the start, so collecting this quest later stops the event
        // unless another rod is earned.
        NewEvent();
        Earn("FishingRod", 1);
        ASSERT_TRUE(Event().FishingQuest()->StartQuest());
    }
    static int Shown(const FishingLocationManager& manager) {
        return static_cast<int>(std::count_if(manager.AllLocations().begin(), manager.AllLocations().end(),
                                              [](const FishingLocation* l) { return l->IsShown(); }));
    }
    static int WithIcons(const FishingLocationManager& manager) {
        return static_cast<int>(std::count_if(manager.AllLocations().begin(), manager.AllLocations().end(),
                                              [](const FishingLocation* l) { return l->ShowsIcon(); }));
    }
    // Plays a whole minigame at the spot, and closes its popup.
    void PlayAt(FishingLocation& location) {
        // The tap yields a minigame just while the quest is running and not yet achieved;
        // otherwise it opens the quest popup and the check below fails. The 16 seconds carry the
        // play to its end, as a play closed early would not count.
        location.OnClicked();
        ASSERT_NE(location.Minigame(), nullptr);
        location.Minigame()->StartPlaying();
        Play(16);
        EXPECT_TRUE(location.HasPlayed());
        Popups().CloseAllPopups(true);
        // Stopping is what counts the finished play and lowers the event's location count by one.
        Event().StopMinigame();
    }

    OverlayManager* _overlays = nullptr;
};

TEST_F(FishingLocationsTest, ShowsNoMoreSpotsThanTheIslandHasAndHidesNoneWhileTooFewShow) {
    RunningQuest();
    FishingLocationManager& island = Island(3);
    EXPECT_EQ(Event().ActiveLocations(), 4);
    // The event asks for 4, but the island has 3 spots, so all show and none is left in reserve.
    EXPECT_EQ(Shown(island), 3);
    EXPECT_TRUE(island.InactiveLocations().empty());
    // A finished play asks for 3: all 3 stay.
    PlayAt(*island.ActiveLocations()[0]);
    // 4 - 1 = 3, which is what the island already shows. The played spot therefore stays, unlike
    // on the larger island in the next test.
    EXPECT_EQ(Event().ActiveLocations(), 3);
    EXPECT_EQ(Shown(island), 3);
}

TEST_F(FishingLocationsTest, ThePlayedSpotIsTheOneHiddenAndAnIntervalLaterAnotherShows) {
    RunningQuest();
    FishingLocationManager& island = Island(6);
    ASSERT_EQ(Shown(island), 4);
    EXPECT_EQ(WithIcons(island), 4);
    FishingLocation* played = island.ActiveLocations()[1];
    PlayAt(*played);
    EXPECT_EQ(Shown(island), 3);
    EXPECT_FALSE(played->IsShown());
    EXPECT_FALSE(played->ShowsIcon());
    // Used up: in neither list.
    EXPECT_EQ(std::count(island.ActiveLocations().begin(), island.ActiveLocations().end(), played), 0);
    EXPECT_EQ(std::count(island.InactiveLocations().begin(), island.InactiveLocations().end(), played), 0);
    // With the 16 seconds of the play this makes 316 of quest time, one whole step of 300, so the
    // count is 4 + 1 - 1 = 4. The added spot must come from the two that were hidden from the
    // start, as the played one is in neither list.
    Play(300);
    EXPECT_EQ(Event().ActiveLocations(), 4);
    EXPECT_EQ(Shown(island), 4);
    EXPECT_FALSE(played->IsShown());
}

TEST_F(FishingLocationsTest, TheEventStoppingOrTheQuestAchievedHidesEveryShownSpot) {
    RunningQuest();
    FishingLocationManager& island = Island(5);
    ASSERT_EQ(Shown(island), 4);
    // Achieved: the icons go at once, the spots with the next count change.
    Earn("Fish", 100);
    EXPECT_EQ(WithIcons(island), 0);
    // Reaching 300 seconds changes the event's location count, and that change makes the manager
    // hide the spots of the achieved quest. They all return to the inactive list, ready to be
    // shown again.
    Play(300);
    EXPECT_EQ(Shown(island), 0);
    EXPECT_EQ(island.InactiveLocations().size(), 5u);
    // Collected without rods: the event stops and nothing shows.
    Event().FishingQuest()->Quest().Collect(NoFlight());
    EXPECT_FALSE(Event().IsActive());
    EXPECT_EQ(Shown(island), 0);
    // A new rod: a waiting quest shows its spots again.
    Earn("FishingRod", 1);
    // The count is back at the starting 4, so one of the five spots stays hidden.
    EXPECT_EQ(Shown(island), 4);
}

TEST_F(FishingLocationsTest, IconsShowOnlyWhileTheQuestRunsAndAWaitingSpotOpensTheQuestPopup) {
    NewEvent();
    Earn("FishingRod", 1);
    FishingLocationManager& island = Island(5);
    ASSERT_EQ(Shown(island), 4);
    EXPECT_EQ(WithIcons(island), 0);
    island.ActiveLocations()[0]->OnClicked();
    EXPECT_NE(std::dynamic_pointer_cast<SpecialQuestPopupRequest>(Popups().TopPopup()), nullptr);
    EXPECT_EQ(Event().CurrentMinigame(), nullptr);
    Popups().CloseAllPopups(true);
    // The island already exists here, so its shown spots have to react to the quest starting and
    // add their icons.
    ASSERT_TRUE(Event().FishingQuest()->StartQuest());
    EXPECT_EQ(WithIcons(island), 4);
    island.ActiveLocations()[0]->OnClicked();
    const auto request = std::dynamic_pointer_cast<FishingMinigamePopupRequest>(Popups().TopPopup());
    ASSERT_NE(request, nullptr);
    // The popup, the event and the tapped spot must share one minigame object; with separate ones,
    // the play on screen would not be the one that the event pays for.
    EXPECT_EQ(&request->Minigame(), Event().CurrentMinigame());
    EXPECT_EQ(island.ActiveLocations()[0]->Minigame(), Event().CurrentMinigame());
}

TEST_F(FishingLocationsTest, ARunningQuestsSpotShowsItsPictureOverTheWaterAndBelowItsIcon) {
    // The layers have to be registered before the spot is made and before the ground layer is
    // looked up by name below.
    IslandGround::RegisterSortingLayers();
    // The spot's picture as the game's is: a cell wide, lower than the tap badge is tall.
    engine::Texture2D texture(224, 124, "fishingSpot");
    // The spot gets a raw pointer to this sprite, so the test keeps ownership while it checks the
    // renderer.
    const std::unique_ptr<engine::Sprite> picture = engine::Sprite::Create(&texture, {0.5f, 0.1f}, 2.0f, "fishingSpot");
    RunningQuest();
    FishingLocationManager& island = Island(1, picture.get());
    ASSERT_EQ(Shown(island), 1);
    FishingLocation& spot = *island.ActiveLocations()[0];
    const auto* renderer = spot.GetGameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsActiveAndEnabled());
    EXPECT_EQ(renderer->GetSprite(), picture.get());
    EXPECT_GT(renderer->GetColor().a, 0);
    // Layers are compared by their value, which gives the drawing order; an id merely identifies a
    // layer.
    EXPECT_GT(engine::SortingLayer::GetLayerValueFromId(renderer->SortingLayerId()),
              engine::SortingLayer::GetLayerValueFromId(engine::SortingLayer::NameToId(IslandGround::GroundLayer)));
    // The badge hangs from the top of the picture: its lower edge must clear it, or it hides the spot.
    ASSERT_TRUE(spot.ShowsIcon());
    const GridTileIcon* icon = spot.GetGameObject().GetComponent<GridTileIconManager>()->GetIcon(GridTileIconType::FishingMinigame);
    ASSERT_NE(icon, nullptr);
    const auto* badge = icon->GetGameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->AnchorMin().y, 1.0f);
    // An anchor of 1 is the parent's top edge, and the badge's lower edge lies at its y position
    // less height times pivot. A height of 100, a pivot of 0.5 and a y of 50 would give 0, just
    // touching the picture without covering it.
    EXPECT_GE(badge->AnchoredPosition().y - badge->SizeDelta().y * badge->Pivot().y, 0.0f);
}

TEST_F(FishingLocationsTest, TappingASpotOfAnAchievedQuestOpensTheQuestPopup) {
    RunningQuest();
    FishingLocationManager& island = Island(5);
    Earn("Fish", 100);
    // The spot is still listed as active, because an achieved quest's spots are hidden with the
    // next count change and no time has passed.
    island.ActiveLocations()[0]->OnClicked();
    EXPECT_NE(std::dynamic_pointer_cast<SpecialQuestPopupRequest>(Popups().TopPopup()), nullptr);
    EXPECT_EQ(Event().CurrentMinigame(), nullptr);
}

// Taps through the island's input as the game delivers them: the island root holds the input (which
// takes every press on the island) and its surface, the spots hang below it, and the island camera
// looks at the first spot from the middle of the screen. A tap on the spot's water, anywhere on its
// picture, opens the minigame as its icon does; a tap beside it or a drag over it opens nothing.
TEST_F(FishingLocationsTest, ATapOnTheSpotsWaterOpensTheMinigameAsItsIconDoes) {
    IslandGround::RegisterSortingLayers();
    engine::Texture2D texture(224, 124, "fishingSpot");
    const std::unique_ptr<engine::Sprite> picture = engine::Sprite::Create(&texture, {0.5f, 0.1f}, 2.0f, "fishingSpot");
    RunningQuest();
    engine::GameObject& root = engine::GameObject::Create("Island");
    root.AddComponent<engine::BoxCollider2D>().SetSize({100000, 100000});
    IslandInput& input = root.AddComponent<IslandInput>();
    std::vector<engine::Vector3> positions{{0, -500, 0}, {400, -500, 0}};
    auto& manager = engine::GameObject::Create("FishingLocations", root.GetTransform()).AddComponent<FishingLocationManager>();
    manager.Initialize(positions, picture.get(), Event(), Popups(), _overlays, &input);
    ASSERT_TRUE(manager.AllLocations()[0]->IsShown());
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, -500, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(360);
    input.SetIslandRaycaster(&cameraObject.AddComponent<IslandRaycaster>());
    input.Initialize();
    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    events.AddComponent<DynamicDragThresholdEventSystem>();
    events.AddComponent<MultiTouchInputModule>();
    Harness().Step();
    int islandTaps = 0;
    input.PointerClickEvent += Callback<void(engine::PointerEventData&)>([&](engine::PointerEventData&) { ++islandTaps; });

    auto screen = [&](engine::Vector2 world) {
        const engine::Vector3 at = camera.WorldToScreenPoint({world.x, world.y, 0});
        return engine::Vector2{at.x, at.y};
    };
    auto tap = [&](engine::Vector2 from, engine::Vector2 to) {
        engine::PointerInput::ReportTouch(0, engine::TouchPhase::Began, from);
        Harness().Step();
        for (int step = 1; step <= 4; ++step) {
            engine::PointerInput::ReportTouch(0, engine::TouchPhase::Moved, from + (to - from) * (step / 4.0f));
            Harness().Step();
        }
        engine::PointerInput::ReportTouch(0, engine::TouchPhase::Ended, to);
        Harness().Step();
    };
    // The picture is 112 x 62 world units, standing on its pivot a tenth of the way up.
    struct Case {
        const char* what;
        engine::Vector2 from, to;
        bool opens;
    };
    for (const Case& c : {Case{"beside the spot", {0, -400}, {0, -400}, false},
                          Case{"a drag across the spot", {-100, -480}, {100, -480}, false},
                          Case{"the spot's position", {0, -500}, {0, -500}, true},
                          Case{"the top of its picture", {40, -450}, {40, -450}, true}}) {
        Popups().CloseAllPopups(true);
        Event().StopMinigame();
        Harness().Step();
        const int tapsBefore = islandTaps;
        tap(screen(c.from), screen(c.to));
        const auto request = std::dynamic_pointer_cast<FishingMinigamePopupRequest>(Popups().TopPopup());
        EXPECT_EQ(request != nullptr, c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(manager.AllLocations()[0]->Minigame(), Event().CurrentMinigame()) << c.what;
            EXPECT_EQ(islandTaps, tapsBefore + 1) << c.what << ": the island hears the tap once";
        }
    }
    Popups().CloseAllPopups(true);
    Event().StopMinigame();
}

// The event lets go of its minigame when the game releases it, before the island goes with the
// scene: the spot that started the minigame forgets it rather than unsubscribe from freed memory (a
// quit in the middle of a play crashed here).
TEST_F(FishingLocationsTest, ASpotForgetsTheMinigameTheReleasedEventLetGoOf) {
    RunningQuest();
    FishingLocationManager& island = Island(1);
    FishingLocation& spot = *island.ActiveLocations()[0];
    spot.OnClicked();
    ASSERT_NE(spot.Minigame(), nullptr);
    Popups().CloseAllPopups(true);
    Event().Release();
    EXPECT_EQ(spot.Minigame(), nullptr);
    engine::Object::Destroy(island.GetGameObject());
    Harness().Step();
}

TEST_F(FishingLocationsTest, FocusingPicksAShownSpotAndCallsBackAfterTheZoom) {
    NewEvent();
    FishingLocationManager& island = Island(4);
    int calls = 0;
    // The event has no rod yet, so no spot is shown and the callback must be dropped rather than
    // given a hidden spot.
    island.FocusOnRandomLocation([&calls](FishingLocation&) { ++calls; });
    Play(1);
    EXPECT_EQ(calls, 0);  // nothing shown, nothing to focus on
    Earn("FishingRod", 1);
    FishingLocation* focused = nullptr;
    island.FocusOnRandomLocation([&focused](FishingLocation& location) { focused = &location; });
    // The callback is due between 0.55 and 0.65 seconds after the request: still silent here,
    // called by the end of the next 0.1.
    Harness().RunFor(0.55);
    EXPECT_EQ(focused, nullptr);
    Harness().RunFor(0.1);
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->IsShown());
}

}  // namespace
}  // namespace kor
