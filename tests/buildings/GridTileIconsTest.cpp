// The icons above a tile: which one shows (priority, order of setting), how they appear and go away
// on the frame clock, and what hides them (overlay interaction off, tiles hidden by the build mode).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/Builder.h"
#include "city/profit/MultiTapProfitCollectBehaviour.h"
#include "buildings/icons/ButtonGridTileIcon.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/LevelGridTileIcon.h"
#include "buildings/icons/MultiTapCollectGridTileIcon.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "presentation/hud/OverlayManager.h"

namespace kor::testing {
namespace {

using T = GridTileIconType;

class GridTileIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
            GridTileIconAssetCollection::DefaultTemplates(nullptr));
        _overlays = &engine::GameObject::Create("Overlays").AddComponent<OverlayManager>();
        _tile = &engine::GameObject::Create("Tile");
        _icons = &_tile->AddComponent<GridTileIconManager>();
        _icons->Initialize(_overlays);
    }
    void TearDown() override { Builder::SetTilesHidden(false); }

    // Whether the icon's object is shown after the animations have run.
    bool Visible(T type) {
        GridTileIcon* icon = _icons->GetIcon(type);
        return icon != nullptr && icon->GetGameObject().ActiveInHierarchy() && icon->IsShowing();
    }
    // The kinds whose icons are visible, after a second of frames.
    std::vector<T> VisibleKinds() {
        _harness.Step(30, 1.0f / 30);
        std::vector<T> visible;
        for (std::int32_t i = 0; i < GridTileIconTypeCount; ++i)
            if (GridTileIcon* icon = _icons->GetIcon(static_cast<T>(i));
                icon != nullptr && icon->GetGameObject().ActiveInHierarchy())
                visible.push_back(static_cast<T>(i));
        return visible;
    }

    engine::testing::Harness _harness;
    OverlayManager* _overlays = nullptr;
    engine::GameObject* _tile = nullptr;
    GridTileIconManager* _icons = nullptr;
};

TEST_F(GridTileIconsTest, HighestPriorityShowsAndTheNextOneFollowsItsRemoval) {
    // Set in this order: the level, a missing road, a ready profit, then missing staff.
    for (const T type : {T::Level, T::MissingRoad, T::Profit, T::NoEmployees}) ASSERT_NE(_icons->SetIcon(type), nullptr);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::Profit});
    EXPECT_EQ(_icons->CurrentIcon(), _icons->GetIcon(T::Profit));
    // Hidden behind the profit, the others are still set.
    for (const T type : {T::Level, T::MissingRoad, T::NoEmployees}) EXPECT_TRUE(_icons->IsShowingIcon(type));

    _icons->RemoveIcon(T::Profit);
    EXPECT_FALSE(_icons->IsShowingIcon(T::Profit));
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::MissingRoad});
    _icons->RemoveIcon(T::MissingRoad);
    _icons->RemoveIcon(T::MissingRoad);  // a second removal changes nothing
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::NoEmployees});
    _icons->RemoveIcon(T::NoEmployees);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::Level});
    _icons->RemoveIcon(T::Level);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{});
    EXPECT_EQ(_icons->CurrentIcon(), nullptr);
}

TEST_F(GridTileIconsTest, SettingAKindTwiceGivesTheSameIcon) {
    GridTileIcon* first = _icons->SetIcon(T::Profit);
    EXPECT_EQ(_icons->SetIcon(T::Profit), first);
    EXPECT_NE(_icons->SetIcon<ButtonGridTileIcon>(T::Profit), nullptr);
    // The template's class is not a level icon.
    EXPECT_EQ(_icons->SetIcon<LevelGridTileIcon>(T::Profit), nullptr);
    EXPECT_NE(_icons->SetIcon<LevelGridTileIcon>(T::Level), nullptr);
}

TEST_F(GridTileIconsTest, OnEqualPriorityTheIconSetFirstStays) {
    GridTileIcon* profit = _icons->SetIcon(T::Profit);
    GridTileIcon* road = _icons->SetIcon(T::MissingRoad);
    road->SetPriority(profit->Priority());
    _icons->RemoveIcon(T::Level);  // re-chooses without changing the set
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::Profit});
}

TEST_F(GridTileIconsTest, OnlyTheLevelShowsWhileTilesAreHidden) {
    _icons->SetIcon(T::Level);
    _icons->SetIcon(T::Profit);
    ASSERT_EQ(VisibleKinds(), std::vector<T>{T::Profit});
    Builder::SetTilesHidden(true);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{});  // the chosen icon cannot show; the level stays behind it
    _icons->RemoveIcon(T::Profit);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::Level});
    _icons->SetIcon(T::MissingRoad);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{});
    Builder::SetTilesHidden(false);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::MissingRoad});
}

TEST_F(GridTileIconsTest, NothingShowsWhileOverlayInteractionIsOff) {
    _icons->SetIcon(T::NoEmployees);
    ASSERT_EQ(VisibleKinds(), std::vector<T>{T::NoEmployees});
    const int requester = 0;
    _overlays->DisableInteractionRequest(&requester);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{});
    // Set meanwhile: created hidden, shown when interaction returns.
    _icons->SetIcon(T::Profit);
    _icons->SetIcon(T::Level);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{});
    _overlays->EnableInteractionRequest(&requester);
    EXPECT_EQ(VisibleKinds(), std::vector<T>{T::Profit});
}

TEST_F(GridTileIconsTest, IconsPopInAndOutOverTheirAnimation) {
    GridTileIcon* icon = _icons->SetIcon(T::Profit);
    _harness.Step(1, 0.1f);
    EXPECT_GT(icon->GetTransform().LocalScale().x, 0.0f);
    EXPECT_LT(icon->GetTransform().LocalScale().x, 1.0f);
    _harness.Step(2, 0.1f);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.0f);

    // A higher icon hides it with the animation backwards; it stays set, inactive.
    _icons->SetIcon(T::Demolish);
    EXPECT_FALSE(icon->IsShowing());
    EXPECT_TRUE(icon->GetGameObject().ActiveSelf());
    _harness.Step(10, 0.1f);
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());

    // A removed icon is destroyed after its animation.
    engine::Handle<GridTileIcon> demolish(_icons->GetIcon(T::Demolish));
    _icons->RemoveIcon(T::Demolish);
    EXPECT_TRUE(demolish);
    _harness.Step(10, 0.1f);
    EXPECT_FALSE(demolish);
    EXPECT_TRUE(Visible(T::Profit));
}

TEST_F(GridTileIconsTest, ButtonIconsFireTheirActionAndMultiTapShowsWhatIsLeft) {
    int presses = 0;
    auto* button = _icons->SetIcon<ButtonGridTileIcon>(T::NoEmployees);
    button->OnClick();  // no action yet
    button->Init([&presses] { ++presses; });
    button->OnClick();
    EXPECT_EQ(presses, 1);

    MultiTapProfitCollectBehaviour behaviour(Currencies::Parse("Gold,2,Cash,1"), CurrenciesEarnedReason::CurrencyConversion);
    auto* multiTap = _icons->SetIcon<MultiTapCollectGridTileIcon>(T::MultiTapCollect);
    ASSERT_NE(multiTap, nullptr);
    multiTap->Initialize([&presses] { ++presses; }, behaviour);
    std::vector<std::string> shown{multiTap->ShownAmount()};
    while (behaviour.CanCollect()) {
        behaviour.Collect();
        shown.push_back(multiTap->ShownAmount());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "1", ""}));
    _icons->RemoveIcon(T::MultiTapCollect);
    behaviour.CollectedEvent.Invoke();  // left before its removal animation
}

TEST_F(GridTileIconsTest, WithoutTemplatesOrOverlaysNoIconIsMade) {
    auto& bare = engine::GameObject::Create("Bare").AddComponent<GridTileIconManager>();
    bare.Initialize(nullptr);
    EXPECT_EQ(bare.SetIcon(T::Profit), nullptr);
    EXPECT_FALSE(bare.IsShowingIcon(T::Profit));
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Error, "No icon template"));
}

}  // namespace
}  // namespace kor::testing
