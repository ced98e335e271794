// What the start-up connects to the currency animator: a building stored in the warehouse flies to
// the warehouse's target with the building's own picture, new cranes fly to the crane target one
// icon each, and nothing more flies once the connection has gone (the game's warehouse and cranes
// outlive it).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "buildings/BuildModeTestSupport.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/warehouse/HUDWarehouseButton.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "startup/CurrencyAnnouncements.h"
#include "presentation/hud/CurrencyAnimator.h"
#include "presentation/hud/FlyingCurrency.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"

namespace kor::testing {
namespace {

FlyingCurrency* MakeIcon(engine::Transform& parent) {
    engine::GameObject& object = engine::GameObject::Create("FlyingCurrency", parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    auto& x = object.AddComponent<tweening::RectTransformPositionXTweenerTrack>();
    auto& y = object.AddComponent<tweening::RectTransformPositionYTweenerTrack>();
    x.SetDuration(0.5f);
    y.SetDuration(0.5f);
    x.SetTrackComponent(&rect);
    y.SetTrackComponent(&rect);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(x);
    tweener.AddTrack(y);
    auto& icon = object.AddComponent<FlyingCurrency>();
    icon.SetParts(&image, &tweener, &x, &y, nullptr);
    return &icon;
}

// Adds up what lands on it.
class Receiver final : public ICurrencyAnimationTarget {
public:
    void FlyingCurrencyStartedPlaying() override { ++started; }
    void FlyingCurrencyFinishedPlaying(const Currency& currency, bool) override { landed[currency.Name()] += currency.Value(); }
    int started = 0;
    std::map<std::string, Decimal> landed;
};

class CurrencyAnnouncementsTest : public BuildModeTest {
protected:
    void SetUp() override {
        BuildModeTest::SetUp();
        cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"),
                                                *Context().timing, Popups());
        animator = &engine::GameObject::Create("CurrencyAnimator").AddComponent<CurrencyAnimator>();
        animator->AddFlyingCurrencyPrefab(CurrencyType::Building, &MakeIcon);
        animator->AddFlyingCurrencyPrefab(CurrencyType::Crane, &MakeIcon);
        animator->Initialize(State().BalanceChangedEvent, *Context().timing);
        for (CurrencyType type : {CurrencyType::Building, CurrencyType::Crane}) {
            engine::GameObject& object = engine::GameObject::Create(ToString(type) + "Target");
            auto& target = object.AddComponent<CurrencyAnimationTarget>();
            target.SetCurrencyType(type);
            target.SetDestination(&object.AddComponent<engine::RectTransform>());
            target.Initialize(&receiver);
        }
        announcements = &engine::GameObject::Create("Announcements").AddComponent<CurrencyAnnouncements>();
        announcements->Initialize(*_warehouse, *cranes,
                                  [this](const std::string& baseKey) -> const engine::Sprite* { return baseKey == "house" ? houseSprite.get() : nullptr; });
    }
    void TearDown() override {
        for (const char* name : {"CurrencyAnimator", "BuildingTarget", "CraneTarget", "Announcements"})
            if (engine::GameObject* object = engine::GameObject::Find(name)) engine::Object::Destroy(*object);
        Harness().Step();
        cranes.reset();
        BuildModeTest::TearDown();
    }
    std::size_t IconsInFlight() const { return engine::Object::FindObjectsOfType<FlyingCurrency>().size(); }

    Receiver receiver;
    std::unique_ptr<engine::Texture2D> houseTexture = std::make_unique<engine::Texture2D>(8, 8, "house");
    std::unique_ptr<engine::Sprite> houseSprite = engine::Sprite::Create(houseTexture.get());
    std::unique_ptr<CraneManager> cranes;
    CurrencyAnimator* animator = nullptr;
    CurrencyAnnouncements* announcements = nullptr;
};

TEST_F(CurrencyAnnouncementsTest, AStoredBuildingFliesWithItsPictureAndNewCranesFlyOneIconEach) {
    ASSERT_NE(houseSprite, nullptr);
    _warehouse->SaveBuilding(Building("house"), 1, true, false, WarehouseSource::Unknown);
    ASSERT_EQ(IconsInFlight(), 1u);
    const FlyingCurrency* icon = engine::Object::FindObjectsOfType<FlyingCurrency>().front();
    EXPECT_EQ(icon->CurrencyImage()->GetSprite(), houseSprite.get());
    Harness().StepUntil([this] { return IconsInFlight() == 0; }, 200);
    EXPECT_EQ(receiver.landed["Building"], Decimal(1));

    cranes->AddCranes(2);
    Harness().StepUntil([this] { return receiver.landed["Crane"] == Decimal(2); }, 400);
    EXPECT_EQ(receiver.landed["Crane"], Decimal(2));
    EXPECT_EQ(receiver.started, 3);  // one icon for the building, one per crane
}

// In the game the warehouse button is where a stored building lands: it registers its target when
// it is initialised (the animator may wake after the button is built). The warehouse counts the
// building at once; the button's number rises when the icon lands, with a bump.
TEST_F(CurrencyAnnouncementsTest, AStoredBuildingLandsOnTheWarehouseButton) {
    engine::Object::Destroy(*engine::GameObject::Find("BuildingTarget"));
    Harness().Step();
    engine::GameObject& object = engine::GameObject::Create("WarehouseButton");
    auto& target = object.AddComponent<CurrencyAnimationTarget>();
    target.SetCurrencyType(CurrencyType::Building);
    target.SetDestination(&object.AddComponent<engine::RectTransform>());
    auto& label = engine::GameObject::Create("Count", object.GetTransform()).AddComponent<engine::Text>();
    auto& button = object.AddComponent<HUDWarehouseButton>();
    button.AddCurrencyAnimationTarget(target);
    button.SetIconTweener(&HUDCurrencyTweenHelper::AddBump(object));
    button.SetCountBadge(CountBadge(&label.GetGameObject(), &label));
    button.SetTweenTime(0.25f);
    button.Initialize(Popups(), *_warehouse);
    EXPECT_EQ(label.GetText(), "0");

    _warehouse->SaveBuilding(Building("house"), 1, true, false, WarehouseSource::Unknown);
    EXPECT_EQ(_warehouse->AllBuildingsCount(), 1);  // the warehouse's count is right at once
    ASSERT_EQ(IconsInFlight(), 1u);
    EXPECT_EQ(button.FlyingCurrenciesPlaying(), 1);
    EXPECT_EQ(button.EndValue(), Decimal(0));  // the button waits for the icon
    Harness().StepUntil([this] { return IconsInFlight() == 0; }, 200);
    EXPECT_EQ(button.EndValue(), Decimal(1));
    EXPECT_TRUE(button.ActiveTweener()->IsPlaying());  // the bump of the landing
    Harness().RunFor(0.5);
    EXPECT_EQ(button.CurrentValue(), Decimal(1));
    EXPECT_EQ(label.GetText(), "1");
    EXPECT_EQ(button.FlyingCurrenciesPlaying(), 0);  // the bump has ended
    EXPECT_EQ(receiver.started, 0);
    engine::Object::Destroy(object);
}

TEST_F(CurrencyAnnouncementsTest, NothingFliesOnceTheConnectionHasGone) {
    engine::Object::Destroy(announcements->GetGameObject());
    Harness().Step();
    // It let go of both: they outlive it.
    EXPECT_EQ(_warehouse->WarehouseBuildingAddedEvent.Count(), 0u);
    EXPECT_EQ(cranes->CraneCountChangedEvent.Count(), 0u);
    _warehouse->SaveBuilding(Building("house"), 1, true, false, WarehouseSource::Unknown);
    cranes->AddCranes(1);
    Harness().Step();
    EXPECT_EQ(IconsInFlight(), 0u);
    EXPECT_EQ(receiver.started, 0);
}

}  // namespace
}  // namespace kor::testing
