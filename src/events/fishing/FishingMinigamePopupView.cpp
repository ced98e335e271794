// The fishing minigame popup's look, over the island (no dimmed background while playing): the
// "fishing" header and a cream backing for the start and end screens; the start screen with its
// start button; while playing, the bar across the lower screen with its green and yellow areas and
// the marker, the round reel button at the lower right, the seconds left above the bar, the score of
// each tap and the countdown banner in the middle; the end screen with the grid of fish, the caught
// and progress counters, the fish still to catch and the continue button.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "events/fishing/FishResultItem.h"
#include "events/fishing/FishingMinigamePopup.h"
#include "events/fishing/FishingMinigamePopupReelButton.h"
#include "localization/Localization.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/Skin.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {

using kit::Palette;

// Shared by the row placement, the grid's size and the end content's height sum, so the three
// agree. Seven columns by four rows hold the 28 fish of MaxFish.
constexpr int FishColumns = 7;
constexpr float FishCell = 64;
constexpr engine::Color GreenArea{0.36f, 0.78f, 0.36f, 0.95f};
constexpr engine::Color YellowArea{0.98f, 0.84f, 0.22f, 1.0f};
constexpr engine::Color BarBack{0.09f, 0.27f, 0.45f, 0.9f};

// An animation of the object's scale from `from` to its full size.
tweening::Tweener& Pop(engine::GameObject& object, engine::Vector3 from, float duration) {
    auto& pop = object.AddComponent<tweening::TransformScaleTweenerTrack>();
    pop.SetTrackComponent(&object.GetTransform());
    pop.SetFromAndTo(from, {1, 1, 1});
    pop.SetDuration(duration);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(pop);
    return tweener;
}

// An animation of the image's colour from `flash` back to its own.
tweening::Tweener& Flash(engine::Image& image, engine::Color flash, float duration) {
    auto& tint = image.GetGameObject().AddComponent<tweening::ImageColorTweenerTrack>();
    tint.SetTrackComponent(&image);
    tint.SetFrom(flash);
    tint.SetTarget(image.GetColor());
    tint.SetDuration(duration);
    auto& tweener = image.GetGameObject().AddComponent<tweening::Tweener>();
    tweener.AddTrack(tint);
    return tweener;
}

// One fish of the end screen's grid, in the next free cell of the parent.
FishResultItem& MakeFishRow(engine::GameObject& parent, SpriteLibrary* sprites) {
    // The number of children already there is the index of the new cell, so the parent should hold
    // nothing but fish cells; another child would shift the grid.
    const int index = static_cast<int>(parent.GetTransform().ChildCount());
    // The cell is placed by its centre from the parent's top left corner, with y going down as
    // negative. Index 9 is column 2 of row 1: x = 2.5 * 64 = 160, y = -1.5 * 64 = -96.
    const float x = (static_cast<float>(index % FishColumns) + 0.5f) * FishCell;
    const float y = -(static_cast<float>(index / FishColumns) + 0.5f) * FishCell;
    engine::RectTransform& cell = kit::Element::At("Fish" + std::to_string(index), parent, {0, 1}, {FishCell, FishCell}, {x, y});
    // Without a sprite library the cell is still made, just with no sprite, so the rows and their
    // count stay right.
    engine::Image& picture = kit::Icon::At("Picture", cell.GetGameObject(), {0.5f, 0.5f}, {56, 56},
                                           sprites != nullptr ? sprites->Get("ui/FishingFish") : nullptr);
    picture.SetRaycastTarget(false);
    // The badge for the fish beyond the grid's limit, right of and below the cell's centre.
    // EndAnimation asks the last row to show its text when the score is over 28.
    engine::Image& group = kit::Element::Filled("ExcessGroup", cell.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                Palette::BadgeRed, {52, 30}, {14, -18});
    group.SetRaycastTarget(false);
    engine::Text& excess = kit::Label::Plain("Excess", group.GetGameObject(), {0, 0}, {1, 1}, 20);
    excess.SetColor(Palette::White);
    auto& item = cell.GetGameObject().AddComponent<FishResultItem>();
    // The item gets the picture's rect, the badge and its text; it has to have them before
    // EndAnimation initializes the row.
    item.SetParts(picture.GetComponent<engine::RectTransform>(), &group.GetGameObject(), &excess);
    return item;
}

}  // namespace

FishingMinigamePopup& FishingMinigamePopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    FishingMinigamePopup& popup = kit::PopupShell::CreateBare<FishingMinigamePopup>("FishingMinigamePopup", popupCanvas, shell);
    const engine::Handle<FishingMinigamePopup> handle(&popup);
    engine::GameObject& view = *shell.View;
    // In right-to-left languages the bar fills from the right and the reel button stands on the left.
    view.AddComponent<kit::Mirror>();
    Parts parts;
    Pictures pictures;

    // The backing of the start and end screens, and the header over them.
    engine::Image& background = kit::Element::Filled("Background", view, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                     Palette::CreamPanel, {760, 520}, {0, -20});
    parts.Background = &background.GetGameObject();
    // The header and the countdown's banner are the kit's title ribbon, as every popup's title is.
    engine::Image& header = kit::Element::Filled("Header", view, {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::Ribbon,
                                                 {560, 84}, {0, 250});
    header.SetRaycastTarget(false);
    kit::Skin::Apply(header, kit::Skin::Get("ribbon"));
    LocalizedText& headerText = kit::Label::Localized("HeaderText", header.GetGameObject(), {0.1f, 0.1f}, {0.9f, 0.9f},
                                                      kit::Sizes::TitleFont, engine::TextAnchor::MiddleCenter, Palette::White);
    headerText.SetLocalizedString(Localization::Key("fishing_banner"));
    kit::Label::Outline(*headerText.TextField(), Palette::OutlineInk, {2, -2});
    parts.HeaderRoot = &header.GetGameObject();

    // The start screen.
    engine::GameObject& start = kit::Element::At("StartContent", view, {0.5f, 0.5f}, {700, 460}, {0, -30}).GetGameObject();
    parts.StartContent = &start;
    pictures.StartIcon = &kit::Icon::At("StartIcon", start, {0.5f, 0.68f}, {160, 160}, nullptr);
    pictures.StartIcon->SetRaycastTarget(false);
    kit::Button::Create(
        "StartButton", start, {0.5f, 0.2f}, {280, 88}, Palette::Green,
        [handle] {
            if (FishingMinigamePopup* p = handle.Get()) p->OnStartClicked();
        },
        {.fontSize = 36, .key = "fishing_countdown_start", .localized = true});

    // The playing screen, over the whole view.
    engine::RectTransform& playingRect = kit::Element::Create("PlayingContent", view, {0, 0}, {1, 1});
    auto& playing = playingRect.GetGameObject().AddComponent<FishingMinigamePopupPlayingContent>();
    FishingMinigamePopupPlayingContent::Parts play;
    engine::Image& bar = kit::Element::Filled("Bar", playingRect.GetGameObject(), {0.1f, 0.14f}, {0.72f, 0.14f},
                                              BarBack, {0, 56});
    bar.SetRaycastTarget(false);
    pictures.Bar = &bar;
    engine::Image& green = kit::Element::Filled("GreenArea", bar.GetGameObject(), {0, 0}, {0, 1}, GreenArea);
    green.SetRaycastTarget(false);
    play.GreenArea = green.GetComponent<engine::RectTransform>();
    play.GreenAreaTweener = &Pop(green.GetGameObject(), {1, 1.6f, 1}, 0.3f);
    engine::Image& yellow = kit::Element::Filled("YellowArea", bar.GetGameObject(), {0, 0}, {0, 1}, YellowArea);
    yellow.SetRaycastTarget(false);
    play.YellowArea = yellow.GetComponent<engine::RectTransform>();
    play.YellowAreaTweener = &Pop(yellow.GetGameObject(), {1, 1.8f, 1}, 0.35f);
    // A miss flashes the whole bar red.
    play.MissTweener = &Flash(bar, {0.85f, 0.2f, 0.18f, 0.95f}, 0.4f);
    // The marker: a point on the bar with its needle drawn around it.
    engine::RectTransform& marker = kit::Element::Create("Marker", bar.GetGameObject(), {0, 0}, {0, 1});
    play.Marker = &marker;
    engine::Image& needle = kit::Icon::At("Needle", marker.GetGameObject(), {0.5f, 0.5f}, {28, 92}, nullptr);
    needle.SetRaycastTarget(false);
    pictures.Marker = &needle;
    play.MarkerTweener = &Pop(needle.GetGameObject(), {1.5f, 1.25f, 1}, 0.25f);
    // The reel button: the touch going down on it reels in.
    engine::Image& reelFace = kit::Icon::At("ReelButton", playingRect.GetGameObject(), {0.86f, 0.17f}, {200, 200}, nullptr);
    reelFace.SetRaycastTarget(true);
    pictures.ReelFace = &reelFace;
    engine::Image& reelIcon = kit::Icon::At("Icon", reelFace.GetGameObject(), {0.5f, 0.55f}, {110, 110}, nullptr);
    reelIcon.SetRaycastTarget(false);
    pictures.ReelIcon = &reelIcon;
    kit::Label::Localized("ReelLabel", reelFace.GetGameObject(), {0, 0.02f}, {1, 0.28f}, 26, engine::TextAnchor::MiddleCenter,
                          Palette::White)
        .SetLocalizedString(Localization::Key("fishing_reel"));
    auto& reel = reelFace.GetGameObject().AddComponent<FishingMinigamePopupReelButton>();
    reel.SetParts(&reelFace, &reelIcon);
    play.ReelButton = &reel;
    // The seconds left, above the bar's middle.
    engine::Image& timerBack = kit::Element::Filled("TimerRoot", playingRect.GetGameObject(), {0.41f, 0.27f}, {0.41f, 0.27f},
                                                    Palette::HudCapsule, {150, 70});
    timerBack.SetRaycastTarget(false);
    play.TimerRoot = &timerBack.GetGameObject();
    play.TimerText = &kit::Label::Plain("TimerText", timerBack.GetGameObject(), {0, 0}, {1, 1}, 44);
    play.TimerText->SetColor(Palette::White);
    play.TimerTweener = &Pop(timerBack.GetGameObject(), {0.2f, 0.2f, 1}, 0.25f);
    play.ScoredText = &kit::Label::Localized("ScoredText", playingRect.GetGameObject(), {0.2f, 0.3f}, {0.62f, 0.4f}, 48,
                                             engine::TextAnchor::MiddleCenter, Palette::Gold);
    play.ScoredTextTweener = &Pop(play.ScoredText->GetGameObject(), {0.4f, 0.4f, 1}, 0.2f);
    // The banner of the countdown and of the end.
    engine::Image& banner = kit::Element::Filled("Banner", playingRect.GetGameObject(), {0.5f, 0.55f}, {0.5f, 0.55f},
                                                 Palette::Ribbon, {560, 150});
    banner.SetRaycastTarget(false);
    kit::Skin::Apply(banner, kit::Skin::Get("ribbon"));
    play.BannerRoot = &banner.GetGameObject();
    play.BannerTweener = &Pop(banner.GetGameObject(), {0.1f, 0.1f, 1}, 0.25f);
    engine::GameObject& bannerTextRoot =
        kit::Element::Create("BannerTextRoot", banner.GetGameObject(), {0, 0}, {1, 1}).GetGameObject();
    play.BannerTextRoot = &bannerTextRoot;
    play.BannerText = &kit::Label::Localized("BannerText", bannerTextRoot, {0.1f, 0.1f}, {0.9f, 0.9f}, 80,
                                             engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Label::Outline(*play.BannerText->TextField(), Palette::OutlineInk, {2, -2});
    play.BannerTextTweener = &Pop(bannerTextRoot, {1.6f, 1.6f, 1}, 0.2f);
    // At the end the whole playing screen fades away before the end screen comes.
    auto& fade = playingRect.GetGameObject().AddComponent<engine::CanvasGroup>();
    auto& fadeTrack = playingRect.GetGameObject().AddComponent<tweening::CanvasGroupAlphaTweenerTrack>();
    fadeTrack.SetTrackComponent(&fade);
    fadeTrack.SetFrom(1);
    fadeTrack.SetTarget(0);
    fadeTrack.SetDuration(0.3f);
    play.CloseTweener = &playingRect.GetGameObject().AddComponent<tweening::Tweener>();
    play.CloseTweener->AddTrack(fadeTrack);
    playing.SetParts(play);
    parts.PlayingContent = &playing;

    // The end screen.
    engine::RectTransform& endRect = kit::Element::At("EndContent", view, {0.5f, 0.5f}, {700, 460}, {0, -30});
    auto& end = endRect.GetGameObject().AddComponent<FishingMinigamePopupEndContent>();
    FishingMinigamePopupEndContent::Parts finish;
    engine::RectTransform& grid = kit::Element::At("FishGrid", endRect.GetGameObject(), {0.5f, 1},
                                                   {FishColumns * FishCell, 4 * FishCell}, {0, -2.0f * FishCell - 10});
    grid.GetGameObject().AddComponent<engine::LayoutElement>();
    finish.FishParent = &grid.GetGameObject();
    finish.Columns = FishColumns;
    finish.CellHeight = FishCell;
    finish.Rows = [handle](engine::GameObject& parent) -> FishResultItem& {
        FishingMinigamePopup* p = handle.Get();
        return MakeFishRow(parent, p != nullptr ? p->Sprites() : nullptr);
    };
    kit::Label::Localized("CaughtLabel", endRect.GetGameObject(), {0.05f, 0.3f}, {0.3f, 0.4f}, 26,
                          engine::TextAnchor::MiddleLeft)
        .SetLocalizedString(Localization::Key("fishing_caught"));
    finish.CaughtCounter = &kit::Label::Plain("CaughtCounter", endRect.GetGameObject(), {0.3f, 0.3f}, {0.45f, 0.4f}, 34);
    kit::Label::Localized("GoalLabel", endRect.GetGameObject(), {0.5f, 0.3f}, {0.68f, 0.4f}, 26,
                          engine::TextAnchor::MiddleLeft)
        .SetLocalizedString(Localization::Key("fishing_goal"));
    finish.ProgressCounter = &kit::Label::Plain("ProgressCounter", endRect.GetGameObject(), {0.68f, 0.3f}, {0.8f, 0.4f}, 34);
    kit::Label::Plain("Slash", endRect.GetGameObject(), {0.8f, 0.3f}, {0.83f, 0.4f}, 34).SetText("/");
    finish.GoalText = &kit::Label::Localized("GoalText", endRect.GetGameObject(), {0.83f, 0.3f}, {0.97f, 0.4f}, 34,
                                             engine::TextAnchor::MiddleLeft);
    finish.RemainingText = &kit::Label::Localized("RemainingText", endRect.GetGameObject(), {0.05f, 0.2f}, {0.95f, 0.3f}, 26);
    const kit::Button next = kit::Button::Create(
        "ContinueButton", endRect.GetGameObject(), {0.5f, 0.08f}, {260, 80}, Palette::Green,
        [handle] {
            if (FishingMinigamePopup* p = handle.Get()) p->OnCloseClicked();
        },
        {.key = "continue", .localized = true});
    finish.ContinueControl = next.Object;
    end.SetParts(std::move(finish));
    parts.EndContent = &end;

    popup.SetParts(parts);
    popup.SetPictures(pictures);
    popup.ShowContents(false, false, false);
    return popup;
}

}  // namespace kor
