// The icons every kind of building sets over itself, state by state, and which one of them shows (the
// priority walk); the opening banner (its tap opens the building once, its removal plays the grand
// opening), the demolition badge's swing, the level icons of the upgrades switch, a tap that asks
// for the activation, the long press that moves a building, and the grey look of a building
// waiting for its activation.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CityTestSupport.h"
#include "buildings/Builder.h"
#include "buildings/confirm/BuildConfirmPopupRequest.h"
#include "buildings/icons/DemolishGridTileIcon.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/LevelGridTileIcon.h"
#include "buildings/icons/OpeningBannerGridTileIcon.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "buildings/speedup/SpeedupPopupRequest.h"
#include "currency/FlyingCurrenciesData.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/tweening/Tweener.h"

namespace kor::testing {
namespace {

using T = GridTileIconType;

// One building of each kind, 1 x 1, built in 20 s and demolished in 10; all but the flower bed have
// two levels after the first (the park's first is its activation).
constexpr const char* IconsConfig =
    "house.type=residential\nhouse.surface=Grass\nhouse.blocksX=1\nhouse.blocksY=1\nhouse.constructionCost=Cash,100\n"
    "house.constructionXP=25\nhouse.constructionDurationSeconds=20\nhouse.demolishDurationSeconds=10\n"
    "house.destructible=true\nhouse.movable=true\nhouse.upgradeCash=[100,200]\nhouse.upgradeDurationSeconds=[60]\n"
    "house.people=[2,4,6]\nhouse.happiness=[0,0,0]\n"
    "park.type=community\npark.surface=Grass\npark.blocksX=1\npark.blocksY=1\npark.constructionCost=Cash,100\n"
    "park.constructionDurationSeconds=20\npark.demolishDurationSeconds=10\npark.destructible=true\npark.movable=true\n"
    "park.activatable=true\npark.gridPositionX=5\npark.gridPositionY=5\npark.upgradeCash=[50,80]\n"
    "park.upgradeDurationSeconds=[40]\npark.happiness=[0,5,10]\n"
    "flowers.type=decoration\nflowers.surface=Grass\nflowers.blocksX=1\nflowers.blocksY=1\nflowers.constructionCost=Cash,10\n"
    "flowers.constructionDurationSeconds=20\nflowers.demolishDurationSeconds=10\nflowers.destructible=true\n"
    "flowers.movable=false\nflowers.happiness=[1]\n"
    "shop.type=commercial\nshop.surface=Grass\nshop.blocksX=1\nshop.blocksY=1\nshop.constructionCost=Cash,100\n"
    "shop.constructionDurationSeconds=20\nshop.demolishDurationSeconds=10\nshop.destructible=true\nshop.movable=true\n"
    "shop.profitCash=[100,200,300]\nshop.profitDurationSeconds=600\nshop.jobs=[4,6,8]\nshop.upgradeCash=[100,200]\n"
    "shop.upgradeDurationSeconds=[60]\n"
    "tower.type=landmark\ntower.surface=Grass\ntower.blocksX=1\ntower.blocksY=1\ntower.constructionCost=Gold,10\n"
    "tower.constructionDurationSeconds=20\ntower.demolishDurationSeconds=10\ntower.destructible=true\ntower.movable=true\n"
    "tower.boostPercentage=[10,15,20]\ntower.boostTiles=[1,1,1]\ntower.happiness=[5,6,7]\ntower.upgradeCash=[100,200]\n"
    "tower.upgradeDurationSeconds=[60]\n"
    "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=Grass\n";

// The enumerators follow the column order of the expected icons in the priority test; keep this
// order, the Kinds array and the table rows in step.
enum class Kind { House, Park, Flowers, Shop, Tower };
// The priority test uses an entry's position here as its index into Case::visible, so swapping two
// kinds would check each against the other's expected icon.
constexpr std::array<Kind, 5> Kinds{Kind::House, Kind::Park, Kind::Flowers, Kind::Shop, Kind::Tower};
// The names match the key prefixes in IconsConfig. Here they only name the game object and label
// the traces; the properties come from PropertiesOf.
const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::House: return "house";
        case Kind::Park: return "park";
        case Kind::Flowers: return "flowers";
        case Kind::Shop: return "shop";
        case Kind::Tower: return "tower";
    }
    return "";
}

// Each building stands on the single cell Home, so a test that makes several must call Clear
// between them. The fixture owns the properties the buildings point to, and the objects with the
// icon templates, materials and overlays.
class BuildingIconsTest : public CityTest {
protected:
    // Members are initialised in declaration order, not in the order written here. The dictionary
    // has to stay declared ahead of the properties, because each of them is built from it.
    BuildingIconsTest()
        : _dict(ConfigurationText{IconsConfig}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          _house(_dict, "house"),
          _park(_dict, "park"),
          _flowers(_dict, "flowers"),
          _shop(_dict, "shop"),
          _tower(_dict, "tower"),
          _road(_dict, "Road") {}

    // The base set-up runs first, then the shared collections and the overlay manager are created,
    // so that they exist before a test makes its first building. The lambda captures this and
    // reads _overlays when it is called, from Make.
    void SetUp() override {
        CityTest::SetUp();
        _iconObjects.emplace_back(&engine::GameObject::Create("Icons"));
        _iconObjects.back()->AddComponent<GridTileIconAssetCollection>(GridTileIconAssetCollection::DefaultTemplates(nullptr));
        _iconObjects.emplace_back(&engine::GameObject::Create("Materials"));
        MaterialAssetCollection::AddTo(*_iconObjects.back());
        _iconObjects.emplace_back(&engine::GameObject::Create("Overlays"));
        _overlays = &_iconObjects.back()->AddComponent<OverlayManager>();
        // What a building template carries: its picture and its icon slot.
        _prepare = [this](Building& building) {
            engine::GameObject& object = building.GetGameObject();
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            // The tile's renderer wraps the sprite renderer added just above. The grey-look test
            // goes back through this wrapper to read the material in use.
            building.SetGridTileSpriteRenderer(&object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr));
            // The overlay manager handed over here is the one whose interaction requests the tests
            // use to hide and bring back the icons.
            object.AddComponent<GridTileIconManager>().Initialize(_overlays);
        };
    }
    // Clear still needs the overlay manager, so it has to run before the icon objects are
    // destroyed. The base tear-down comes last, after everything built on top of it is gone.
    void TearDown() override {
        // This switch and the next are static and outlive the fixture. Left on, they would change
        // which icons show in the following test.
        Builder::SetTilesHidden(false);
        UpgradableBuilding::ToggleLevelIcons(false);
        Clear();
        for (engine::GameObject* object : _iconObjects) engine::Object::Destroy(*object);
        CityTest::TearDown();
    }

    // Returns a reference to a fixture member, and Make passes its address on to the building. A
    // temporary or a copy would not do here.
    const BuildingProperties& PropertiesOf(Kind kind) const {
        switch (kind) {
            case Kind::House: return _house;
            case Kind::Park: return _park;
            case Kind::Flowers: return _flowers;
            case Kind::Shop: return _shop;
            case Kind::Tower: return _tower;
        }
        return _house;
    }

    // A building of the kind at `Home`: `placed` from the build preview (its construction starts),
    // else loaded in state Normal at `level`; a road beside it when asked.
    KorBuilding& Make(Kind kind, bool road, bool placed, std::int32_t level = 0) {
        // The road goes on (6,5), next to Home at (5,5), and is laid before the building is added
        // to the grid.
        if (road) PlaceRoad(GridIndex(Home.u + 1, Home.v));
        // The counter gives every building a storage dictionary of its own, so one made later in
        // the same test does not read the state an earlier one saved.
        StorageDictionary storage =
            StorageController::GameRoot().GetStorageDict("Island").GetStorageDict("Tile" + std::to_string(_count++));
        // These keys imitate a saved game. A placed building gets none of them and starts from
        // empty storage, which lets its construction begin from the start.
        if (!placed) {
            storage.Set("State", static_cast<std::int32_t>(BuildingState::Normal));
            // The saved flag has to agree with the grid, where a road was laid above exactly when
            // road is true.
            storage.Set("HasRoad", road);
            storage.Set("level", level);
        }
        engine::GameObject& object = engine::GameObject::Create(NameOf(kind));
        _objects.emplace_back(&object);
        KorBuilding* building = nullptr;
        switch (kind) {
            case Kind::House: building = &object.AddComponent<KorResidentialBuilding>(); break;
            case Kind::Park: building = &object.AddComponent<KorCommunityBuilding>(); break;
            case Kind::Flowers: building = &object.AddComponent<KorDecoration>(); break;
            case Kind::Shop: building = &object.AddComponent<KorCommercialBuilding>(); break;
            case Kind::Tower: building = &object.AddComponent<KorLandmarkBuilding>(); break;
        }
        // The renderer and the icon manager go on before Initialize, so the building already has
        // its icon slot when its state is set up.
        _prepare(*building);
        building->Initialize(storage, _grid, Context(), &PropertiesOf(kind), Home);
        // The preview status must be set before the tile is added to the grid: coming from the
        // preview is what makes this a fresh placement rather than a loaded building.
        if (placed) building->SetStatus(GridTile::GridTileStatus::Preview);
        // An EXPECT, because the fatal ASSERT macros return without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_TRUE(_grid->AddTileAt(*building, Home, false));
        return *building;
    }

    // Takes every tile off the grid and switches everything back.
    void Clear() {
        // Handles are used because a building may already be gone, for instance after a finished
        // demolition. Get then gives null and the entry is skipped, as is a tile that is no longer
        // alive.
        for (engine::Handle<engine::GameObject>& object : _objects)
            if (engine::GameObject* alive = object.Get())
                if (auto* tile = alive->GetComponent<GridTile>(); tile != nullptr && tile->IsAlive()) tile->DestroyTile();
        _objects.clear();
        // A frame of zero length lets pending destruction finish without moving any timer or
        // animation forward.
        Harness().Step(1, 0.0f);
        Builder::SetTilesHidden(false);
        UpgradableBuilding::ToggleLevelIcons(false);
        // Only some cases switch the interaction off, so the request is taken back only when one
        // is standing. It must name the same requester address that made it.
        if (_overlays->InteractionDisabled()) _overlays->EnableInteractionRequest(&_requester);
    }

    // Dereferences without a check: it relies on the building having come from Make, which adds
    // the manager through _prepare.
    static GridTileIconManager& Icons(const Building& building) {
        return *building.GetGameObject().GetComponent<GridTileIconManager>();
    }
    // The icon that shows once its animation has run, or none.
    std::optional<T> Visible(const Building& building) {
        // Ten frames of 0.05 s give half a second for the icon change to play out. Calling this
        // therefore moves time on, which matters to tests that watch animations.
        Harness().Step(10, 0.05f);
        std::optional<T> visible;
        for (std::int32_t i = 0; i < GridTileIconTypeCount; ++i) {
            GridTileIcon* icon = Icons(building).GetIcon(static_cast<T>(i));
            // An icon can exist and still be hidden, by a better icon or by a switch, so what
            // counts is whether its object is active in the hierarchy.
            if (icon == nullptr || !icon->GetGameObject().ActiveInHierarchy()) continue;
            // Also guards the rule that at most one icon shows. The check does not stop the loop,
            // so if it fails the last visible type is returned.
            EXPECT_FALSE(visible.has_value()) << "two icons show";
            visible = static_cast<T>(i);
        }
        return visible;
    }
    // Lists every icon that is set, including those covered by a better one, and advances no time.
    // The result follows the enum's numbering, not the priority: a demolished shop gives Demolish,
    // NoEmployees whichever was set first.
    std::vector<T> Set(const Building& building) const {
        std::vector<T> set;
        for (std::int32_t i = 0; i < GridTileIconTypeCount; ++i)
            if (Icons(building).IsShowingIcon(static_cast<T>(i))) set.push_back(static_cast<T>(i));
        return set;
    }
    void Earn(const char* currencies) {
        State().EarnCurrencies(Currencies::Parse(currencies), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 0));
    }
    // Finds the first open popup request whose dynamic type is R or derives from it, and gives
    // null when there is none. Callers close the popups between cases so that a request from an
    // earlier case is not found.
    template <class R>
    std::shared_ptr<R> Opened() const {
        // The cast is needed because Popups cannot be called on a const fixture; the list is only
        // read here.
        for (const PopupRequestPtr& request : const_cast<BuildingIconsTest*>(this)->Popups().OpenedPopupRequests())
            if (auto typed = std::dynamic_pointer_cast<R>(request)) return typed;
        return nullptr;
    }

    // The park's configured grid position is this same cell, so changing one means changing the
    // other.
    static constexpr GridIndex Home{5, 5};
    CombinedPropertiesDictionary _dict;
    const ResidentialBuildingProperties _house;
    const CommunityBuildingProperties _park;
    const DecorationBuildingProperties _flowers;
    const CommercialBuildingProperties _shop;
    const LandmarkBuildingProperties _tower;
    const GridTileProperties _road;
    std::vector<engine::GameObject*> _iconObjects;
    // Only the address matters: it identifies who asked for the interaction to be disabled, and
    // the same address has to withdraw the request.
    const int _requester = 0;
};

// ---- Which icon shows, kind by kind and state by state

TEST_F(BuildingIconsTest, EachKindShowsTheIconOfItsStateByPriority) {
    const std::optional<T> None;
    struct Case {
        const char* state;
        // Builds the building and brings it into the state under test. The lambdas spell out the
        // reference return type; without it they would deduce a building by value.
        std::function<KorBuilding&(Kind)> make;
        // house, park (activatable), flower bed (no levels), shop, tower
        std::array<std::optional<T>, 5> visible;
    };
    const std::vector<Case> cases = {
        {"created without road", [this](Kind k) -> KorBuilding& { return this->Make(k, false, false); },
         {T::MissingRoad, T::Activate, T::MissingRoad, T::MissingRoad, T::MissingRoad}},
        {"created with a road", [this](Kind k) -> KorBuilding& { return this->Make(k, true, false); },
         {None, T::Activate, None, T::NoEmployees, None}},
        {"under construction, no road (no road icon while building)",
         [this](Kind k) -> KorBuilding& {
             KorBuilding& b = this->Make(k, false, true);
             // Five of the 20 seconds of construction, so the building is still unfinished when
             // its icon is read.
             this->Seconds(5);
             return b;
         },
         {None, T::Activate, None, None, None}},
        {"construction finished: the banner waits",
         [this](Kind k) -> KorBuilding& {
             KorBuilding& b = this->Make(k, false, true);
             // One second past the 20 seconds of construction. The building is finished but not
             // opened, and for all five kinds the banner is what shows.
             this->Seconds(21);
             return b;
         },
         {T::OpeningBanner, T::OpeningBanner, T::OpeningBanner, T::OpeningBanner, T::OpeningBanner}},
        {"opened without road",
         [this](Kind k) -> KorBuilding& {
             KorBuilding& b = this->Make(k, false, true);
             this->Seconds(21);
             // The first press on a finished building opens it, as a tap on the banner does. Only
             // then do the icons of normal operation come through.
             b.OnBuildingPressed();
             return b;
         },
         {T::MissingRoad, T::Activate, T::MissingRoad, T::MissingRoad, T::MissingRoad}},
        {"level icons on",
         [this](Kind k) -> KorBuilding& {
             UpgradableBuilding::ToggleLevelIcons(true);
             return this->Make(k, true, false);
         },
         {T::Level, T::Activate, None, T::NoEmployees, T::Level}},
        {"upgrading, paid in cash, level icons on",
         [this](Kind k) -> KorBuilding& {
             UpgradableBuilding::ToggleLevelIcons(true);
             KorBuilding& b = this->Make(k, true, false);
             // Enough for the first upgrade of any kind here: 100 for house, shop and tower, 50
             // for the park, whose first upgrade is its activation. The flower bed has no upgrade,
             // so its row expects no icon.
             this->Earn("Cash,1000");
             b.StartUpgrade();
             // One second into upgrades of 60 seconds, or 40 for the park, so the arrow is still
             // up.
             this->Seconds(1);
             return b;
         },
         {T::UpgradeArrow, T::UpgradeArrow, None, T::UpgradeArrow, T::UpgradeArrow}},
        {"at the last level, level icons on",
         [this](Kind k) -> KorBuilding& {
             UpgradableBuilding::ToggleLevelIcons(true);
             // Level 2 is the last, as each upgradable kind has two upgrade costs. The park is
             // past its activation here, so its column changes from Activate to Level.
             return this->Make(k, true, false, 2);
         },
         {T::Level, T::Level, None, T::NoEmployees, T::Level}},
        {"demolishing",
         [this](Kind k) -> KorBuilding& {
             KorBuilding& b = this->Make(k, false, false);
             b.StartDemolishing();
             return b;
         },
         {T::Demolish, T::Demolish, T::Demolish, T::Demolish, T::Demolish}},
        // Only a level can show while the tiles are hidden, and only when it is the best icon set.
        {"tiles hidden, level icons on",
         [this](Kind k) -> KorBuilding& {
             UpgradableBuilding::ToggleLevelIcons(true);
             Builder::SetTilesHidden(true);
             return this->Make(k, true, false);
         },
         {T::Level, None, None, None, T::Level}},
        {"tiles hidden, level icons on, no road",
         [this](Kind k) -> KorBuilding& {
             UpgradableBuilding::ToggleLevelIcons(true);
             Builder::SetTilesHidden(true);
             // The missing road outranks the level, and it may not show while the tiles are
             // hidden. The walk does not fall through to the level behind it, so nothing shows at
             // all.
             return this->Make(k, false, false);
         },
         {None, None, None, None, None}},
        {"interaction off, no road",
         [this](Kind k) -> KorBuilding& {
             // Clear withdraws this request after each kind, so the next one starts with the
             // interaction on.
             this->_overlays->DisableInteractionRequest(&_requester);
             KorBuilding& b = this->Make(k, false, false);
             return b;
         },
         {None, None, None, None, None}},
    };
    for (const Case& c : cases) {
        for (std::size_t k = 0; k < Kinds.size(); ++k) {
            SCOPED_TRACE(std::string(c.state) + ", " + NameOf(Kinds[k]));
            Builder::SetTilesHidden(false);
            UpgradableBuilding::ToggleLevelIcons(false);
            KorBuilding& building = c.make(Kinds[k]);
            EXPECT_EQ(Visible(building), c.visible[k]);
            // Frees Home for the next kind and resets the switches. Without it the next building
            // could not be added to the occupied cell.
            Clear();
        }
    }
}

// A shop without road, staff or upgrade: what is set stays set behind the icon that shows, and each
// removal shows the next best.
TEST_F(BuildingIconsTest, ThePriorityWalkShowsTheNextBestAsEachIconGoes) {
    UpgradableBuilding::ToggleLevelIcons(true);
    KorBuilding& shop = Make(Kind::Shop, false, false);
    // All three are set at once, listed in enum order. Only the missing road shows, being the best
    // of them.
    EXPECT_EQ(Set(shop), (std::vector<T>{T::MissingRoad, T::NoEmployees, T::Level}));
    EXPECT_EQ(Visible(shop), T::MissingRoad);

    Earn("Cash,1000");
    shop.StartUpgrade();
    Seconds(1);
    EXPECT_EQ(Set(shop), (std::vector<T>{T::MissingRoad, T::NoEmployees, T::UpgradeArrow}));  // no level meanwhile
    EXPECT_EQ(Visible(shop), T::UpgradeArrow);
    // Together with the second above this makes 61, just past the shop's 60-second upgrade.
    Seconds(60);
    EXPECT_EQ(shop.CurrentLevel(), 1);
    EXPECT_EQ(Set(shop), (std::vector<T>{T::MissingRoad, T::NoEmployees, T::Level}));
    // SetIcon is used here to get the typed icon back. A shop has no activation, so the number
    // shown equals its current level, 1.
    EXPECT_EQ(Icons(shop).SetIcon<LevelGridTileIcon>(T::Level)->Level(), 1);
    EXPECT_EQ(Visible(shop), T::MissingRoad);

    // This road goes on (5,6), beside a shop that already stands. The missing-road icon has to go
    // because of the neighbour's change, with no call on the shop itself.
    PlaceRoad(GridIndex(Home.u, Home.v + 1));
    EXPECT_EQ(Visible(shop), T::NoEmployees);
    shop.StartDemolishing();
    EXPECT_EQ(Set(shop), (std::vector<T>{T::Demolish, T::NoEmployees}));
    EXPECT_EQ(Visible(shop), T::Demolish);
    // The switch ignores a call that changes nothing, so it has to go off before switching it on
    // can set the level icon again.
    UpgradableBuilding::ToggleLevelIcons(false);
    // The start of the demolition took the level away; switched on again it stands behind the badge.
    UpgradableBuilding::ToggleLevelIcons(true);
    EXPECT_EQ(Set(shop), (std::vector<T>{T::Demolish, T::NoEmployees, T::Level}));
    EXPECT_EQ(Visible(shop), T::Demolish);
}

// The level icon reads what the player reads: an activated building's first level is its
// activation, so it shows one less.
TEST_F(BuildingIconsTest, LevelIconsShowTheLevelThePlayerReadsAndFollowTheSwitch) {
    // Level 2 counts the activation as the first step, so the icon is expected to read 2 - 1 = 1.
    KorBuilding& park = Make(Kind::Park, true, false, 2);
    EXPECT_EQ(Set(park), std::vector<T>{});
    // The park already stands, so this checks that flipping the switch reaches existing buildings
    // and not only those made afterwards.
    UpgradableBuilding::ToggleLevelIcons(true);
    auto* level = dynamic_cast<LevelGridTileIcon*>(Icons(park).GetIcon(T::Level));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Level(), 1);
    UpgradableBuilding::ToggleLevelIcons(true);  // no change, nothing raised
    EXPECT_EQ(Icons(park).GetIcon(T::Level), level);
    UpgradableBuilding::ToggleLevelIcons(false);
    EXPECT_EQ(Set(park), std::vector<T>{});
}

// ---- The opening banner

TEST_F(BuildingIconsTest, TheBannersTapOpensTheBuildingOnceAndItsOpeningPlaysBeforeItGoes) {
    KorBuilding& house = Make(Kind::House, true, true);
    Seconds(21);
    auto* banner = dynamic_cast<OpeningBannerGridTileIcon*>(Icons(house).GetIcon(T::OpeningBanner));
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(Visible(house), T::OpeningBanner);
    // The handle turns false once the banner is destroyed, whereas the raw pointer would dangle.
    // Check the handle before using the pointer after any step that could end the opening.
    const engine::Handle<OpeningBannerGridTileIcon> handle(banner);
    // Balance and statistics are read before the tap, so the checks measure the difference: 25 XP
    // from house.constructionXP and one building built.
    const Decimal xp = State().Balance().GetValue("XP");
    const std::int32_t built = Stats().GlobalBuildingsBuilt();

    banner->OnClick();
    EXPECT_EQ(house.State(), BuildingState::Normal);
    EXPECT_EQ(State().Balance().GetValue("XP"), xp + Decimal(25));
    EXPECT_EQ(Stats().GlobalBuildingsBuilt(), built + 1);
    // The manager drops the banner at once, while its object lives on to play the opening. Set and
    // shown are separate from alive here.
    EXPECT_FALSE(Icons(house).IsShowingIcon(T::OpeningBanner));
    // The opening plays: the banner takes no second tap meanwhile, and nothing more is earned.
    ASSERT_TRUE(handle);
    EXPECT_TRUE(banner->IsOpening());
    EXPECT_FLOAT_EQ(banner->GetTransform().LocalScale().x, 1.0f);  // it opens in full view
    Harness().Step(1, 0.05f);
    EXPECT_FLOAT_EQ(banner->GetTransform().LocalScale().x, 1.0f);
    // Both ways of tapping are tried again, on the banner and on the building. Neither may pay the
    // construction reward a second time.
    banner->OnClick();
    house.OnBuildingPressed();
    EXPECT_EQ(State().Balance().GetValue("XP"), xp + Decimal(25));
    EXPECT_EQ(Stats().GlobalBuildingsBuilt(), built + 1);
    // The ribbon is cut after the scissors' frames, then the halves fall and the balloons burst.
    engine::GameObject* split = nullptr;
    // The argument true includes inactive children, which is needed because the split banner is
    // still switched off at this point.
    for (engine::Transform* child : banner->GetGameObject().GetComponentsInChildren<engine::Transform>(true))
        if (child->GetGameObject().Name() == "SplitBanner") split = &child->GetGameObject();
    ASSERT_NE(split, nullptr);
    EXPECT_FALSE(split->ActiveSelf());
    // The cast rounds down, so two frames are added: one for the lost fraction and one to be past
    // the cut. A length of 0.62 s, for example, gives 12 + 2 frames, or 0.70 s.
    Harness().Step(static_cast<int>(banner->ScissorsSeconds() / 0.05f) + 2, 0.05f);
    EXPECT_TRUE(split->ActiveSelf());
    ASSERT_TRUE(handle);
    // Three more seconds, enough for the rest of the opening to finish and the banner to destroy
    // itself.
    Harness().Step(60, 0.05f);
    EXPECT_FALSE(handle) << "the banner is gone once its opening is over";
}

// The opening is only worth playing in view. Both cases end with the banner destroyed in the next
// frame: one was hidden before the building opened, the other loses its active object while the
// opening runs.
TEST_F(BuildingIconsTest, ABannerNotShownGoesAtOnceAndOneSwitchedOffMidOpeningToo) {
    struct Case {
        const char* name;
        bool hiddenBeforeTheTap;
        bool switchedOffMidOpening;
    };
    for (const Case& c : {Case{"hidden by interaction off", true, false}, Case{"switched off mid-opening", false, true}}) {
        SCOPED_TRACE(c.name);
        KorBuilding& house = Make(Kind::House, true, true);
        Seconds(21);
        if (c.hiddenBeforeTheTap) _overlays->DisableInteractionRequest(&_requester);
        // Lets the banner finish appearing, or disappearing when the interaction was just switched
        // off, before the building is opened.
        Harness().Step(10, 0.05f);
        auto* banner = dynamic_cast<OpeningBannerGridTileIcon*>(Icons(house).GetIcon(T::OpeningBanner));
        ASSERT_NE(banner, nullptr);
        const engine::Handle<OpeningBannerGridTileIcon> handle(banner);
        // Opens the building directly instead of through a tap, so the same call serves the case
        // where interaction is off.
        house.FinishConstruction();
        if (c.switchedOffMidOpening) {
            ASSERT_TRUE(banner->IsOpening());
            banner->GetGameObject().SetActive(false);
        }
        // Only the hidden case is tested here: with the flag false the condition is false whatever
        // the banner does.
        EXPECT_FALSE(c.hiddenBeforeTheTap && banner->IsOpening());
        // The frame has zero length, so the banner cannot have gone by playing its opening to the
        // end.
        Harness().Step(1, 0.0f);
        EXPECT_FALSE(handle);
        Clear();
    }
}

// ---- The demolition badge

TEST_F(BuildingIconsTest, TheDemolitionBadgeSwingsWhileItShowsAndStopsWhenItHides) {
    KorBuilding& house = Make(Kind::House, true, false);
    house.StartDemolishing();
    auto* badge = dynamic_cast<DemolishGridTileIcon*>(Icons(house).GetIcon(T::Demolish));
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->IdleTweener(), nullptr);
    EXPECT_FALSE(badge->IdleTweener()->IsPlaying());  // not before it has appeared
    // Half a second lets the badge finish appearing, after which the idle swing takes over.
    Harness().Step(10, 0.05f);
    EXPECT_TRUE(badge->IdleTweener()->IsPlaying());
    Harness().Step(60, 0.05f);  // it loops
    EXPECT_TRUE(badge->IdleTweener()->IsPlaying());
    _overlays->DisableInteractionRequest(&_requester);
    // No frame is stepped in between: hiding the badge has to stop the swing immediately.
    EXPECT_FALSE(badge->IdleTweener()->IsPlaying());
    _overlays->EnableInteractionRequest(&_requester);
    // The badge appears anew when the interaction returns, so the swing needs the same half second
    // before it runs again.
    Harness().Step(10, 0.05f);
    EXPECT_TRUE(badge->IdleTweener()->IsPlaying());
    // A tap on it is a tap on the building: the demolition's speed-up is offered.
    badge->OnClick();
    EXPECT_NE(Opened<SpeedupPopupRequest>(), nullptr);
}

// ---- Taps, long presses and the grey look

TEST_F(BuildingIconsTest, ATapOpensTheActivationOfABuildingThatWaitsForItAndItsUpgradeOtherwise) {
    struct Case {
        Kind kind;
        std::int32_t level;
        BuildingPopupContent content;
    };
    // The park at level 0 still waits for its activation, while at level 1 it is an ordinary
    // upgradable building. The house at level 0 shows that the level alone does not ask for an
    // activation.
    for (const Case& c : {Case{Kind::Park, 0, BuildingPopupContent::Activate}, Case{Kind::Park, 1, BuildingPopupContent::Upgrade},
                          Case{Kind::House, 0, BuildingPopupContent::Upgrade}}) {
        SCOPED_TRACE(std::string(NameOf(c.kind)) + " at level " + std::to_string(c.level));
        KorBuilding& building = Make(c.kind, true, false, c.level);
        building.OnBuildingPressed();
        const auto request = Opened<BuildingPopupRequest>();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->Content(), c.content);
        EXPECT_EQ(request->Building(), &building);
        // Closes the request before Clear destroys the building it points to, and keeps it from
        // being found in the next case.
        Popups().CloseAllPopups(true);
        Clear();
    }
}

// The press is held across stepped frames, and the move popup must open by itself while the finger
// is still down. Every case but the first breaks one condition and expects no popup.
TEST_F(BuildingIconsTest, ALongPressOnAFinishedIdleMovableBuildingOpensItsMove) {
    struct Case {
        const char* name;
        Kind kind;
        std::function<void(KorBuilding&)> before;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"finished", Kind::House, [](KorBuilding&) {}, true},
        {"not movable", Kind::Flowers, [](KorBuilding&) {}, false},
        {"upgrading", Kind::House,
         [this](KorBuilding& b) {
             Earn("Cash,1000");
             b.StartUpgrade();
         },
         false},
        {"demolishing", Kind::House, [](KorBuilding& b) { b.StartDemolishing(); }, false},
        {"released too soon", Kind::House, [](KorBuilding&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KorBuilding& building = Make(c.kind, true, false);
        c.before(building);
        // Starts the press with no popup open, whatever the preparation may have raised.
        Popups().CloseAllPopups(true);
        building.OnPointerDown();
        // Held for 0.2 s, which has to stay below the long-press delay so that the early release
        // cancels it. The three frames below bring the total to 0.5 s, which has to be beyond it.
        Harness().Step(2, 0.1f);
        // The case is recognised by its name, so the text here and in the table must change
        // together.
        if (std::string(c.name) == "released too soon") building.OnPointerUp();
        Harness().Step(3, 0.1f);  // past the long-press delay
        const auto request = Opened<BuildConfirmMovePopupRequest>();
        EXPECT_EQ(request != nullptr, c.opens);
        if (request != nullptr) {
            EXPECT_EQ(request->Building(), &building);
        }
        Popups().CloseAllPopups(true);
        Clear();
    }
}

// UseGreyShader only answers whether the look is wanted, and SetGreyShader applies it. The test
// checks both the answer and the material on the renderer, before and after the activation.
TEST_F(BuildingIconsTest, ABuildingWaitingForItsActivationIsGreyUntilActivated) {
    KorBuilding& house = Make(Kind::House, true, false);
    EXPECT_FALSE(house.UseGreyShader());
    // The park needs the same cell, so the house has to go first.
    Clear();
    KorBuilding& park = Make(Kind::Park, true, false);
    ASSERT_TRUE(park.UseGreyShader());
    park.SetGreyShader(park.UseGreyShader());
    const engine::Renderer* renderer = park.GetGridTileSpriteRenderer()->SpriteRenderer();
    // Compares addresses: the renderer must use the collection's own material, not a copy of it.
    EXPECT_EQ(renderer->GetMaterial(), MaterialAssetCollection::Find(MaterialType::SpriteGreyScale));
    Earn("Cash,1000");
    park.StartUpgrade();  // the activation
    // One second past the park's 40-second activation.
    Seconds(41);
    EXPECT_EQ(park.CurrentLevel(), 1);
    EXPECT_FALSE(park.UseGreyShader());
    // The test does not call SetGreyShader again, so the building itself must have put the normal
    // material back when the activation finished.
    EXPECT_EQ(renderer->GetMaterial(), MaterialAssetCollection::Find(MaterialType::SpriteTransparent));
    EXPECT_EQ(Set(park), std::vector<T>{});  // no activate hint either
}

}  // namespace
}  // namespace kor::testing
