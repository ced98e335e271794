// The building image: the look of each kind of building (the surface's card, frame, icon and floor;
// the gold and landmark outlines, marks and rays), the picture at a placed building's level, the
// width it is given, and any other sprite in the same frame.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "islands/tiles/SurfaceSpriteAssetCollection.h"
#include "BuildModeTestSupport.h"
#include "buildings/image/BuildingImage.h"
#include "presentation/MaterialAssetCollection.h"
#include "buildings/popup/BuildingPopupIconContainer.h"
#include "presentation/UISpriteAssetCollection.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/CurrencySpriteAssetCollection.h"

namespace kor::testing {
namespace {

// Pictures by name, each of its own size.
class Sprites {
public:
    // Makes a sprite covering the whole of a new texture and returns a pointer that stays valid
    // for the life of this object: the vectors hold unique pointers, so their growth moves the
    // owners and not the sprites. Adding a name twice points the name at the newer sprite, while
    // the older one stays alive for whoever still holds it.
    const engine::Sprite* Add(const std::string& name, int width = 64, int height = 64) {
        auto& texture = _textures.emplace_back(std::make_unique<engine::Texture2D>(width, height));
        auto& sprite = _sprites.emplace_back(engine::Sprite::Create(
            texture.get(), engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))));
        _byName[name] = sprite.get();
        return sprite.get();
    }
    // An unknown name gives null instead of an error, so a picture that was never added looks to
    // the building image like a missing asset. The level fallback test depends on this.
    const engine::Sprite* Get(std::string_view name) const {
        const auto found = _byName.find(std::string(name));
        return found != _byName.end() ? found->second : nullptr;
    }
    // The function looks names up when it is called, so pictures a test adds after SetUp are found
    // too. It captures this object's address, so the object must neither move nor die while an
    // image still uses the source.
    BuildingImage::SpriteSource Source() const {
        return [this](std::string_view name) { return Get(name); };
    }

private:
    // Declared before the sprites because members are destroyed in reverse order: the sprites go
    // first, then the textures they were made from.
    std::vector<std::unique_ptr<engine::Texture2D>> _textures;
    std::vector<std::unique_ptr<engine::Sprite>> _sprites;
    std::map<std::string, const engine::Sprite*> _byName;
};

class BuildingImageTest : public BuildModeTest {
protected:
    // The order matters: the pictures are added first, because the surface collection is built
    // from the pointers Get returns at that moment, and a name added later would have left null in
    // it.
    void SetUp() override {
        BuildModeTest::SetUp();
        // 400 x 300 is wider than the 260 most tests allow, so these pictures get scaled down
        // there.
        for (const char* name : {"house", "tower", "hut", "statue"}) sprites.Add(std::string("buildings/") + name, 400, 300);
        // The only level picture there is. Its height differs from the base picture's but its
        // width does not, so a change of level leaves the width calculation alone.
        sprites.Add("buildings/house_level1", 400, 320);
        for (const char* surface : {"grass", "beach"})
            for (const char* part : {"frame", "background", "icon", "floor"})
                sprites.Add(std::string("ui/surface_") + surface + "_" + part);
        for (const char* name : {"ui/LandmarkBuildingFrame", "ui/LandmarkBuildingBackground", "ui/GoldBackgroundOutline",
                                 "ui/GoldFrameOutline", "ui/LandmarkBackgroundOutline", "ui/LandmarkFrameOutline"})
            sprites.Add(name);
        // The scene's surface collection hands out the surfaces' pictures.
        std::vector<std::optional<SurfaceSpriteAssetCollection::SurfaceSprite>> surfaces;
        for (const auto& [type, surface] : {std::pair{SurfaceType::Grass, "grass"}, std::pair{SurfaceType::Beach, "beach"}}) {
            const std::string path = std::string("ui/surface_") + surface + "_";
            // The arguments go icon, background, frame, floor, which is not the order of the names
            // in the loop above. All four have the same pointer type, so a swap would still
            // compile and only show up as wrong looks in the tests.
            surfaces.emplace_back(SurfaceSpriteAssetCollection::SurfaceSprite(
                type, SurfaceSpriteAssetCollection::SurfaceSprites(sprites.Get(path + "icon"), sprites.Get(path + "background"),
                                                                   sprites.Get(path + "frame"), sprites.Get(path + "floor"))));
        }
        engine::GameObject::Create("SurfaceSpriteAssetCollection").AddComponent<SurfaceSpriteAssetCollection>(std::move(surfaces));
        engine::GameObject& canvas = loader_scene::CreateCanvas("Canvas", 100);
        image = &BuildingImage::Create(canvas, "BuildingImage", {0.5f, 0.5f}, {300, 250});
        image->SetSpriteSource(sprites.Source());
        // Read before the first Initialize, which shifts the floor by an amount that depends on
        // the picture's width. This is the resting height the width test measures from.
        floorY = Part("Floor")->GetRectTransform()->AnchoredPosition().y;
    }
    // Searches the image's direct children only. A name that is not found records a test failure
    // and returns null, so the message names the part that was asked for.
    engine::Image* Part(const std::string& name) const {
        for (std::size_t i = 0; i < image->GetTransform().ChildCount(); ++i) {
            engine::GameObject& child = image->GetTransform().GetChild(i).GetGameObject();
            if (child.Name() == name) return child.GetComponent<engine::Image>();
        }
        ADD_FAILURE() << "no part " << name;
        return nullptr;
    }
    // The part's sprite name when it shows, "-" when hidden.
    std::string Shows(const std::string& part) const {
        // Visibility is tested before the sprite, so a hidden part that still holds a sprite from
        // an earlier Initialize reads as "-". Only the part's own active flag counts, not that of
        // its parents. An active part without a sprite reads as "(shown)".
        const engine::Image* shown = Part(part);
        if (!shown->GetGameObject().ActiveSelf()) return "-";
        return shown->GetSprite() != nullptr ? Name(shown->GetSprite()) : "(shown)";
    }
    // Finds the name by comparing pointers, so a match means the very same sprite object and not
    // merely an equal picture. The sprite must not be null: names like "slot" are only added by
    // one test, and until then Get returns null for them, which would match. A picture missing
    // from these lists comes back as "(other)", so a new one a test wants to name must be listed
    // here.
    std::string Name(const engine::Sprite* sprite) const {
        for (const char* name : {"buildings/house", "buildings/house_level1", "buildings/tower", "buildings/hut",
                                 "buildings/statue"})
            if (sprites.Get(name) == sprite) return name;
        for (const char* surface : {"grass", "beach"})
            for (const char* part : {"frame", "background", "icon", "floor"}) {
                const std::string name = std::string("ui/surface_") + surface + "_" + part;
                if (sprites.Get(name) == sprite) return name;
            }
        for (const char* name : {"ui/LandmarkBuildingFrame", "ui/LandmarkBuildingBackground", "ui/GoldBackgroundOutline",
                                 "ui/GoldFrameOutline", "ui/LandmarkBackgroundOutline", "ui/LandmarkFrameOutline", "slot",
                                 "card"})
            if (sprites.Get(name) == sprite) return name;
        return "(other)";
    }

    // Owns the pictures that the image and the surface collection only point to.
    Sprites sprites;
    BuildingImage* image = nullptr;
    float floorY = 0;
};

// One image goes through all the rows without being made anew, so each row also checks that the
// parts of the row before are switched off. The tower must drop the hut's surface icon, and the
// statue must drop the tower's gold mark.
TEST_F(BuildingImageTest, EachKindHasItsLook) {
    struct Case {
        const char* building;
        BuildingImage::EffectType effect;
        const char* frame;
        const char* background;
        const char* icon;
        const char* floor;
        const char* backgroundOutline;
        const char* frameOutline;
        bool rays, gold, boost;
    };
    const std::vector<Case> cases{
        {"house", BuildingImage::EffectType::None, "ui/surface_grass_frame", "ui/surface_grass_background",
         "ui/surface_grass_icon", "ui/surface_grass_floor", "-", "-", false, false, false},
        {"hut", BuildingImage::EffectType::None, "ui/surface_beach_frame", "ui/surface_beach_background",
         "ui/surface_beach_icon", "ui/surface_beach_floor", "-", "-", false, false, false},
        // Bought with gold, for any land: the grass card without a surface icon, in gold.
        {"tower", BuildingImage::EffectType::Gold, "ui/surface_grass_frame", "ui/surface_grass_background", "-",
         "ui/surface_grass_floor", "ui/GoldBackgroundOutline", "ui/GoldFrameOutline", false, true, false},
        {"statue", BuildingImage::EffectType::Boost, "ui/LandmarkBuildingFrame", "ui/LandmarkBuildingBackground", "-",
         "ui/surface_grass_floor", "ui/LandmarkBackgroundOutline", "ui/LandmarkFrameOutline", true, false, true},
    };
    // The currency sprites come in after the image was made, as in the game scene.
    CurrencySpriteAssetCollection::AddTo(engine::GameObject::Create("CurrencySpriteAssetCollection"));
    // Without the collection the tower's row would fail on its gold mark, so the test stops here
    // with the real cause.
    ASSERT_TRUE(CurrencySpriteAssetCollection::IsAvailable());
    for (const Case& c : cases) {
        image->Initialize(Building(c.building), MaterialType::UIClip, 260);
        EXPECT_EQ(image->Effect(), c.effect) << c.building;
        EXPECT_EQ(image->Material(), MaterialType::UIClip) << c.building;
        EXPECT_EQ(Shows("Building"), std::string("buildings/") + c.building) << c.building;
        EXPECT_EQ(Shows("Animation"), "-") << c.building;
        EXPECT_EQ(Shows("Frame"), c.frame) << c.building;
        EXPECT_EQ(Shows("Background"), c.background) << c.building;
        EXPECT_EQ(Shows("SurfaceIcon"), c.icon) << c.building;
        EXPECT_EQ(Shows("Floor"), c.floor) << c.building;
        EXPECT_EQ(Shows("BackgroundOutline"), c.backgroundOutline) << c.building;
        EXPECT_EQ(Shows("FrameOutline"), c.frameOutline) << c.building;
        // These three are checked by their active flag alone, since their pictures are not among
        // the names the fixture can look up.
        EXPECT_EQ(Part("Rays")->GetGameObject().ActiveSelf(), c.rays) << c.building;
        EXPECT_EQ(Part("GoldIcon")->GetGameObject().ActiveSelf(), c.gold) << c.building;
        EXPECT_EQ(Part("BoostIcon")->GetGameObject().ActiveSelf(), c.boost) << c.building;
    }
}

TEST_F(BuildingImageTest, TheGoldMarkShowsTheGoldPictureOrNothing) {
    // Without currency sprites there is no picture for the mark: it stays hidden, not a blank square.
    image->Initialize(Building("tower"), MaterialType::UIClip, 260);
    // The effect is still gold here; what is missing is the picture.
    EXPECT_FALSE(Part("GoldIcon")->GetGameObject().ActiveSelf());
    CurrencySpriteAssetCollection::AddTo(engine::GameObject::Create("CurrencySpriteAssetCollection"));
    // The same building again: the currency picture is looked up at each Initialize, so an image
    // made before the collection existed catches up the next time it is shown.
    image->Initialize(Building("tower"), MaterialType::UIClip, 260);
    const engine::Sprite* gold =
        CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Smallest);
    // Keeps the comparison below from passing with null on both sides.
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(Part("GoldIcon")->GetGameObject().ActiveSelf());
    EXPECT_EQ(Part("GoldIcon")->GetSprite(), gold);
}

TEST_F(BuildingImageTest, TheMaterialIsSetOnTheBuildingAndItsSurfaceParts) {
    auto& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    Harness().Step();
    // Two different materials in turn on the same image show that a later Initialize replaces the
    // earlier material on every listed part.
    struct Case {
        MaterialType type;
        engine::ColorMode mode;
    } cases[] = {{MaterialType::UIClipGreyscale, engine::ColorMode::Greyscale},
                 {MaterialType::UIClip, engine::ColorMode::Tint}};
    for (const Case& c : cases) {
        image->Initialize(Building("house"), c.type, 260);
        for (const char* part : {"Building", "Background", "SurfaceIcon", "Floor"}) {
            const engine::Material* material = Part(part)->GetMaterial();
            ASSERT_NE(material, nullptr) << part;
            // The pointers must be equal: the parts use the collection's own material and not a
            // copy of it.
            EXPECT_EQ(material, materials.GetMaterial(c.type)) << part;
            EXPECT_EQ(material->Mode(), c.mode) << part;
        }
    }
    // Any other sprite in the frame takes it too.
    image->Initialize(sprites.Get("buildings/hut"), nullptr, nullptr, MaterialType::UIClipGreyscale, 200);
    // The loop ended with UIClip, so the greyscale material can only come from this last call.
    EXPECT_EQ(Part("Building")->GetMaterial(), materials.GetMaterial(MaterialType::UIClipGreyscale));
}

// The width is the smaller of the limit and the sprite's own width, unless upscaling is allowed,
// and the height keeps the proportions. The house at 260 gets 300 * 260 / 400 = 195. The park is
// 100 wide, so it stays 100 x 50 under a limit of 260 and becomes 260 x 130 with upscaling.
TEST_F(BuildingImageTest, TheWidthNeverGrowsBeyondTheSpriteUnlessAllowedAndTheFloorSinksWithIt) {
    sprites.Add("buildings/park", 100, 50);
    struct Case {
        const char* building;
        bool upscale;
        float maxWidth;
        engine::Vector2 size;
    };
    for (const Case& c : {Case{"house", false, 260, {260, 195}}, Case{"park", false, 260, {100, 50}},
                          Case{"park", true, 260, {260, 130}}, Case{"house", false, 500, {400, 300}}}) {
        // Set for every row, so the one row that allows upscaling does not affect the row after
        // it.
        image->SetAllowUpscale(c.upscale);
        image->Initialize(Building(c.building), MaterialType::UITransparent, c.maxWidth);
        EXPECT_EQ(image->ImageWidth(), c.size.x) << c.building;
        EXPECT_EQ(image->MainImage()->GetRectTransform()->SizeDelta(), c.size) << c.building;
        // The floor sinks by a twentieth of the picture's width: 13 for a width of 260, 5 for 100
        // and 20 for 400. Every row measures from the same resting height, so the shift must not
        // add up over repeated Initialize calls.
        EXPECT_FLOAT_EQ(Part("Floor")->GetRectTransform()->AnchoredPosition().y, floorY - c.size.x / 20) << c.building;
    }
}

// Level 0 uses the plain name and level 1 has its own picture. There is none for level 2, so the
// search goes down to level 1 and not straight to the base picture.
TEST_F(BuildingImageTest, APlacedBuildingShowsItsLevelOrTheNearestLowerOne) {
    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {4, 4}));
    house.BuildFromWarehouse(false, 0);
    struct Case {
        std::int32_t level;
        const char* sprite;
    };
    for (const Case& c : {Case{0, "buildings/house"}, Case{1, "buildings/house_level1"}, Case{2, "buildings/house_level1"}}) {
        house.SetCurrentLevel(c.level);
        image->Initialize(house, MaterialType::UITransparent, 260);
        EXPECT_EQ(Shows("Building"), c.sprite) << "level " << c.level;
        // A stored building of that level in the warehouse looks the same.
        image->Initialize(Building("house"), MaterialType::UITransparent, 260, c.level);
        // The level is passed in here because building properties alone do not say which level a
        // stored building has reached.
        EXPECT_EQ(Shows("Building"), c.sprite) << "stored at level " << c.level;
    }
}

TEST_F(BuildingImageTest, AnyOtherSpriteStandsInTheFrameWithoutTheBuildingsParts) {
    const engine::Sprite* slot = sprites.Add("slot", 150, 100);
    const engine::Sprite* card = sprites.Add("card");
    // Starts from the look with the most extras, so the outlines, the rays and the boost mark are
    // really showing before the plain sprite has to clear them.
    image->Initialize(Building("statue"), MaterialType::UIClip, 260);
    image->Initialize(slot, card, nullptr, MaterialType::UIClip, 200);
    EXPECT_EQ(image->Effect(), BuildingImage::EffectType::None);
    EXPECT_EQ(Shows("Building"), "slot");
    EXPECT_EQ(Shows("Background"), "card");
    for (const char* hidden : {"Frame", "SurfaceIcon", "Floor", "BackgroundOutline", "FrameOutline", "Rays", "GoldIcon",
                               "BoostIcon", "Animation"})
        EXPECT_EQ(Shows(hidden), "-") << hidden;
    // The slot picture is 150 wide and the limit is 200, so it keeps its own size.
    EXPECT_EQ(image->MainImage()->GetRectTransform()->SizeDelta(), (engine::Vector2{150, 100}));
}


TEST_F(BuildingImageTest, ThePopupsPictureShowsTheSizeAndMarksABoostedBuilding) {
    // The mark is made with an empty picture, as the game's popup is built before the icon collection
    // wakes with the scene; the first boosted showing gives it its star.
    engine::GameObject& mark = engine::GameObject::Create("BoostedMark");
    engine::Image& markPicture = mark.AddComponent<engine::Image>();
    sprites.Add("ui/FiveStarIcon");
    std::vector<std::optional<UISpriteAssetCollection::UISprite>> icons;
    icons.emplace_back(UISpriteAssetCollection::UISprite(UISpriteType::FiveStarIcon, sprites.Get("ui/FiveStarIcon")));
    engine::GameObject::Create("UISprites").AddComponent<UISpriteAssetCollection>(std::move(icons));
    engine::Text& size = engine::GameObject::Create("Size").AddComponent<engine::Text>();
    auto& icon = image->GetGameObject().AddComponent<BuildingPopupIconContainer>();
    icon.SetParts(image, &size, &mark);
    KorBuilding& house = static_cast<KorBuilding&>(Place("house", {4, 4}));
    house.BuildFromWarehouse(false, 0);
    house.SetCurrentLevel(1);
    struct Case {
        const char* name;
        std::int32_t boost;
        bool placed;
        const char* sprite;
        bool marked;
    };
    // The boosts go to the same house one after the other, so it still carries the 15 in the last
    // row. That row shows the building's properties and not the placed house, so the mark must go
    // off again and the picture must fall back from level 1 to the base one.
    for (const Case& c : {Case{"offered", 0, false, "buildings/house", false}, Case{"placed", 0, true, "buildings/house_level1", false},
                          Case{"boosted", 15, true, "buildings/house_level1", true},
                          Case{"offered while one is boosted", 0, false, "buildings/house", false}}) {
        house.AddBoostPercentage(c.boost);
        if (c.placed) {
            icon.Show(house);
        } else {
            icon.Show(Building("house"));
        }
        EXPECT_EQ(Shows("Building"), c.sprite) << c.name;
        EXPECT_EQ(size.GetText(), "2x2") << c.name;
        EXPECT_EQ(mark.ActiveSelf(), c.marked) << c.name;
        // Checked only for a marked row, because the mark's picture is still empty in the rows
        // before the first boosted showing.
        if (c.marked) {
            EXPECT_EQ(markPicture.GetSprite(), sprites.Get("ui/FiveStarIcon")) << c.name;
        }
        // Both pictures of the house are 400 wide, so the same width is expected whichever level
        // is shown.
        EXPECT_EQ(image->ImageWidth(), BuildingPopupIconContainer::MaxImageWidth) << c.name;
    }
}

}  // namespace
}  // namespace kor::testing
