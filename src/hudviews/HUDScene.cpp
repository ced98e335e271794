/*
 * Builds the heads-up display in code and wires its parts together. Build lays out the home
 * display under the root, then the visiting display, the controller that switches between the two
 * and the currency animator under the canvas, and returns pointers to the parts that others need.
 * The helpers above it make one widget at a time and put most of them in a region, through which
 * they are shown and hidden. Tap handlers reach their component through a handle that is tested on
 * each tap. AddPlingTemplates stands apart: Build does not call it, and it fills a collection on
 * an object of its own.
 */
#include "hudviews/HUDScene.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/ParticleEffects.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/PlingAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/hud/Pling.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionCurrencyElement.h"
#include "presentation/hud/HUDToggleButton.h"
#include "presentation/hud/Tips.h"
#include "hudviews/HUDCurrencyBar.h"
#include "hudviews/HUDGameStateCityProgressBars.h"
#include "hudviews/HUDCraneOffer.h"
#include "hudviews/HUDFlyingStartDealButton.h"
#include "hudviews/HUDKeyDealsButton.h"
#include "hudviews/HUDLevelView.h"
#include "hudviews/HUDLikeButton.h"
#include "hudviews/HUDLikesAmount.h"
#include "quests/views/DailyQuestButton.h"
#include "events/fishing/FishingEventButton.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/widgets/SafeAreaRect.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/HudRegion.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Skin.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor {

namespace {

using kit::Element;
using kit::Palette;

// Shared by the two movement tracks of a flying icon and by its sparkle trail, so that a change
// here keeps them equally long.
constexpr float FlightSeconds = 0.7f;

// Null while the collection is not available. The display's icons take this lookup as a function
// and not as a finished sprite, so building the display does not require the collection to be
// there already.
const engine::Sprite* CurrencyIcon(CurrencyType type) {
    if (!CurrencySpriteAssetCollection::IsAvailable()) return nullptr;
    return CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(type, CurrencySpriteSize::Medium);
}

const engine::Sprite* UIIcon(UISpriteType type) {
    if (!UISpriteAssetCollection::IsAvailable()) return nullptr;
    return UISpriteAssetCollection::Instance()->GetSprite(type);
}

// A translated label in the currency style, following a language switch by itself.
LocalizedText& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment) {
    return kit::Label::Localized(name, parent, anchorMin, anchorMax, fontSize, alignment, Palette::White,
                                 TextStyleType::Currency);
}

// Marks the object as a place where icons of this currency may land. The destination is passed
// apart from the object because the icons should fly to the small picture inside a bar and not to
// the middle of the bar.
CurrencyAnimationTarget& Target(engine::GameObject& object, CurrencyType type, engine::RectTransform& destination) {
    auto& target = object.AddComponent<CurrencyAnimationTarget>();
    target.SetCurrencyType(type);
    target.SetDestination(&destination);
    return target;
}

HUDCurrencyBar& CurrencyBar(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, CurrencyType type, HUDRegion& region) {
    // The bar takes its place from fractions of its parent, so resizing the parent resizes the
    // bars with it.
    engine::GameObject& bar = Element::Create(name, parent, anchorMin, anchorMax).GetGameObject();
    kit::Skin::Dress(bar.AddComponent<engine::Image>(), Palette::HudCapsule);
    engine::Image& icon =
        kit::Icon::Provided("Icon", bar, {0.0f, 0.5f}, {52, 52}, [type] { return CurrencyIcon(type); });
    icon.GetRectTransform()->SetAnchoredPosition({30, 0});
    LocalizedText& label = Label(ToString(type) + "Amount", bar, {0.3f, 0.0f}, {0.96f, 1.0f}, 28, engine::TextAnchor::MiddleRight);
    auto& counter = bar.AddComponent<HUDCurrencyBar>();
    // The target goes on the bar while its destination is the icon, the same icon that gets the
    // bump in the next step: the picture that is hit is the one that moves.
    counter.AddCurrencyAnimationTarget(Target(bar, type, *icon.GetRectTransform()));
    counter.SetParts(&HUDCurrencyTweenHelper::AddBump(icon.GetGameObject()), ToString(type), &label);
    counter.SetTweenTime(0.4f);
    // The counter itself is not what the region holds. This second component on the same object is
    // the region's element, and it is given the counter so that the two can work together.
    auto& element = bar.AddComponent<HUDRegionCurrencyElement>();
    element.SetHudCurrencyTweenHelper(&counter);
    region.AddElement(element);
    return counter;
}

HUDLevelView& LevelBadge(engine::GameObject& parent, HUDRegionUpdater& regions) {
    engine::GameObject& badge = Element::Create("LevelBadge", parent, {0.0f, 0.0f}, {0.3f, 1.0f}).GetGameObject();
    kit::Skin::Dress(badge.AddComponent<engine::Image>(), Palette::HudCapsule);
    engine::Image& star =
        kit::Icon::Provided("Icon", badge, {0.0f, 0.5f}, {60, 60}, [] { return CurrencyIcon(CurrencyType::XP); });
    star.GetRectTransform()->SetAnchoredPosition({34, 0});
    // A child of the star and not of the badge, so the number swells together with the star when
    // the star is scaled, both on a bump and on a level-up.
    LocalizedText& level = Label("LevelNumber", star.GetGameObject(), {0, 0}, {1, 1}, 26, engine::TextAnchor::MiddleCenter);
    engine::GameObject& track =
        Element::Filled("ProgressTrack", badge, {0.4f, 0.3f}, {0.94f, 0.7f}, Palette::BarTrack).GetGameObject();
    // The fill covers the whole track and shows progress through its filled share, not through its
    // size. With the fill at 0.25, a quarter of the track is coloured while the rectangle stays as
    // it is.
    engine::Image& fill = Element::Filled("Progress", track, {0, 0}, {1, 1}, Palette::LevelFill);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    auto& view = badge.AddComponent<HUDLevelView>();
    view.AddCurrencyAnimationTarget(Target(badge, CurrencyType::XP, *star.GetRectTransform()));
    // The level-up: the star swells and settles once more.
    auto& celebration = star.GetGameObject().AddComponent<tweening::TransformScaleTweenerTrack>();
    // The track lives on the star it scales, but it is played by a tweener on the progress track's
    // object, apart from the bump tweener made for the star further down. It starts at 1.8 times
    // the size and ends at exactly 1, so the star is back to normal after 0.6 seconds.
    celebration.SetTrackComponent(&star.GetTransform());
    celebration.SetFrom({1.8f, 1.8f, 1.0f});
    celebration.SetTarget({1.0f, 1.0f, 1.0f});
    celebration.SetDuration(0.6f);
    auto& levelUp = track.AddComponent<tweening::Tweener>();
    levelUp.AddTrack(celebration);
    // A tap on the badge shows (and hides again) the experience still needed, on a tooltip under the
    // badge; the publisher's Farsi has a tip of its own, in the same place.
    const auto tooltip = [&badge](const std::string& name) -> engine::GameObject& {
        // The width is 1.6 times the badge's: the badge is 0.3 of the 600 wide status panel, so
        // 180, and the tooltip is 288. It is 52 high and hangs from the badge's lower edge.
        engine::Image& back =
            Element::Filled(name, badge, {0, 0}, {1.6f, 0}, Palette::TipBack, {0, 52}, {0, -34});
        // The tooltip lies over other widgets while it is open, so it must not catch the taps
        // meant for them. It starts hidden until the view shows it.
        back.SetRaycastTarget(false);
        back.GetGameObject().SetActive(false);
        return back.GetGameObject();
    };
    // Two boxes are made because the alignment differs: the text of this one starts at the left,
    // that of the other at the right. The view gets both.
    engine::GameObject& tip = tooltip("LevelTip");
    LocalizedText& tipText = kit::Label::Localized("LevelTipText", tip, {0.04f, 0}, {0.96f, 1}, 24,
                                                   engine::TextAnchor::MiddleLeft);
    engine::GameObject& rtlTip = tooltip("LevelTipRtl");
    view.SetRightToLeftTip(&kit::Label::Localized("LevelTipRtlText", rtlTip, {0.04f, 0}, {0.96f, 1}, 24,
                                                  engine::TextAnchor::MiddleRight));
    view.SetTipBoxes(&tip, &rtlTip);
    auto& button = badge.AddComponent<engine::Button>();
    // The reference to the view is kept without a handle: button and view are components of the
    // same badge and go away with it.
    button.OnClick().AddListener([&view] { view.ShowTips(); });
    // Comes after the tips are made, because the view takes its tip text here along with the
    // number, the fill and the two tweeners.
    view.SetParts(&HUDCurrencyTweenHelper::AddBump(star.GetGameObject()), &level, &fill, &levelUp, &tipText);
    view.SetTweenTime(0.5f);
    // The region is made on the badge itself, so the star, the progress and both tooltips, being
    // its children, are hidden along with it.
    HUDRegion& region = kit::HudRegion::Create(badge, HUDRegionType::Level, regions);
    region.AddElement(badge.AddComponent<HUDRegionElement>());
    return view;
}

HUDProgressBar& CityBar(const std::string& name, engine::GameObject& parent, float from, float to, UISpriteType icon,
                        HUDRegion& region) {
    engine::GameObject& object = Element::Create(name, parent, {from, 0.0f}, {to, 1.0f}).GetGameObject();
    kit::Skin::Dress(object.AddComponent<engine::Image>(), Palette::HudCapsule);
    engine::Image& picture =
        kit::Icon::Provided("Icon", object, {0.0f, 0.5f}, {40, 40}, [icon] { return UIIcon(icon); });
    picture.GetRectTransform()->SetAnchoredPosition({24, 0});
    // Both anchors share the height 0.2, so the slider is a thin strip low in the capsule; the
    // label above starts at 0.36 and stays clear of it.
    engine::Slider& slider =
        loader_scene::CreateProgressBar(object, {0.32f, 0.2f}, {0.95f, 0.2f}, 12, Palette::BarTrack, Palette::CityFill);
    LocalizedText& label = Label(name + "Label", object, {0.3f, 0.36f}, {0.97f, 1.0f}, 22, engine::TextAnchor::MiddleCenter);
    auto& bar = object.AddComponent<HUDProgressBar>();
    bar.SetParts(&label, &slider);
    // The progress bar is a region element itself, so it needs no separate element beside it as
    // the currency bars do.
    region.AddElement(bar);
    return bar;
}

// The tip under the city bars: a tap on a bar unfolds its explanation there, a second tap folds it
// away. The tip and the places it takes for each bar sit at the bars' centre, so their anchored
// positions are their local ones.
void CityTips(engine::GameObject& city) {
    // Measured between centres. The bars are 72 high and end 36 below their centre; the tip is 64
    // high, so at -78 its upper edge is at -46, which leaves 10 units between them.
    constexpr float Below = -78;
    engine::Image& back = Element::Filled("CityTip", city, {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::HudCapsule, {430, 64}, {0, Below});
    // An unfolded tip lets taps through to whatever lies under it.
    back.SetRaycastTarget(false);
    engine::GameObject& tip = back.GetGameObject();
    LocalizedText& text = Label("CityTipText", tip, {0.03f, 0}, {0.97f, 1}, 22, engine::TextAnchor::MiddleCenter);
    auto& unfold = tip.AddComponent<tweening::TransformScaleTweenerTrack>();
    unfold.SetTrackComponent(&tip.GetTransform());
    // Growing from height 0 to full height at an unchanged width makes the tip unfold. Played the
    // other way, the same track folds it away.
    unfold.SetFrom({1, 0, 1});
    unfold.SetTarget({1, 1, 1});
    unfold.SetDuration(0.2f);
    auto& tweener = tip.AddComponent<tweening::Tweener>();
    tweener.AddTrack(unfold);
    // The tip stays active but is scaled flat, which matches the start of the track. Without this
    // it would stand open from the start until the first tap.
    tip.GetTransform().SetLocalScale({1, 0, 1});
    std::vector<engine::RectTransform*> places;
    const char* const bars[] = {"HappinessBar", "PopulationBar", "JobsBar"};
    // One place for each bar, in the order of the names above, since the index that Show gets
    // below counts in the same order. The three places coincide, so the tip appears at the same
    // spot whichever bar is tapped.
    for (const char* name : bars) places.push_back(&Element::Create(std::string(name) + "TipPlace", city, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, Below}));
    auto& tips = city.AddComponent<Tips>();
    tips.SetParts(&tweener, &text, places, back.GetRectTransform());
    for (int i = 0; i < 3; ++i) {
        // The bars are found by name, so they have to exist already and their names must match the
        // list above. A bar that is renamed in Build without a change here is skipped and simply
        // loses its tip.
        engine::Transform* bar = city.GetTransform().Find(bars[i]);
        if (bar == nullptr) continue;
        bar->GetGameObject().AddComponent<engine::Button>().OnClick().AddListener([&tips, i] { tips.Show(i); });
    }
}

// A button of the display with its translated caption; a click runs the action.
engine::GameObject& HudButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 position, const char* key,
                              std::function<void()> onClick) {
    // The kit's own label is left out because the caption is added below in the currency style.
    // The action is moved in, so a handler that needs the button's component must look it up when
    // it runs: the component is added after this returns.
    engine::GameObject& button =
        *kit::Button::Create(name, parent, anchor, size, Palette::HudCapsule, std::move(onClick),
                             {.greyWhenDisabled = false, .label = false, .anchoredPosition = position})
             .Object;
    Label(name + "Label", button, {0.04f, 0}, {0.96f, 1}, 24, engine::TextAnchor::MiddleCenter)
        .SetLocalizedString(Localization::Key(key));
    return button;
}

// A button standing alone in a region of its own.
void OwnRegion(engine::GameObject& button, HUDRegionType type, HUDRegionUpdater& regions, HUDRegionElement& element) {
    // The region is made on the button's own object and holds this one element, so the button can
    // be shown and hidden without touching its neighbours.
    kit::HudRegion::Create(button, type, regions).AddElement(element);
}

// A round switch of the display with its picture; its "on" look is a ring and a tick over it.
HUDToggleButton& ToggleButton(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                              const std::shared_ptr<SpriteLibrary>& sprites, const std::string& icon,
                              std::function<void()> onClick, HUDRegionType type, HUDRegionUpdater& regions) {
    // Makes a lookup for one picture. The returned function owns a share of the library and a copy
    // of the path, because it is called after this helper has returned; an unknown path gives
    // null.
    const auto picture = [sprites](const std::string& path) -> std::function<const engine::Sprite*()> {
        return [sprites, path]() -> const engine::Sprite* { return sprites->Contains(path) ? sprites->Get(path) : nullptr; };
    };
    engine::GameObject& button =
        *kit::Button::Create(name, parent, {1, 1}, {84, 84}, Palette::HudCapsule, std::move(onClick),
                             {.greyWhenDisabled = false, .label = false, .anchoredPosition = position, .round = true})
             .Object;
    // Neither the icon nor the ring takes taps of its own, which leaves them to the button
    // beneath.
    kit::Icon::Provided("Icon", button, {0.5f, 0.5f}, {60, 60}, picture(icon)).SetRaycastTarget(false);
    // As large as the button (84), while the icon is 60, so the ring runs around the picture.
    engine::Image& on = kit::Icon::Provided("On", button, {0.5f, 0.5f}, {84, 84}, picture("ui/HudToggleOn"));
    on.SetRaycastTarget(false);
    // The switch starts in its "off" look; the toggle is then given this object to show and hide.
    on.GetGameObject().SetActive(false);
    auto& toggle = button.AddComponent<HUDToggleButton>();
    toggle.SetActiveObject(&on.GetGameObject());
    // The toggle is itself a region element and can be passed on directly.
    OwnRegion(button, type, regions, toggle);
    return toggle;
}

// The display of a visit: the visited player's level and name top left, its city bars beside them,
// the home button bottom left and the settings, map and login buttons top right (mirrored in
// right-to-left languages).
VisitingHUDView& VisitingDisplay(engine::GameObject& canvas) {
    // Stretched over the canvas, so the anchors of the children below refer to the corners of the
    // screen, inset by the safe area.
    engine::GameObject& root = Element::Create("VisitingHUD", canvas, {0, 0}, {1, 1}).GetGameObject();
    root.AddComponent<SafeAreaRect>();
    // Beside the home display, not under it (the two are shown in turn), so it needs its own mirror
    // to read from the right in right-to-left languages as the home display does.
    root.AddComponent<kit::Mirror>();
    // The visiting display has a region updater of its own. The regions below are registered with
    // it and not with the home display's, so the two displays show and hide their regions
    // independently.
    auto& regions = root.AddComponent<HUDRegionUpdater>();
    auto& view = root.AddComponent<VisitingHUDView>();
    view.SetRegionUpdater(&regions);

    // The same size and place as the home display's status panel, as the city bars below match the
    // home ones. The displays are shown in turn, so the top row does not jump when a visit starts.
    engine::GameObject& info =
        Element::Create("VisitingInfo", root, {0, 1}, {0, 1}, {600, 72}, {316, -48}).GetGameObject();
    kit::Skin::Dress(info.AddComponent<engine::Image>(), Palette::HudCapsule);
    engine::Image& star =
        kit::Icon::Provided("Icon", info, {0.0f, 0.5f}, {60, 60}, [] { return CurrencyIcon(CurrencyType::XP); });
    star.GetRectTransform()->SetAnchoredPosition({34, 0});
    LocalizedText& level = Label("VisitingLevel", star.GetGameObject(), {0, 0}, {1, 1}, 26, engine::TextAnchor::MiddleCenter);
    // The progress takes the lower part of the capsule, from 0.12 to 0.32 of its height, and the
    // name the part above 0.36, so the two do not overlap.
    engine::GameObject& track =
        Element::Filled("ProgressTrack", info, {0.14f, 0.12f}, {0.5f, 0.32f}, Palette::BarTrack).GetGameObject();
    engine::Image& fill = Element::Filled("Progress", track, {0, 0}, {1, 1}, Palette::LevelFill);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    LocalizedText& name = Label("VisitingName", info, {0.14f, 0.36f}, {0.98f, 1.0f}, 26, engine::TextAnchor::MiddleLeft);
    view.SetLevelParts(&level, &fill);
    view.SetNameText(&name);
    HUDRegion& infoRegion = kit::HudRegion::Create(info, HUDRegionType::VisitingInfo, regions);
    infoRegion.AddElement(info.AddComponent<HUDRegionElement>());

    engine::GameObject& city =
        Element::Create("VisitingCityBars", root, {0, 1}, {0, 1}, {430, 72}, {851, -48}).GetGameObject();
    HUDRegion& cityRegion = kit::HudRegion::Create(city, HUDRegionType::PopulationBars, regions);
    auto& bars = city.AddComponent<HUDVisitingCityProgressBars>();
    // C++ leaves open in which order these three calls run. That does not matter here, because
    // each bar takes its place from its fractions and not from its order among the children.
    bars.SetBars(&CityBar("VisitingHappinessBar", city, 0.0f, 0.32f, UISpriteType::HappinessIcon, cityRegion),
                 &CityBar("VisitingPopulationBar", city, 0.34f, 0.66f, UISpriteType::CitizensIcon, cityRegion),
                 &CityBar("VisitingJobsBar", city, 0.68f, 1.0f, UISpriteType::JobsIcon, cityRegion));
    view.SetCityProgressBars(&bars);

    // The view exists before its buttons, so the handlers below can copy a finished handle. The
    // like button further down cannot do so.
    engine::Handle<VisitingHUDView> handle(&view);
    engine::GameObject& home = HudButton("HomeButton", root, {0, 0}, {150, 96}, {90, 64}, "hud_home", [handle] {
        if (VisitingHUDView* v = handle.Get()) v->OnHomeClicked();
    });
    auto& homeButton = home.AddComponent<VisitingHomeButton>();
    homeButton.SetIconTweener(&HUDCurrencyTweenHelper::AddBump(home));
    // Made by hand and not through Target, because no currency type is set: the home button is the
    // landing place for currencies of different kinds during a visit.
    auto& target = home.AddComponent<CurrencyAnimationTarget>();
    target.SetDestination(home.GetComponent<engine::RectTransform>());
    homeButton.AddCurrencyAnimationTarget(target);
    view.SetHomeButton(&homeButton);

    // The like button over the home button: the likes left on its badge, a mark while the player
    // likes the city, and the visited player's like count beside it.
    auto likeHandle = std::make_shared<engine::Handle<HUDLikeButton>>();
    // The action is needed to make the button, but the component it calls is added to that button
    // afterwards. The shared handle bridges this: it is empty now and filled below, and a tap
    // before that finds null.
    engine::GameObject& likeObject = HudButton("LikeButton", root, {0, 0}, {150, 80}, {90, 170}, "hud_like", [likeHandle] {
        if (HUDLikeButton* button = likeHandle->Get()) button->OnButtonClicked();
    });
    // Fractions above 1 let the number stick out at the upper right corner. On the 150 by 80
    // button it runs from 117 to 165 across and from 56 to 100 up, so 15 units past the side and
    // 20 above the top.
    LocalizedText& likesLeft = Label("LikesLeft", likeObject, {0.78f, 0.7f}, {1.1f, 1.25f}, 22, engine::TextAnchor::MiddleCenter);
    // The check mark at the button's top-left corner, inside the screen.
    auto markSprites = std::make_shared<SpriteLibrary>();
    // Null when the library has no such picture. The lambda keeps the library alive after this
    // function ends.
    engine::Image& markImage = kit::Icon::Provided("LikedMark", likeObject, {0.0f, 1.0f}, {44, 44}, [markSprites] {
        return markSprites->Contains("ui/LikedMark") ? markSprites->Get("ui/LikedMark") : nullptr;
    });
    markImage.GetRectTransform()->SetAnchoredPosition({26, -6});
    markImage.SetRaycastTarget(false);
    engine::GameObject& mark = markImage.GetGameObject();
    // Hidden at first; the like button gets the mark below and shows it when it applies.
    mark.SetActive(false);
    auto& like = likeObject.AddComponent<HUDLikeButton>();
    // The engine's button was added to this object by the kit, so it can be looked up here without
    // making a second one.
    like.SetParts(likeObject.GetComponent<engine::Button>(), &likesLeft, &mark);
    *likeHandle = &like;
    // Beside the like button at the same height. The centres are 140 apart (230 and 90), and half
    // of the two widths is 75 and 55, which leaves 10 between them.
    engine::GameObject& likesObject =
        Element::Create("VisitingLikes", root, {0, 0}, {0, 0}, {110, 60}, {230, 170}).GetGameObject();
    kit::Skin::Dress(likesObject.AddComponent<engine::Image>(), Palette::HudCapsule);
    auto& likes = likesObject.AddComponent<HUDLikesAmount>();
    likes.SetText(&Label("VisitingLikesAmount", likesObject, {0, 0}, {1, 1}, 26, engine::TextAnchor::MiddleCenter));
    view.SetLikeParts(&like, &likes);

    // The three buttons at the upper right stand 84 apart (-56, -140, -224) and are 72 high, so 12
    // units separate them. Moving one means moving those below it too.
    engine::GameObject& settings = HudButton("VisitingSettingsButton", root, {1, 1}, {180, 72}, {-110, -56},
                                             "settings_title", [handle] {
                                                 if (VisitingHUDView* v = handle.Get()) v->OnSettingsClicked();
                                             });
    OwnRegion(settings, HUDRegionType::SettingsButton, regions, settings.AddComponent<HUDRegionElement>());
    engine::GameObject& map = HudButton("VisitingMapButton", root, {1, 1}, {180, 72}, {-110, -140}, "worldmap_button",
                                        [handle] {
                                            if (VisitingHUDView* v = handle.Get()) v->OnWorldMapClicked();
                                        });
    OwnRegion(map, HUDRegionType::MapButton, regions, map.AddComponent<HUDRegionElement>());
    // The login button under them, in a holder that takes the region's showing and hiding: the button
    // itself shows or hides with the player's sign-in.
    engine::GameObject& login =
        Element::Create("VisitingLoginRegion", root, {1, 1}, {1, 1}, {180, 72}, {-110, -224}).GetGameObject();
    OwnRegion(login, HUDRegionType::SocialButton, regions, login.AddComponent<HUDRegionElement>());
    // Fills its holder exactly: the same size, centred, with no offset. The region switches the
    // holder and the view switches this button, so it is seen only while both are on.
    view.SetLoginButton(&HudButton("VisitingLoginButton", login, {0.5f, 0.5f}, {180, 72}, {0, 0}, "brightco.login",
                                   [handle] {
                                       if (VisitingHUDView* v = handle.Get()) v->OnLoginClicked();
                                   }));
    // Active, so that it wakes with the scene (and hears its own end); the controller hides it at
    // once unless a visit runs.
    return view;
}

// One icon of a currency: it flies along an arc (x evenly, y easing out) to its counter.
CurrencyAnimator::FlyingCurrencyPrefab IconOf(CurrencyType type) {
    // Runs anew for each icon the animator needs, so the sprite below is looked up at that moment
    // and not when the display is built.
    return [type](engine::Transform& parent) -> FlyingCurrency* {
        engine::GameObject& object = engine::GameObject::Create("FlyingCurrency" + ToString(type), parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({48, 48});
        auto& image = object.AddComponent<engine::Image>();
        image.SetSprite(CurrencyIcon(type));
        // A flying icon passes over buttons on its way and must not take their taps.
        image.SetRaycastTarget(false);
        // Across and up are separate tracks so that they can have different curves. Over the same
        // time that bends the path; with equal curves the icon would fly in a straight line.
        auto& x = object.AddComponent<tweening::RectTransformPositionXTweenerTrack>();
        auto& y = object.AddComponent<tweening::RectTransformPositionYTweenerTrack>();
        x.SetCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
        y.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
        // The casts give both pointers their common base type, without which the braced list would
        // have no single element type to loop over.
        for (auto* track : {static_cast<tweening::TweenerTrackBase*>(&x), static_cast<tweening::TweenerTrackBase*>(&y)})
            track->SetDuration(FlightSeconds);
        x.SetTrackComponent(&rect);
        y.SetTrackComponent(&rect);
        x.SetDynamicFrom(true);
        y.SetDynamicFrom(true);
        auto& tweener = object.AddComponent<tweening::Tweener>();
        tweener.AddTrack(x);
        tweener.AddTrack(y);
        auto& icon = object.AddComponent<FlyingCurrency>();
        // No start or target is set on the tracks here, since both depend on the single flight.
        // The icon is given the two tracks along with the tweener.
        icon.SetParts(&image, &tweener, &x, &y, nullptr);
        // Sparkles shed along the flight.
        const engine::Sprite* sparkle = ParticlesAssetCollection::IsAvailable()
                                            ? ParticlesAssetCollection::Instance()->Picture("particles/sparkle")
                                            : nullptr;
        // The picture is null when the particle collection is not available. The trail is made for
        // the same time as the movement, so the two stay together.
        icon.SetParticleSystem(&ParticleEffects::SparkleTrail(object, sparkle, FlightSeconds));
        return &icon;
    };
}

// A pling: its label (with an icon for a currency) in a content object that rises 60 units.
PlingTemplate PlingOf(std::optional<CurrencyType> currency) {
    // Works on an object the caller has made, which must already have a RectTransform: the next
    // step uses it without a test.
    return [currency](engine::GameObject& object) -> Pling& {
        object.GetComponent<engine::RectTransform>()->SetSizeDelta({160, 44});
        // The extra level separates the two movements: the outer object is scaled when the pling
        // pops up, and the content inside it rises. Where the caller has placed the outer object
        // is thus left unchanged by the rise.
        engine::GameObject& content = Element::Create("Content", object, {0, 0}, {1, 1}).GetGameObject();
        LocalizedText& label = Label("Value", content, {0.3f, 0}, {1, 1}, 30, engine::TextAnchor::MiddleLeft);
        if (currency) {
            // Centred at 0.15 of the 160 wide pling, so at 24, and 40 wide, the icon reaches from
            // 4 to 44. The label starts at 0.3, which is 48, and stays clear of it.
            engine::Image& icon = kit::Icon::Provided("Icon", content, {0.15f, 0.5f}, {40, 40},
                                                      [type = *currency] { return CurrencyIcon(type); });
            // Also set directly, so the picture does not depend on when the icon first asks its
            // lookup.
            icon.SetSprite(CurrencyIcon(*currency));
        }
        auto& pop = object.AddComponent<tweening::TransformScaleTweenerTrack>();
        pop.SetTrackComponent(&object.GetTransform());
        pop.SetFrom({0.2f, 0.2f, 1});
        pop.SetTarget({1, 1, 1});
        pop.SetDuration(0.2f);
        // The intro takes 0.2 seconds and the rise 1 second. They are separate tweeners, so the
        // pling can start each of them by itself.
        auto& intro = object.AddComponent<tweening::Tweener>();
        intro.AddTrack(pop);
        auto& rise = content.AddComponent<tweening::AnchoredPositionYTweenerTrack>();
        rise.SetTrackComponent(content.GetComponent<engine::RectTransform>());
        rise.SetFrom(0);
        rise.SetTarget(60);
        rise.SetDuration(1.0f);
        auto& move = content.AddComponent<tweening::Tweener>();
        move.AddTrack(rise);
        auto& pling = object.AddComponent<Pling>();
        // The style view is looked up on the label's own object, so the label has to come from the
        // helper that gives it a text style.
        pling.SetParts(&label, label.GetComponent<TextStyleView>(), &intro, &move);
        return pling;
    };
}

}  // namespace

void HUDScene::AddPlingTemplates() {
    // Optional entries because the collection's constructor takes them in that form; each entry
    // added below holds a value.
    std::vector<std::optional<PlingAssetCollection::Plings>> entries;
    const std::pair<PlingType, std::optional<CurrencyType>> kinds[] = {
        {PlingType::Cash, CurrencyType::Cash},           {PlingType::Gold, CurrencyType::Gold},
        {PlingType::Xp, CurrencyType::XP},               {PlingType::SilverKey, CurrencyType::SilverKey},
        {PlingType::GoldKey, CurrencyType::GoldKey},     {PlingType::Token, CurrencyType::Token},
        {PlingType::Worker, std::nullopt},               {PlingType::Citizen, std::nullopt},
    };
    // The currency decides whether the template has an icon: Worker and Citizen pass none and show
    // just their label. A new kind needs a row in the table above.
    for (const auto& [type, currency] : kinds) entries.emplace_back(PlingAssetCollection::Plings(type, PlingOf(currency)));
    // Placed on an object without a parent, outside the canvas, since the collection holds
    // templates and shows nothing itself. The entries are moved in and are not used here again.
    engine::GameObject::Create("PlingAssetCollection").AddComponent<PlingAssetCollection>(std::move(entries));
}

HUDScene::Built HUDScene::Build(engine::GameObject& root, engine::GameObject& canvas, HUDRegionUpdater& regions,
                                const FeatureButtons& features) {
    // The pointers returned in it refer to components owned by their scene objects. Those of a
    // feature that is switched off are not set below, so callers have to allow for their default.
    Built built;
    // The panel is 600 wide and centred at 316, so it starts 16 units from the left edge and ends
    // at 616. The city bars, 430 wide and centred at 851, start at 636, which leaves 20 between
    // them.
    engine::GameObject& status =
        Element::Create("StatusPanel", root, {0, 1}, {0, 1}, {600, 72}, {316, -48}).GetGameObject();
    // Made before the balances, which would put it under them; it is therefore moved to the end of
    // its siblings further down.
    HUDLevelView& level = LevelBadge(status, regions);
    engine::GameObject& balances = Element::Create("Balances", status, {0.32f, 0}, {1, 1}).GetGameObject();
    HUDRegion& currencyRegion = kit::HudRegion::Create(balances, HUDRegionType::CurrencyBars, regions);
    // All three balances share one region and are shown and hidden together. The panel leaves them
    // 408 units: 0.56 gives the cash about 228 of these, and 0.41 gives the gold about 167.
    HUDCurrencyBar& cash = CurrencyBar("CashBar", balances, {0.0f, 0.0f}, {0.56f, 1.0f}, CurrencyType::Cash, currencyRegion);
    HUDCurrencyBar& gold = CurrencyBar("GoldBar", balances, {0.59f, 0.0f}, {1.0f, 1.0f}, CurrencyType::Gold, currencyRegion);
    // The tokens (the expansion chests pay them) under the cash, lower than the balances above.
    HUDCurrencyBar& tokens =
        CurrencyBar("TokenBar", balances, {0.0f, -0.84f}, {0.41f, -0.08f}, CurrencyType::Token, currencyRegion);
    // Handed out so that others can reach the region of the balances without searching the scene
    // for it.
    built.CurrencyBarsRegion = &currencyRegion;
    // The level badge's tip unfolds over the token counter: the badge is drawn after the balances.
    level.GetTransform().SetAsLastSibling();

    engine::GameObject& city = Element::Create("CityBars", root, {0, 1}, {0, 1}, {430, 72}, {851, -48}).GetGameObject();
    HUDRegion& cityRegion = kit::HudRegion::Create(city, HUDRegionType::PopulationBars, regions);
    auto& cityBars = city.AddComponent<HUDGameStateCityProgressBars>();
    cityBars.SetBars(&CityBar("HappinessBar", city, 0.0f, 0.32f, UISpriteType::HappinessIcon, cityRegion),
                     &CityBar("PopulationBar", city, 0.34f, 0.66f, UISpriteType::CitizensIcon, cityRegion),
                     &CityBar("JobsBar", city, 0.68f, 1.0f, UISpriteType::JobsIcon, cityRegion));
    // Has to follow SetBars, because the tips look up the three bars by name among the children.
    CityTips(city);

    auto& view = root.AddComponent<HUDView>();
    view.SetRegionUpdater(&regions);
    view.SetLevelView(&level);
    view.SetCurrencyBars(&gold, &cash, &tokens);
    view.SetCityProgressBars(&cityBars);
    built.View = &view;
    built.Level = &level;

    // The buttons of the features around the city; each opens its feature's popup.
    engine::Handle<HUDView> handle(&view);
    // The fishing button is made inside this block, as a child of the quests button. With the
    // quests switched off it is therefore left out, even when its own feature is on.
    if (features.Quests) {
        auto questsHandle = std::make_shared<engine::Handle<HUDQuestButtons>>();
        // The component that answers the tap is added to this button just afterwards, so the
        // handler goes through the shared handle made above, which is still empty at this point.
        engine::GameObject& quests = HudButton("QuestsButton", root, {0, 1}, {170, 72}, {101, -140}, "quests.title", [questsHandle] {
            if (HUDQuestButtons* q = questsHandle->Get()) q->OnOngoingQuestsClicked();
        });
        auto& questButtons = quests.AddComponent<HUDQuestButtons>();
        *questsHandle = &questButtons;
        const kit::Badge questBadge = kit::Badge::Mark(quests);
        // Both the mark and its text are passed on: the mark is shown and hidden, while the text
        // carries the number of waiting rewards.
        questButtons.SetRewardBadge(questBadge.Root, questBadge.Localized);
        // The day's quests in a column below it, each with its picture and progress, a mark while its
        // reward waits and a green corner once it is collected.
        questButtons.SetDailyButtons(&quests, [](engine::GameObject& parent, std::size_t index) -> DailyQuestButton& {
            // The factory runs once for each daily button, so each gets a handle of its own. A
            // handle shared between them would send every tap to the button made last.
            auto handle = std::make_shared<engine::Handle<DailyQuestButton>>();
            // Hung from the middle of the quests button's lower edge. The offsets for index 0, 1
            // and 2 are -48, -128 and -208; at a height of 72 that leaves 8 units between the
            // buttons. Being children of the quests button, they hide with it.
            engine::GameObject& button =
                *kit::Button::Create("DailyQuestButton" + std::to_string(index), parent, {0.5f, 0}, {72, 72},
                                     Palette::HudCapsule,
                                     [handle] {
                                         if (DailyQuestButton* b = handle->Get()) b->OnClicked();
                                     },
                                     {.greyWhenDisabled = false, .label = false,
                                      .anchoredPosition = {0, -48.0f - 80.0f * static_cast<float>(index)}})
                     .Object;
            engine::Image& icon = kit::Icon::Create("Icon", button, {0.1f, 0.22f}, {0.9f, 0.98f});
            icon.SetRaycastTarget(false);
            Element::Filled("ProgressBack", button, {0.08f, 0.04f}, {0.92f, 0.18f}, Palette::BarTrack).SetRaycastTarget(false);
            // The same rectangle as the back behind it, and made after it, so the coloured share
            // is drawn on top.
            engine::Image& fill = Element::Filled("ProgressFill", button, {0.08f, 0.04f}, {0.92f, 0.18f}, Palette::CityFill);
            fill.SetRaycastTarget(false);
            fill.SetType(engine::ImageType::Filled);
            fill.SetFillMethod(engine::FillMethod::Horizontal);
            const kit::Badge achieved = kit::Badge::Mark(button);
            engine::Image& collected =
                Element::Filled("Collected", button, {0.6f, 0.6f}, {1.0f, 1.0f}, Palette::Green, {0, 0}, {4, 4});
            collected.SetRaycastTarget(false);
            auto& daily = button.AddComponent<DailyQuestButton>();
            *handle = &daily;
            daily.SetParts(&icon, &fill, achieved.Root, &collected.GetGameObject());
            return daily;
        });
        // HUDQuestButtons is a region element itself. The minigames and key deals buttons below
        // are given a plain element beside their component.
        OwnRegion(quests, HUDRegionType::Quests, regions, questButtons);
        view.SetQuestButtons(&questButtons);
        // The fishing event's button beside it, in the same region.
        if (features.Fishing) built.Fishing = &FishingEventButton::Create(quests, {265, -112});
    }

    // The places along the bottom are fixed: switching a feature off leaves its place empty and
    // does not move the others up.
    if (features.Minigames) {
        auto minigamesHandle = std::make_shared<engine::Handle<HUDMinigamesButton>>();
        engine::GameObject& minigames = HudButton("MinigamesButton", root, {0, 0}, {170, 96}, {245, 64}, "hud_minigames",
                                                  [minigamesHandle] {
                                                      if (HUDMinigamesButton* m = minigamesHandle->Get()) m->OnClicked();
                                                  });
        auto& minigamesButton = minigames.AddComponent<HUDMinigamesButton>();
        *minigamesHandle = &minigamesButton;
        minigamesButton.SetBadge(kit::Badge::Mark(minigames).Root);
        // The bump moves the whole button, caption and badge included, as it has no separate icon.
        minigamesButton.SetIconTweener(&HUDCurrencyTweenHelper::AddBump(minigames));
        OwnRegion(minigames, HUDRegionType::MinigamesButton, regions, minigames.AddComponent<HUDRegionElement>());
        view.SetMinigamesButton(&minigamesButton);
    }

    if (features.KeyDeals) {
        auto keyDealsHandle = std::make_shared<engine::Handle<HUDKeyDealsButton>>();
        // 180 units to the right of the minigames button; both are 170 wide, so 10 units lie
        // between them. The social and leaderboards buttons on the other side keep the same
        // distance.
        engine::GameObject& keyDeals = HudButton("KeyDealsButton", root, {0, 0}, {170, 96}, {425, 64}, "hud_key_deals",
                                                 [keyDealsHandle] {
                                                     if (HUDKeyDealsButton* b = keyDealsHandle->Get()) b->OnClicked();
                                                 });
        auto& keyDealsButton = keyDeals.AddComponent<HUDKeyDealsButton>();
        *keyDealsHandle = &keyDealsButton;
        keyDealsButton.SetIconTweener(&HUDCurrencyTweenHelper::AddBump(keyDeals));
        OwnRegion(keyDeals, HUDRegionType::KeyDealsButton, regions, keyDeals.AddComponent<HUDRegionElement>());
        built.KeyDeals = &keyDealsButton;
    }

    if (features.CraneOffer) {
        // The crane offer's countdown under the balances; it shows itself while an offer runs.
        auto craneHandle = std::make_shared<engine::Handle<HUDCraneOffer>>();
        engine::GameObject& crane = HudButton("CraneOfferButton", root, {0, 1}, {220, 64}, {436, -128}, "hud_crane_offer",
                                              [craneHandle] {
                                                  if (HUDCraneOffer* c = craneHandle->Get()) c->OnClicked();
                                              });
        engine::GameObject& group = Element::Create("Offer", crane, {0, 0}, {1, 1}).GetGameObject();
        // Below the button, as the negative fractions show: on a height of 64 the label reaches
        // about 38 units down from the lower edge. It is still a child of the button and
        // disappears with it.
        engine::Text& timer = kit::Label::Plain("Timer", group, {0.05f, -0.6f}, {0.95f, 0.0f}, 22,
                                                engine::TextAnchor::MiddleCenter, Palette::White);
        kit::Label::Outline(timer, Palette::OutlineInk, {2, -2});
        // The countdown stays on the element, which stays active so it hears the offer start.
        auto& holder = engine::GameObject::Create("CraneOffer", root.GetTransform());
        // The handler of the crane button leads to this component on the holder, not to one on the
        // button itself as with the features above.
        auto& hudCrane = holder.AddComponent<HUDCraneOffer>();
        *craneHandle = &hudCrane;
        hudCrane.SetParts(&crane, &timer);
        // Hidden until an offer runs. No region is made for it here; showing it is left to the
        // component that was just given the button.
        crane.SetActive(false);
        built.CraneOffer = &hudCrane;
    }

    if (features.FlyingStartDeal) {
        // The flying start deal beside the crane offer, with its time left under it; it shows itself
        // while the deal runs.
        auto dealHandle = std::make_shared<engine::Handle<HUDFlyingStartDealButton>>();
        // The centres of this button and the crane offer are 240 apart and both are 220 wide, so
        // they fit side by side with 20 units between them.
        engine::GameObject& deal = HudButton("FlyingStartDealButton", root, {0, 1}, {220, 64}, {676, -128},
                                             "hud_flying_start", [dealHandle] {
                                                 if (HUDFlyingStartDealButton* d = dealHandle->Get()) d->OnClicked();
                                             });
        engine::Text& timer = kit::Label::Plain("Timer", deal, {0.05f, -0.6f}, {0.95f, 0.0f}, 22,
                                                engine::TextAnchor::MiddleCenter, Palette::White);
        kit::Label::Outline(timer, Palette::OutlineInk, {2, -2});
        // As with the crane offer, the component sits on a holder that stays active. On the button
        // it would be switched off together with it and could not show it again by itself.
        auto& holder = engine::GameObject::Create("FlyingStartDeal", root.GetTransform());
        auto& button = holder.AddComponent<HUDFlyingStartDealButton>();
        *dealHandle = &button;
        button.SetParts(&deal, &timer, &HUDCurrencyTweenHelper::AddBump(deal));
        deal.SetActive(false);
        built.FlyingStartDeal = &button;
    }

    if (features.Leaderboards) {
        // The view answers this tap itself, so the handle made with the view will do and no shared
        // one is needed.
        engine::GameObject& leaderboards = HudButton("LeaderboardsButton", root, {1, 0}, {170, 96}, {-440, 64},
                                                     "hud_leaderboards", [handle] {
                                                         if (HUDView* v = handle.Get()) v->OnLeaderboardsClicked();
                                                     });
        OwnRegion(leaderboards, HUDRegionType::LeaderboardButton, regions, leaderboards.AddComponent<HUDRegionElement>());
    }

    if (features.Social) {
        auto socialHandle = std::make_shared<engine::Handle<HUDBrightcoButton>>();
        engine::GameObject& social = HudButton("SocialButton", root, {1, 0}, {170, 96}, {-620, 64}, "hud_social", [socialHandle] {
            if (HUDBrightcoButton* b = socialHandle->Get()) b->OnClicked();
        });
        // Both the component behind the tap and the region element of this button, so one object
        // serves the handler, the region and the view.
        auto& socialButton = social.AddComponent<HUDBrightcoButton>();
        *socialHandle = &socialButton;
        socialButton.SetPendingGiftBadge(kit::Badge::Mark(social).Root);
        OwnRegion(social, HUDRegionType::SocialButton, regions, socialButton);
        view.SetSocialMenuButton(&socialButton);
    }

    // The magnifying glass (hides the buildings) and the upgrades switch (every building's level),
    // one under the other below the map button, at the right edge (the glass stays while a building
    // is placed, clear of where a preview is dragged from).
    {
        // One library for both switches; their picture lookups share it and keep it alive after
        // this block ends.
        auto sprites = std::make_shared<SpriteLibrary>();
        HUDToggleButton& glass = ToggleButton(
            "MagnifyingGlassButton", root, {-62, -232}, sprites, "ui/HudToggleMagnifyingGlass",
            [handle] {
                if (HUDView* v = handle.Get()) v->OnMagnifyingGlassClicked();
            },
            HUDRegionType::MagnifyingGlassButton, regions);
        // 104 units below the magnifying glass; both are 84 high, so 20 units separate them.
        HUDToggleButton& upgrades = ToggleButton(
            "UpgradesButton", root, {-62, -336}, sprites, "ui/HudToggleUpgrades",
            [handle] {
                if (HUDView* v = handle.Get()) v->OnShowUpgradesClicked();
            },
            HUDRegionType::UpgradesButton, regions);
        view.SetToggles(&glass, &upgrades);
    }
    // The balances and the level badge last among the display's widgets: the level tip unfolds over
    // the quests button below them.
    status.GetTransform().SetAsLastSibling();

    // The display of a visit, and the controller that shows one display or the other.
    VisitingHUDView& visiting = VisitingDisplay(canvas);
    built.VisitingView = &visiting;
    // On the canvas and not on one of the displays: it has to go on working while the display it
    // has hidden is inactive.
    auto& controller = canvas.AddComponent<HUDController>();
    controller.SetViews(&view, &visiting);
    built.Controller = &controller;

    // Over the rest of the display, so the icons fly in front of the counters.
    engine::GameObject& animatorObject = Element::Create("CurrencyAnimator", canvas, {0, 0}, {1, 1}).GetGameObject();
    // Made after the visiting display as well, so the icons also fly in front of that one.
    auto& animator = animatorObject.AddComponent<CurrencyAnimator>();
    // Buildings stored in the warehouse fly with their own picture, new cranes with the crane's. The
    // keys, rods and fish have no counter here and so fly only where an override target takes every
    // currency: to the home button, from a visited friend's balloons, which pay a configured one.
    for (CurrencyType type : {CurrencyType::Cash, CurrencyType::Gold, CurrencyType::XP, CurrencyType::Token,
                              CurrencyType::Building, CurrencyType::Crane, CurrencyType::SilverKey,
                              CurrencyType::GoldKey, CurrencyType::FishingRod, CurrencyType::Fish})
        animator.AddFlyingCurrencyPrefab(type, IconOf(type));
    built.Animator = &animator;
    return built;
}

}  // namespace kor
