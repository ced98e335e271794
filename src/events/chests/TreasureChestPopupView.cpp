// The chest popup's view: the small scene (a camera over the chest of the content's kind, far from the
// islands) drawn into a texture that the chest image in the middle of the screen shows, the "tap to
// open" line and the item that just came out under it, the landmark's own content over a burst of
// light, and the overview panel with the whole content, its close and collect buttons. The chest's
// picture is not mirrored in right-to-left languages; the texts and rows are.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/image/BuildingImage.h"
#include "currency/Currency.h"
#include "engine/core/GameObject.h"
#include "engine/events/CameraImageInput.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/chests/TreasureChestAnimator.h"
#include "events/chests/TreasureChestFlyingReward.h"
#include "events/chests/TreasureChestPopup.h"
#include "events/chests/TreasureChestPopupContentOverview.h"
#include "events/chests/TreasureChestPopupLandmarkView.h"
#include "events/chests/TreasureChestPopupOpeningView.h"
#include "events/chests/TreasureChestRenderer.h"
#include "events/chests/TreasureChestSingleRewardItem.h"
#include "events/chests/TreasureChestView.h"
#include "localization/LocalizedText.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/ParticleEffects.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/audio/AnimationSfxTrigger.h"
#include "presentation/hud/AnimatedCurrencyView.h"
#include "presentation/popups/PopupOpenAnimation.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/NotMirrored.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {

namespace {

using engine::Vector2;
using engine::Vector3;
using kit::Palette;

// The chest image, a part of the screen-sized texture the scene's camera draws.
constexpr Vector2 ChestImageSize{900, 640};
// The small scene's camera: 3.2 units from the middle to the top of the screen.
constexpr float SceneHalfHeight = 3.2f;

// The returned word goes into the sprite paths, such as "chests/silver_lid", and into the chest
// object's name, so it has to match the picture files. A value outside the four kinds falls back
// to the wooden pictures.
const char* KindName(TreasureChestType type) {
    switch (type) {
        case TreasureChestType::Wooden: return "wooden";
        case TreasureChestType::Silver: return "silver";
        case TreasureChestType::Gold: return "gold";
        case TreasureChestType::Platinum: return "platinum";
    }
    return "wooden";
}

// The scene's unit is a hundred sprite pixels: a picture drawn at any pixels per unit is scaled to it.
float SceneScale(const engine::Sprite* sprite) { return sprite != nullptr ? sprite->PixelsPerUnit() / 100.0f : 1.0f; }

// Adds one picture as a child with the scale that brings it to scene units. A sprite with 200
// pixels per unit gets scale 2, so 400 pixels of it cover 400 / 200 * 2 = 4 units. A null sprite
// gets scale 1 and still yields a renderer, so callers can use the reference without a check.
engine::SpriteRenderer& Part(const std::string& name, engine::GameObject& parent, const engine::Sprite* sprite, int order,
                             Vector3 position = {0, 0, 0}) {
    engine::GameObject& object = engine::GameObject::Create(name, parent.GetTransform());
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale({SceneScale(sprite), SceneScale(sprite), 1});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

// Builds the tween on the object it scales and doesn't start it; whoever receives the reference
// plays it. Track and tweener are components of the object and share its lifetime.
tweening::Tweener& ScaleTweener(engine::GameObject& object, Vector3 from, Vector3 to, float seconds) {
    auto& track = object.AddComponent<tweening::TransformScaleTweenerTrack>();
    track.SetTrackComponent(&object.GetTransform());
    track.SetFromAndTo(from, to);
    track.SetDuration(seconds);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(track);
    return tweener;
}

// A chest of one kind in the scene: its body (closed and open pictures), the lid that flies off, the
// glow and the rays behind it, the collider taps land on, and its leave.
TreasureChestView& CreateChest(engine::GameObject& parent, TreasureChestType type, const std::shared_ptr<SpriteLibrary>& sprites) {
    const std::string kind = KindName(type);
    engine::GameObject& object = engine::GameObject::Create(std::string("Chest_") + kind, parent.GetTransform());
    // The resting place of the chest. The leave track below starts from the same point, so the two
    // must be changed together or the chest jumps when it leaves.
    object.GetTransform().SetLocalPosition({0, -0.3f, 0});
    TreasureChestAnimator::Parts looks;
    // Sorting orders stack the chest from back to front: rays -2, glow -1, the two body pictures
    // 0, the lid 1. An item flying out uses 4 and 5 and so passes in front of the lid.
    auto& rays = Part("Rays", object, sprites->Get("chests/rays"), -2, {0, 0.4f, 0.2f});
    looks.Rays = &rays.GetTransform();
    looks.RaysSprite = &rays;
    looks.Glow = &Part("Glow", object, sprites->Get("chests/glow"), -1, {0, 0.4f, 0.1f});
    engine::GameObject& body = engine::GameObject::Create("Body", object.GetTransform());
    looks.Body = &body.GetTransform();
    looks.ClosedSprite = &Part("Closed", body, sprites->Get("chests/" + kind + "_closed"), 0);
    looks.OpenSprite = &Part("Open", body, sprites->Get("chests/" + kind + "_open"), 0);
    looks.Lid = &Part("Lid", body, sprites->Get("chests/" + kind + "_lid"), 1).GetTransform();
    // Part has just set these scales from the sprites' pixels per unit. The animator gets them as
    // the base size, since a glow or rays picture at 200 pixels per unit rests at scale 2 and not
    // at 1.
    looks.GlowScale = SceneScale(looks.Glow->GetSprite());
    looks.RaysScale = SceneScale(rays.GetSprite());
    auto& animator = object.AddComponent<TreasureChestAnimator>();
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    // Taps land within 2.8 by 2.6 units around the chest's origin, whatever the size of the
    // pictures.
    collider.SetSize({2.8f, 2.6f});
    // Out of the scene downwards when the player goes on.
    auto& leave = object.AddComponent<tweening::TransformLocalPositionTweenerTrack>();
    leave.SetTrackComponent(&object.GetTransform());
    leave.SetFrom({0, -0.3f, 0});
    // The target is -2 * 3.2 - 2 = -8.4. The view's lower edge is at -3.2, or at -2.7 once the
    // camera has moved up for a landmark, so even the top of the collider, at -8.4 + 1.3 = -7.1,
    // ends well below it.
    leave.SetTarget({0, -2 * SceneHalfHeight - 2, 0});
    leave.SetDuration(0.4f);
    auto& leaveTweener = object.AddComponent<tweening::Tweener>();
    leaveTweener.AddTrack(leave);
    auto& view = object.AddComponent<TreasureChestView>();
    TreasureChestView::Parts parts;
    parts.Animator = &animator;
    parts.Collider = &collider;
    parts.LeaveTweener = &leaveTweener;
    parts.SoundTrigger = &object.AddComponent<AnimationSfxTrigger>();
    // Sparkles where a tap lands, and the fountain of an item that flies out, both in the scene.
    const engine::Sprite* sparkle = sprites->Get("particles/sparkle");
    // The sprite is captured as a plain pointer owned by the library. The chest factories in
    // CreateRenderer hold the library by shared pointer, which keeps the sprite valid while they
    // exist.
    parts.TapParticles = [sparkle](engine::GameObject& chest, Vector3 worldPosition) {
        const ParticlesTemplate sparkles = [sparkle](engine::GameObject& object) -> SpawnedParticles& {
            return ParticleEffects::ChestTapSparkles(object, sparkle);
        };
        if (SpawnedParticles* spawned = ParticlesAssetCollection::Spawn(sparkles, &chest.GetTransform(), worldPosition))
            spawned->Play();
    };
    // The fountain is looked up by the item's particle type at the moment it is needed. If the
    // collection isn't there or has no effect for that type, the item flies without one.
    parts.ItemParticles = [](engine::GameObject& chest, ParticleType type, Vector3 worldPosition) {
        if (!ParticlesAssetCollection::IsAvailable()) return;
        const ParticlesTemplate* fountain = ParticlesAssetCollection::Instance()->GetAsset(type);
        if (fountain == nullptr) return;
        if (SpawnedParticles* spawned = ParticlesAssetCollection::Spawn(*fountain, &chest.GetTransform(), worldPosition))
            spawned->Play();
    };
    const engine::Sprite* flight = sprites->Get("chests/flight");
    // Runs for a reward that flies out, after this function has returned, so it captures the
    // sprite pointer by value. The object is a child of the chest and moves with it. Its glow lies
    // one sorting order behind the item and 0.05 units farther from the camera.
    parts.FlyingReward = [flight](engine::GameObject& chest) -> TreasureChestFlyingReward& {
        engine::GameObject& flying = engine::GameObject::Create("FlyingReward", chest.GetTransform());
        auto& renderer = flying.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingOrder(5);
        auto& reward = flying.AddComponent<TreasureChestFlyingReward>();
        reward.SetRenderer(&renderer);
        reward.SetGlow(&Part("Glow", flying, flight, 4, {0, 0, 0.05f}));
        return reward;
    };
    // Animator and view point at each other, so both components are added first and wired here.
    // The parts are moved into the view and must not be read after this line.
    view.SetParts(std::move(parts));
    animator.SetParts(looks, &view);
    return view;
}

// The renderer component sits on the popup's root, but the scene it draws is created without a
// parent at a position of its own. The canvas's layout and scale therefore don't touch the chest
// or its camera.
TreasureChestRenderer& CreateRenderer(engine::GameObject& root, const std::shared_ptr<SpriteLibrary>& sprites) {
    auto& renderer = root.AddComponent<TreasureChestRenderer>();
    TreasureChestRenderer::Parts parts;
    engine::GameObject& scene = engine::GameObject::Create("TreasureChestScene");
    scene.GetTransform().SetPosition(TreasureChestRenderer::ScenePosition);
    parts.Scene = &scene;
    engine::GameObject& cameraObject = engine::GameObject::Create("TreasureChestCamera", scene.GetTransform());
    // The camera stands 10 units in front of the chests, which lie around z 0. The landmark move
    // below keeps this z in both its ends and starts from this point, so a change here must be
    // made there too.
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(SceneHalfHeight);
    // Clear, in the glow's warm colour: the soft edges of the light drawn over it keep their colour
    // instead of darkening where they blend with the clear texels.
    camera.SetBackgroundColor(engine::Color(1.0f, 0.93f, 0.6f, 0));
    parts.Camera = &camera;
    parts.Texture = &cameraObject.AddComponent<engine::CameraTexture>();
    // A landmark draws the view up to the light above the chest.
    auto& move = cameraObject.AddComponent<tweening::TransformLocalPositionTweenerTrack>();
    move.SetTrackComponent(&cameraObject.GetTransform());
    move.SetFrom({0, 0, -10});
    // Moving up by 0.5 shifts the visible range from -3.2..3.2 to -2.7..3.7, which makes the chest
    // sink a little in the picture.
    move.SetTarget({0, 0.5f, -10});
    move.SetDuration(0.5f);
    auto& cameraTweener = cameraObject.AddComponent<tweening::Tweener>();
    cameraTweener.AddTrack(move);
    parts.CameraTweener = &cameraTweener;
    engine::GameObject& chests = engine::GameObject::Create("Chests", scene.GetTransform());
    parts.ChestParent = &chests;
    // Registers a factory for each kind instead of building four chests now. The factories run
    // after this function has returned, so they copy the kind and share ownership of the sprite
    // library; capturing either by reference would leave it dangling.
    for (TreasureChestType type : {TreasureChestType::Wooden, TreasureChestType::Silver, TreasureChestType::Gold,
                                   TreasureChestType::Platinum}) {
        parts.Chests.emplace_back(type, [type, sprites](engine::GameObject& parent) -> TreasureChestView& {
            return CreateChest(parent, type, sprites);
        });
    }
    renderer.SetParts(std::move(parts));
    // Switched off once it is complete, so the camera and whatever is put under the scene stay
    // inactive until the scene is activated.
    scene.SetActive(false);
    return renderer;
}

// The currency's picture, looked up when the scene starts (the sprite collections wake with it).
std::function<const engine::Sprite*()> CurrencyIcon(const char* name) {
    // Captures the pointer and not a copy of the text, so the name must live as long as the
    // function does; the callers pass string literals. The amount of 1 is there because a Currency
    // needs one and the picture is looked up for the currency. Without the collection the result
    // is a null sprite.
    return [name]() -> const engine::Sprite* {
        const CurrencySpriteAssetCollection* currencies = CurrencySpriteAssetCollection::Instance();
        return currencies != nullptr ? currencies->GetCurrencySprite(Currency(name, 1), CurrencySpriteSize::Large) : nullptr;
    };
}

// A currency's icon with its amount, rolling to new values.
AnimatedCurrencyView& CurrencyAmount(engine::GameObject& layout, int fontSize) {
    // Places the view by the number of children already in the layout: x is 90, then 280, then
    // 470. The elements are 180 wide and step by 190, which leaves a gap of 10. The count has to
    // be read before the new element is created, and a leftover child in the layout shifts the new
    // ones to the right.
    const float x = 90.0f + 190.0f * static_cast<float>(layout.GetTransform().ChildCount());
    engine::GameObject& object = kit::Element::At("Currency", layout, {0, 0.5f}, {180, 70}, {x, 0}).GetGameObject();
    engine::Image& icon = kit::Icon::At("Icon", object, {0.5f, 0.5f}, {60, 60}, nullptr, {-55, 0});
    icon.SetRaycastTarget(false);
    engine::Text& amount = kit::Label::Plain("Amount", object, {0.38f, 0}, {1, 1}, fontSize, engine::TextAnchor::MiddleLeft);
    LocalizedText& text = kit::Label::Localize(amount);
    // The number helper writes to the same text that the view receives below, so a rolling amount
    // and one set directly appear in the same place.
    auto& counter = object.AddComponent<NumberTweenHelper>();
    counter.SetText(&text);
    auto& view = object.AddComponent<AnimatedCurrencyView>();
    view.SetParts(&text, &icon, CurrencySpriteSize::Large);
    view.SetNumberTweenHelper(&counter);
    return view;
}

// An icon and an amount, for the gold stack, the special groups and the totals.
engine::GameObject& IconAmount(const std::string& name, engine::GameObject& parent, Vector2 anchor,
                               std::function<const engine::Sprite*()> sprite, int fontSize, LocalizedText*& text,
                               float iconSize = 70) {
    // The group is 260 wide, a number the label's position below relies on, and 10 taller than its
    // icon.
    engine::GameObject& group = kit::Element::At(name, parent, anchor, {260, iconSize + 10}).GetGameObject();
    // An empty function selects an icon without a sprite. The total of the rare buildings relies
    // on this, as it has no currency to take a picture from.
    engine::Image& icon = sprite ? kit::Icon::Provided("Icon", group, {0.3f, 0.5f}, {iconSize, iconSize}, std::move(sprite))
                                 : kit::Icon::At("Icon", group, {0.3f, 0.5f}, {iconSize, iconSize}, nullptr);
    icon.SetRaycastTarget(false);
    // The amount starts clear of the icon, however large (the gold stack's is 150 wide).
    const float labelStart = std::max(0.46f, (0.3f * 260 + iconSize / 2 + 8) / 260);
    // With the icon's middle at 0.3 * 260 = 78 and a gap of 8, an icon of 150 gives (78 + 75 + 8)
    // / 260, about 0.62. The default of 70 gives about 0.47, and one of 44 would give 0.42, so the
    // minimum of 0.46 applies.
    engine::Text& label = kit::Label::Plain("Amount", group, {labelStart, 0}, {1, 1}, fontSize, engine::TextAnchor::MiddleLeft);
    // Hands the text out through the reference to the caller's pointer, so the caller can read it
    // once this function has returned.
    text = &kit::Label::Localize(label);
    return group;
}

// Adds the component before its parts, because the continue button's callback needs a reference to
// it. That reference stays good as the button lives beneath the object that carries the component.
TreasureChestPopupOpeningView& CreateOpening(engine::GameObject& view, TreasureChestPopup& popup) {
    engine::GameObject& object = kit::Element::Create("Opening", view, {0, 0}, {1, 1}).GetGameObject();
    auto& opening = object.AddComponent<TreasureChestPopupOpeningView>();
    TreasureChestPopupOpeningView::Parts parts;
    LocalizedText& tap = kit::Label::Localized("TapToOpen", object, {0.2f, 0.05f}, {0.8f, 0.16f}, 40,
                                               engine::TextAnchor::MiddleCenter, Palette::White);
    tap.SetLocalizedString(Localization::Key("treasure_chest.tap_to_open"));
    if (engine::Text* text = tap.GetGameObject().GetComponent<engine::Text>()) kit::Label::Outline(*text, Palette::OutlineInk, {2, -2});
    parts.TapToOpen = &tap.GetGameObject();
    // Starts at 1.15 and settles at the normal size, so the line jumps at a tap. OnTapped replays
    // it.
    parts.TapToOpenTweener = &ScaleTweener(tap.GetGameObject(), {1.15f, 1.15f, 1}, {1, 1, 1}, 0.25f);
    const kit::Button next = kit::Button::Create("ContinueButton", object, {0.5f, 0.1f}, {300, 88}, Palette::Green,
                                                 [&opening] { opening.OnContinueClicked(); }, {.key = "continue"});
    parts.ContinueButton = next.Object;
    engine::GameObject& container = kit::Element::At("Item", object, {0.5f, 0.3f}, {320, 200}).GetGameObject();
    parts.ItemContainer = &container;
    // Builds a fresh item for every call, and the opening view destroys or vanishes it later. It
    // captures nothing, so it doesn't depend on this function's locals.
    parts.Item = [](engine::GameObject& parent) -> TreasureChestSingleRewardItem& {
        engine::GameObject& item = kit::Element::At("SingleRewardItem", parent, {0.5f, 0.5f}, {320, 200}).GetGameObject();
        TreasureChestSingleRewardItem::Parts look;
        look.Picture = &BuildingImage::Create(item, "Picture", {0.5f, 0.62f}, {150, 130});
        engine::Text& name = kit::Label::Plain("Name", item, {0, 0.02f}, {1, 0.3f}, 30, engine::TextAnchor::MiddleCenter, Palette::White);
        kit::Label::Outline(name, Palette::OutlineInk, {2, -2});
        look.Name = &kit::Label::Localize(name);
        engine::GameObject& price = kit::Element::At("Price", item, {0.5f, -0.1f}, {200, 44}).GetGameObject();
        engine::Image& priceIcon = kit::Icon::At("Icon", price, {0.3f, 0.5f}, {36, 36}, nullptr);
        engine::Text& priceText = kit::Label::Plain("Amount", price, {0.42f, 0}, {1, 1}, 24, engine::TextAnchor::MiddleLeft, Palette::White);
        auto& priceView = price.AddComponent<CurrencyView>();
        priceView.SetParts(&kit::Label::Localize(priceText), &priceIcon, CurrencySpriteSize::Medium);
        look.Price = &priceView;
        // Appear and Vanish both scale the item itself, one from 0.3 up to 1 and the other from 1
        // down to 0.01, so they must not run at the same time.
        look.Appear = &ScaleTweener(item, {0.3f, 0.3f, 1}, {1, 1, 1}, 0.25f);
        // The vanish runs on a child-free object of its own so the appear's track stays as it is.
        engine::GameObject& vanishObject = kit::Element::At("Vanish", item, {0.5f, 0.5f}, {1, 1}).GetGameObject();
        auto& shrink = vanishObject.AddComponent<tweening::TransformScaleTweenerTrack>();
        shrink.SetTrackComponent(&item.GetTransform());
        shrink.SetFromAndTo({1, 1, 1}, {0.01f, 0.01f, 1});
        shrink.SetDuration(0.2f);
        auto& vanish = vanishObject.AddComponent<tweening::Tweener>();
        vanish.AddTrack(shrink);
        look.Vanish = &vanish;
        auto& single = item.AddComponent<TreasureChestSingleRewardItem>();
        single.SetParts(look);
        return single;
    };
    // A chest that closed on a landmark lets the item shown shrink away.
    parts.OpeningGroupTweener = &ScaleTweener(container, {1, 1, 1}, {0.01f, 0.01f, 1}, 0.3f);
    // The landmark tween shrinks the container and not the item, and it leaves the container at
    // 0.01. That is why Initialize resets this tweener before the next chest; otherwise its items
    // would appear inside a shrunken container. No header is set, so the view's header calls are
    // skipped.
    opening.SetParts(std::move(parts));
    (void)popup;
    return opening;
}

// Like the opening, the component comes first because the button's callback refers to it. The
// button itself isn't kept in the parts, since the view never hides it separately.
TreasureChestPopupLandmarkView& CreateLandmark(engine::GameObject& view, TreasureChestPopup& popup) {
    engine::GameObject& object = kit::Element::Create("Landmark", view, {0, 0}, {1, 1}).GetGameObject();
    auto& landmark = object.AddComponent<TreasureChestPopupLandmarkView>();
    TreasureChestPopupLandmarkView::Parts parts;
    LocalizedText& title = kit::Label::Localized("Title", object, {0.2f, 0.82f}, {0.8f, 0.95f}, 44,
                                                 engine::TextAnchor::MiddleCenter, Palette::White);
    title.SetLocalizedString(Localization::Key("treasure_chest.new_landmark"));
    engine::Image& flash = kit::Icon::At("Flash", object, {0.5f, 0.52f}, {520, 520}, nullptr);
    flash.SetRaycastTarget(false);
    // The flash starts with alpha 0 and so stays invisible until its tweener plays. The track then
    // jumps to 0.9 and fades back to 0 within half a second, which leaves it invisible again.
    flash.SetColor(engine::Color(1, 1, 0.9f, 0));
    auto& flashTrack = flash.GetGameObject().AddComponent<tweening::ImageAlphaTweenerTrack>();
    flashTrack.SetTrackComponent(&flash);
    flashTrack.SetFrom(0.9f);
    flashTrack.SetTarget(0.0f);
    flashTrack.SetDuration(0.5f);
    auto& flashTweener = flash.GetGameObject().AddComponent<tweening::Tweener>();
    flashTweener.AddTrack(flashTrack);
    parts.Flash = &flashTweener;
    // A wrapper around the picture takes the growth tween, so the scale of the picture inside is
    // left alone. It shares its anchor with the flash, whose 520 units reach 50 beyond it on each
    // side.
    engine::GameObject& show = kit::Element::At("Show", object, {0.5f, 0.52f}, {420, 420}).GetGameObject();
    // The width of 400 matches TreasureChestPopupLandmarkView::ImageWidth, which Initialize passes
    // to the picture; change both together.
    parts.Picture = &BuildingImage::Create(show, "Picture", {0.5f, 0.5f}, {400, 380});
    parts.Show = &ScaleTweener(show, {0.4f, 0.4f, 1}, {1, 1, 1}, 0.35f);
    engine::Text& name = kit::Label::Plain("Name", object, {0.2f, 0.17f}, {0.8f, 0.27f}, 36, engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Label::Outline(name, Palette::OutlineInk, {2, -2});
    parts.Name = &kit::Label::Localize(name);
    kit::Button::Create("ContinueButton", object, {0.5f, 0.09f}, {300, 88}, Palette::Green,
                        [&landmark] { landmark.OnContinueClicked(); }, {.key = "continue"});
    landmark.SetParts(parts);
    (void)popup;
    return landmark;
}

// Returns the close button's object through the last parameter, because it belongs to the popup's
// parts and not to the overview's.
TreasureChestPopupContentOverview& CreateOverview(engine::GameObject& view, TreasureChestPopup& popup, engine::GameObject*& close) {
    engine::GameObject& object = kit::Element::Create("Overview", view, {0, 0}, {1, 1}).GetGameObject();
    engine::GameObject& panel = kit::PopupShell::AddPanel(object, {1080, 600});
    auto& overview = object.AddComponent<TreasureChestPopupContentOverview>();
    TreasureChestPopupContentOverview::Parts parts;
    engine::Text& title = kit::Label::Title("Title", panel, {0.1f, 0.85f}, {0.9f, 0.98f});
    kit::Label::Localize(title).SetLocalizedString(Localization::Key("treasure_chest.you_got"));
    // The overview listens for the end of this tween to start counting up the totals, so it has to
    // be in the parts before SetParts is called.
    parts.OpenTweener = &ScaleTweener(panel, {0.85f, 0.85f, 1}, {1, 1, 1}, 0.2f);
    // One template serves the wooden and the other layout. The font size the overview passes, 30
    // or 22, tells them apart.
    parts.CurrencyView = CurrencyAmount;

    // The wooden chest: its currencies, the video offer and the badge of a doubled content.
    engine::GameObject& wooden = kit::Element::Create("Wooden", panel, {0, 0}, {1, 1}).GetGameObject();
    // This group and the one for other chests both fill the whole panel, so they overlap and are
    // meant to be shown one at a time.
    parts.WoodenGroup = &wooden;
    parts.WoodenLayout = &kit::Element::Create("Currencies", wooden, {0.1f, 0.45f}, {0.9f, 0.7f}).GetGameObject();
    const kit::Button twice = kit::Button::Create("DoubleButton", wooden, {0.3f, 0.15f}, {320, 88}, Palette::Blue,
                                                  [&overview] { overview.OnWatchVideoForDoubleRewardClicked(); },
                                                  {.key = "treasure_chest.double"});
    parts.DoubleButton = twice.Object;
    parts.DoubleButtonTweener = &ScaleTweener(*twice.Object, {0.9f, 0.9f, 1}, {1, 1, 1}, 0.3f);
    engine::Image& badge = kit::Icon::At("DoubledBadge", wooden, {0.85f, 0.72f}, {112, 112}, nullptr);
    badge.SetRaycastTarget(false);
    badge.SetColor(Palette::Gold);
    LocalizedText& badgeText = kit::Label::Localized("Text", badge.GetGameObject(), {0, 0}, {1, 1}, 40,
                                                     engine::TextAnchor::MiddleCenter, Palette::White);
    badgeText.SetLocalizedString(Localization::Key("treasure_chest.doubled"));
    parts.DoubledBadge = &badge.GetGameObject();
    parts.BadgeTweener = &ScaleTweener(badge.GetGameObject(), {1.6f, 1.6f, 1}, {1, 1, 1}, 0.3f);

    // Every other chest.
    engine::GameObject& other = kit::Element::Create("Other", panel, {0, 0}, {1, 1}).GetGameObject();
    parts.OtherGroup = &other;
    // Shares its spot with the gold stack below, which a gold chest shows when it has no landmark,
    // so the two take turns there.
    engine::GameObject& landmarkGroup = kit::Element::At("LandmarkGroup", other, {0.2f, 0.55f}, {260, 260}).GetGameObject();
    parts.LandmarkGroup = &landmarkGroup;
    parts.LandmarkImage = &BuildingImage::Create(landmarkGroup, "Landmark", {0.5f, 0.5f}, {250, 250});
    LocalizedText* goldStackText = nullptr;
    parts.GoldStack = &IconAmount("GoldStack", other, {0.2f, 0.55f}, CurrencyIcon("Gold"), 44, goldStackText, 150);
    parts.GoldStackAmount = goldStackText;
    engine::GameObject& buildings = kit::Element::Create("Buildings", other, {0.36f, 0.5f}, {0.98f, 0.8f}).GetGameObject();
    parts.BuildingGroup = &buildings;
    parts.BuildingParent = &buildings;
    // Pictures line up by the number of children already present: x is 80, 240, 400 and so on,
    // with 150 wide slots and a gap of 10. The count is read before the slot is created. The slot
    // width matches BuildingImageWidth.
    parts.BuildingPicture = [](engine::GameObject& parent) -> BuildingImage& {
        const float x = 80.0f + 160.0f * static_cast<float>(parent.GetTransform().ChildCount());
        engine::GameObject& slot = kit::Element::At("Building", parent, {0, 0.5f}, {150, 150}, {x, 0}).GetGameObject();
        return BuildingImage::Create(slot, "Picture", {0.5f, 0.5f}, {150, 150});
    };
    // Repeats the names and the order of TreasureChestPopupContentOverview::SpecialCurrencies. A
    // currency added there needs a group here as well.
    const char* specials[] = {"Gold", "Crane", "Token"};
    for (int i = 0; i < 3; ++i) {
        LocalizedText* amount = nullptr;
        engine::GameObject& group = IconAmount(std::string("Special") + specials[i], other,
                                               {0.45f + 0.25f * static_cast<float>(i % 2), 0.38f}, CurrencyIcon(specials[i]), 34, amount);
        // The group is stored with its currency's name, so the overview can find it by name and
        // fill its amount.
        parts.Specials.push_back({specials[i], &group, amount});
    }
    parts.CurrenciesLayout = &kit::Element::Create("Currencies", other, {0.36f, 0.22f}, {0.98f, 0.34f}).GetGameObject();
    engine::GameObject& bottom = kit::Element::Create("Totals", other, {0.05f, 0.02f}, {0.95f, 0.16f}).GetGameObject();
    parts.BottomGroup = &bottom;
    // The pointers lead into the local parts, so the loop below has to fill the totals before the
    // parts are moved into the overview.
    const std::pair<const char*, TreasureChestPopupContentOverview::Total*> totals[] = {
        {"Gold", &parts.GoldValue}, {"Cash", &parts.CashValue}, {"Building", &parts.RareBuildings}};
    for (int i = 0; i < 3; ++i) {
        LocalizedText* amount = nullptr;
        // Gold and cash take their currency's picture. The third total counts buildings and passes
        // an empty function, which gives it the icon without a sprite.
        std::function<const engine::Sprite*()> icon = i < 2 ? CurrencyIcon(totals[i].first) : nullptr;
        // The totals stand at 0.17, 0.5 and 0.83 of the row's width.
        engine::GameObject& group = IconAmount(std::string("Total") + totals[i].first, bottom,
                                               {0.17f + 0.33f * static_cast<float>(i), 0.5f}, icon, 26, amount, 44);
        // The helper sits on the group and writes to the text that IconAmount has just handed out,
        // so the call above must come first.
        auto& counter = group.AddComponent<NumberTweenHelper>();
        counter.SetText(amount);
        totals[i].second->Group = &group;
        totals[i].second->Counter = &counter;
    }
    // Collecting and closing call the same popup method, so both ways out of the overview have the
    // same effect.
    const kit::Button collect = kit::Button::Create("CollectButton", panel, {0.72f, 0.0f}, {300, 88}, Palette::Green,
                                                    [&popup] { popup.OnCloseClicked(); }, {.key = "rewards.collect"});
    parts.ContinueTweener = &ScaleTweener(*collect.Object, {0.9f, 0.9f, 1}, {1, 1, 1}, 0.3f);
    close = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); }).Object;
    // Comes last, since it moves the parts away and the pointers in the totals table are of no use
    // afterwards.
    overview.SetParts(std::move(parts));
    return overview;
}

}  // namespace

// Builds the whole popup in code and returns the component on it. The renderer is created first
// because the chest image needs its camera, and the popup receives its parts once all of them
// exist.
TreasureChestPopup& TreasureChestPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::CreateBare<TreasureChestPopup>("TreasureChestPopup", popupCanvas, shell);
    engine::GameObject& view = *shell.View;
    // One library is shared by the four chest kinds and the burst. It outlives this function
    // because the chest factories hold it too.
    auto sprites = std::make_shared<SpriteLibrary>();
    Parts parts;
    parts.Renderer = &CreateRenderer(*shell.Root, sprites);
    // The burst of light behind a landmark.
    engine::Image& background = kit::Icon::At("LandmarkBackground", view, {0.5f, 0.55f}, {900, 900}, sprites->Get("chests/rays"));
    // The burst covers 900 by 900 around nearly the same point as the chest image, so it must not
    // take taps meant for the chest.
    background.SetRaycastTarget(false);
    parts.LandmarkBackground = &background.GetGameObject();
    parts.LandmarkBackgroundTweener = &ScaleTweener(background.GetGameObject(), {0.2f, 0.2f, 1}, {1, 1, 1}, 0.5f);
    // The chest as the scene's camera sees it; taps on it reach the chest.
    engine::Image& chest = kit::Icon::At("ChestImage", view, {0.5f, 0.56f}, ChestImageSize, nullptr);
    // The image has to be a raycast target, unlike the decorations around it, or the input
    // component below would get no taps to pass to the scene.
    chest.SetRaycastTarget(true);
    chest.GetGameObject().AddComponent<kit::NotMirrored>();
    // Ties the image to the renderer's camera, which is what turns a point on the image into a
    // point in the scene. The image is created without a sprite and is handed to the popup below
    // as the place where the scene is shown.
    chest.GetGameObject().AddComponent<engine::CameraImageInput>().SetCamera(parts.Renderer->Camera());
    parts.ChestImage = &chest;
    parts.Opening = &CreateOpening(view, popup);
    parts.Landmark = &CreateLandmark(view, popup);
    // CreateOverview fills this in, so it must be read after that call.
    engine::GameObject* close = nullptr;
    parts.Overview = &CreateOverview(view, popup, close);
    parts.CloseButton = close;
    popup.SetParts(parts);
    PopupOpenAnimation::Grow(popup, view);
    return popup;
}

}  // namespace kor
