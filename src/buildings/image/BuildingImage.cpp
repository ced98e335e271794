/*
 * Fills the parts of a building picture and hides those that do not apply. Create builds the
 * parts, or SetParts takes existing ones; an Initialize call then redraws the picture. The two
 * building overloads pick a level sprite and meet in Show, which chooses the look and the
 * surface's pictures, while the plain sprite overload sets its parts directly. The sprite source
 * has to be set before a building is shown: without it the building and landmark sprites are null
 * and their images hidden.
 */
#include "buildings/image/BuildingImage.h"

#include "islands/tiles/SurfaceSpriteAssetCollection.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "buildings/KorBuilding.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"

namespace kor {

namespace {

// A null sprite switches the whole object off, so an image without a picture does not draw; a
// later call with a sprite switches it on again.
void SetSprite(engine::Image* image, const engine::Sprite* sprite) {
    if (image == nullptr) return;
    image->SetSprite(sprite);
    image->GetGameObject().SetActive(sprite != nullptr);
}

void SetShown(engine::Image* image, bool shown) {
    if (image != nullptr) image->GetGameObject().SetActive(shown);
}

// One sprite library shared by every building image of the game, kept while any image uses it.
std::shared_ptr<SpriteLibrary> SharedSprites() {
    // Only a weak reference is kept here, so the library goes with its last user and the next call
    // builds a new one. The sprite sources made in Create hold the strong references.
    static std::weak_ptr<SpriteLibrary> shared;
    std::shared_ptr<SpriteLibrary> library = shared.lock();
    if (library == nullptr) {
        library = std::make_shared<SpriteLibrary>();
        shared = library;
    }
    return library;
}

}  // namespace

BuildingImage::BuildingImage() { SetReceivesFrameCalls(false); }

BuildingImage& BuildingImage::Create(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                     engine::Vector2 box) {
    engine::GameObject& root = kit::Element::At(name, parent, anchor, box).GetGameObject();
    auto& image = root.AddComponent<BuildingImage>();
    // Back to front: the card, its outline, the building on its floor, the frame and its outline,
    // the surface's icon and the gold or boost mark in the corners.
    Parts parts;
    // The rays reach 15 percent beyond the card on each side: a card 200 wide gets rays 260 wide.
    parts.Rays = &kit::Icon::Create("Rays", root, {-0.15f, -0.15f}, {1.15f, 1.15f}).GetGameObject();
    parts.Background = &kit::Icon::Create("Background", root, {0, 0}, {1, 1});
    parts.BackgroundOutline = &kit::Icon::Create("BackgroundOutline", root, {0, 0}, {1, 1});
    parts.BackgroundOutline->SetType(engine::ImageType::Sliced);
    // The floor (a cell with its earth faces) sits low in the card, its faces inside the card's edge.
    const float floorY = box.y > 0 ? (box.x * 0.2f + 10) / box.y : 0.25f;
    // For a 200 by 250 box floorY is (200 * 0.2 + 10) / 250 = 0.2, and the floor is 160 by 80. A
    // box without height takes 0.25, which avoids dividing by zero.
    parts.Floor = &kit::Icon::Create("Floor", root, {0.5f, floorY}, {0.5f, floorY}, {box.x * 0.8f, box.x * 0.4f});
    parts.MainImage = &kit::Icon::Create("Building", root, {0.5f, 0.55f}, {0.5f, 0.55f}, {box.x * 0.8f, box.y * 0.7f});
    parts.AnimatedImage =
        &kit::Icon::Create("Animation", root, {0.5f, 0.55f}, {0.5f, 0.55f}, {box.x * 0.8f, box.y * 0.7f});
    parts.Frame = &kit::Icon::Create("Frame", root, {0, 0}, {1, 1});
    parts.Frame->SetType(engine::ImageType::Sliced);
    parts.FrameOutline = &kit::Icon::Create("FrameOutline", root, {0, 0}, {1, 1});
    parts.FrameOutline->SetType(engine::ImageType::Sliced);
    parts.Icon = &kit::Icon::Create("SurfaceIcon", root, {0, 1}, {0, 1}, {40, 40}, {24, -24});
    // The gold and boost marks share one corner: a picture has a single look, so Show never has
    // both on.
    parts.GoldIcon = &kit::Icon::Create("GoldIcon", root, {1, 1}, {1, 1}, {40, 40}, {-24, -24});
    parts.BoostIcon = &kit::Icon::Create("BoostIcon", root, {1, 1}, {1, 1}, {40, 40}, {-24, -24});
    image.SetParts(parts);
    std::shared_ptr<SpriteLibrary> library = SharedSprites();
    // Capturing the library by value keeps it alive as long as the source. LevelSprite probes
    // names that may not exist, so the name is checked first and a missing one gives null.
    image.SetSpriteSource([library](std::string_view spriteName) -> const engine::Sprite* {
        return library->Contains(spriteName) ? library->Get(spriteName) : nullptr;
    });
    if (CurrencySpriteAssetCollection::IsAvailable())
        parts.GoldIcon->SetSprite(
            CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Smallest));
    parts.BoostIcon->SetSprite(library->Contains("ui/FiveStarIcon") ? library->Get("ui/FiveStarIcon") : nullptr);
    parts.Rays->GetComponent<engine::Image>()->SetSprite(
        library->Contains("ui/LandmarkBackgroundOutline") ? library->Get("ui/LandmarkBackgroundOutline") : nullptr);
    return image;
}

void BuildingImage::SetParts(const Parts& parts) {
    _mainImage = parts.MainImage;
    _animatedImage = parts.AnimatedImage;
    _goldIcon = parts.GoldIcon;
    _boostIcon = parts.BoostIcon;
    _frame = parts.Frame;
    _background = parts.Background;
    _icon = parts.Icon;
    _floor = parts.Floor;
    _backgroundOutline = parts.BackgroundOutline;
    _frameOutline = parts.FrameOutline;
    _rays = parts.Rays;
    _buildingRoot = parts.BuildingRoot;
    // Show lowers the floor from this resting place, so the parts have to be set while the floor
    // still stands there, before the first Show.
    if (parts.Floor != nullptr) _floorPosition = parts.Floor->GetRectTransform()->AnchoredPosition();
}

engine::Image* BuildingImage::MainImage() const { return _mainImage.Get(); }

engine::Image* BuildingImage::Background() const { return _background.Get(); }

BuildingImage::EffectType BuildingImage::EffectOf(const BuildingProperties& properties) {
    // Landmarks are tested first, so one that also counts as a gold building still gets the boost
    // look.
    if (dynamic_cast<const LandmarkBuildingProperties*>(&properties) != nullptr) return EffectType::Boost;
    return properties.IsGoldBuilding() ? EffectType::Gold : EffectType::None;
}

const engine::Sprite* BuildingImage::LevelSprite(const SpriteSource& sprites, const std::string& baseKey,
                                                 std::int32_t level) {
    if (!sprites) return nullptr;
    // Walks down from the wanted level: with level 3 and pictures only for levels 1 and 2, the
    // first lookup gives null and the second returns _level2. Level 0 or less skips the loop and
    // takes the plain picture, which may be null too.
    for (std::int32_t n = level; n > 0; --n)
        if (const engine::Sprite* sprite = sprites("buildings/" + baseKey + "_level" + std::to_string(n))) return sprite;
    return sprites("buildings/" + baseKey);
}

void BuildingImage::Initialize(const BuildingProperties& properties, MaterialType materialType, float maxImageWidth,
                               std::int32_t level) {
    Show(properties, LevelSprite(_sprites, properties.BaseKey(), level), materialType, maxImageWidth);
}

void BuildingImage::Initialize(const KorBuilding& building, MaterialType materialType, float maxImageWidth) {
    const BuildingProperties* properties = building.BuildingProperties();
    // Without properties nothing is touched: the earlier picture, look and width stay.
    if (properties == nullptr) return;
    Show(*properties, LevelSprite(_sprites, properties->BaseKey(), building.CurrentLevel()), materialType, maxImageWidth);
}

void BuildingImage::Show(const BuildingProperties& properties, const engine::Sprite* sprite, MaterialType materialType,
                         float maxImageWidth) {
    _materialType = materialType;
    _effect = EffectOf(properties);
    SetSprite(_mainImage.Get(), sprite);
    // The game's building pictures are still pictures: nothing to mirror into the animated image.
    SetShown(_animatedImage.Get(), false);
    const bool boost = _effect == EffectType::Boost;
    // Only a building bound to one surface names it; one for any land stands on grass.
    const bool anyLand = properties.SurfaceType() == SurfaceType::AnyTypeOfLand || properties.SurfaceType() == SurfaceType::None;
    // The surface's pictures from the scene's surface collection (none without one).
    const SurfaceSpriteAssetCollection::SurfaceSprites* surface =
        SurfaceSpriteAssetCollection::IsAvailable()
            ? SurfaceSpriteAssetCollection::Instance()->GetAsset(anyLand ? SurfaceType::Grass : properties.SurfaceType())
            : nullptr;
    // The landmark look wins over the surface even when its sprite is missing: the frame is then
    // hidden, not taken from the surface.
    SetSprite(_frame.Get(), boost ? Sprite("ui/LandmarkBuildingFrame") : surface != nullptr ? surface->Frame() : nullptr);
    SetSprite(_background.Get(),
              boost ? Sprite("ui/LandmarkBuildingBackground") : surface != nullptr ? surface->Background() : nullptr);
    // Buildings for any land borrow the grass floor, and outside the landmark look its frame and
    // card, but not its icon, which would name a surface they are not bound to.
    SetSprite(_icon.Get(), anyLand || surface == nullptr ? nullptr : surface->Icon());
    SetSprite(_floor.Get(), surface != nullptr ? surface->Floor() : nullptr);
    // Has to come before the floor is moved below, which uses the new _imageWidth.
    SizeTo(sprite, maxImageWidth);
    const char* outline = boost ? "Landmark" : _effect == EffectType::Gold ? "Gold" : nullptr;
    SetSprite(_backgroundOutline.Get(), outline != nullptr ? Sprite(std::string("ui/") + outline + "BackgroundOutline") : nullptr);
    SetSprite(_frameOutline.Get(), outline != nullptr ? Sprite(std::string("ui/") + outline + "FrameOutline") : nullptr);
    if (engine::GameObject* rays = _rays.Get()) rays->SetActive(boost);
    // The gold mark's picture comes from the currency sprites, which an image made with its scene
    // (before those sprites are in) does not have yet: it is looked up when first shown, and a mark
    // without a picture stays hidden rather than showing a blank square.
    engine::Image* gold = _goldIcon.Get();
    if (gold != nullptr && _effect == EffectType::Gold && gold->GetSprite() == nullptr &&
        CurrencySpriteAssetCollection::IsAvailable())
        gold->SetSprite(
            CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Smallest));
    SetShown(gold, _effect == EffectType::Gold && gold != nullptr && gold->GetSprite() != nullptr);
    SetShown(_boostIcon.Get(), boost);
    // Counted from the stored resting place, not the current position, so repeated calls do not
    // sink the floor further. A picture 160 wide lowers it by 8 units.
    if (engine::Image* floor = _floor.Get())
        floor->GetRectTransform()->SetAnchoredPosition({_floorPosition.x, _floorPosition.y - _imageWidth / 20});
    ApplyMaterial();
}

void BuildingImage::Initialize(const engine::Sprite* sprite, const engine::Sprite* backgroundSprite,
                               const engine::Sprite* frameSprite, MaterialType materialType, float maxImageWidth) {
    _materialType = materialType;
    // Undoes the look an earlier building may have left. Parts that are only hidden here keep
    // their old sprites until Show sets them again.
    _effect = EffectType::None;
    SetSprite(_mainImage.Get(), sprite);
    SetShown(_animatedImage.Get(), false);
    SetSprite(_background.Get(), backgroundSprite);
    SetSprite(_frame.Get(), frameSprite);
    SetShown(_icon.Get(), false);
    SetShown(_floor.Get(), false);
    SetShown(_backgroundOutline.Get(), false);
    SetShown(_frameOutline.Get(), false);
    if (engine::GameObject* rays = _rays.Get()) rays->SetActive(false);
    SetShown(_goldIcon.Get(), false);
    SetShown(_boostIcon.Get(), false);
    SizeTo(sprite, maxImageWidth);
    ApplyMaterial();
}

void BuildingImage::ApplyMaterial() {
    const engine::Material* material = MaterialAssetCollection::Find(_materialType);
    // The frame and the background outline are not in this list and keep the material they have.
    for (const engine::Handle<engine::Image>* image :
         {&_mainImage, &_animatedImage, &_goldIcon, &_boostIcon, &_background, &_icon, &_floor, &_frameOutline}) {
        if (engine::Image* target = image->Get()) target->SetMaterial(material);
    }
}

void BuildingImage::SizeTo(const engine::Sprite* sprite, float maxImageWidth) {
    const engine::Vector2 natural = sprite != nullptr ? sprite->Size() : engine::Vector2{0, 0};
    // Without upscaling the sprite's own width is the cap: at a maximum of 200, a sprite 120 wide
    // stays 120 and one 300 wide becomes 200. With no sprite the maximum is taken, and Show still
    // places the floor by it.
    _imageWidth = _allowUpscale || natural.x <= 0 ? maxImageWidth : std::min(maxImageWidth, natural.x);
    // A building root gets only the width; its height and the main image's size are left alone.
    if (engine::RectTransform* root = _buildingRoot.Get()) {
        root->SetSizeDelta({_imageWidth, root->SizeDelta().y});
        return;
    }
    engine::Image* main = _mainImage.Get();
    // The sprite's width is the divisor below, so without one the image keeps its old size.
    // Otherwise a 300 by 150 sprite shown 200 wide becomes 100 high.
    if (main == nullptr || natural.x <= 0) return;
    // Across the given width, its height in the sprite's proportions.
    main->GetRectTransform()->SetSizeDelta({_imageWidth, _imageWidth * natural.y / natural.x});
}

}  // namespace kor
