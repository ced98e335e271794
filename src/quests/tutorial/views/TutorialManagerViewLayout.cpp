// The tutorial layer of the game scene: the mask with its hole, the advisor dialog on both sides,
// the pointer and the quit button, in that order over one another, so the dialog stays readable over
// the mask and the quit button and the continue buttons stay reachable while the mask catches touches.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/KorCanvasScaler.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "quests/tutorial/views/MaskView.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialManagerView.h"
#include "quests/tutorial/views/TutorialPointer.h"
#include "quests/tutorial/views/WorldMapNewIslandTutorialView.h"

namespace kor {

namespace {

using Side = TutorialDialog::AdvisorPositionType;

constexpr float AdvisorSeconds = 0.35f;
constexpr float BubbleSeconds = 0.2f;
constexpr float OverlaySeconds = 0.25f;
constexpr engine::Vector2 AdvisorSize{260, 380};
constexpr engine::Vector2 BubbleSize{560, 230};
constexpr float AdvisorLift = 130;
// Far enough to cover any screen around the hole.
constexpr float PanelReach = 8000;

tweening::Tweener& AddTweener(engine::GameObject& object, tweening::TweenerTrackBase& track) {
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(track);
    return tweener;
}

// One panel of the mask, stretched along a side of the hole and reaching far out from it.
engine::Image& MaskPanel(const std::string& name, engine::RectTransform& hole, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 sizeDelta) {
    engine::Image& panel = kit::Element::Filled(name, hole.GetGameObject(), anchorMin, anchorMax,
                                                kit::Palette::TutorialDim, sizeDelta);
    panel.GetRectTransform()->SetPivot(pivot);
    panel.GetRectTransform()->SetAnchoredPosition({0, 0});
    return panel;
}

// The pointer and the mask are placed on their targets by world position every frame; under a plain
// holder their rectangles are roots the layout leaves where they are put.
engine::GameObject& Holder(const std::string& name, engine::GameObject& parent) {
    return engine::GameObject::Create(name, parent.GetTransform());
}

MaskView& CreateMask(engine::GameObject& parent) {
    engine::GameObject& root = kit::Element::At("TutorialMask", Holder("MaskHolder", parent), {0.5f, 0.5f}, {0, 0})
                                   .GetGameObject();
    auto& mask = root.AddComponent<MaskView>();
    engine::RectTransform& hole = kit::Element::At("Hole", root, {0.5f, 0.5f}, {0, 0});
    // Top and bottom span the whole width; left and right fill the band of the hole's height.
    engine::Image& top = MaskPanel("Top", hole, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {2 * PanelReach, PanelReach});
    engine::Image& bottom = MaskPanel("Bottom", hole, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {2 * PanelReach, PanelReach});
    engine::Image& left = MaskPanel("Left", hole, {0, 0}, {0, 1}, {1, 0.5f}, {PanelReach, 0});
    engine::Image& right = MaskPanel("Right", hole, {1, 0}, {1, 1}, {0, 0.5f}, {PanelReach, 0});
    mask.SetParts(&hole, &top, &bottom, &left, &right);
    root.SetActive(false);
    return mask;
}

TutorialDialog::AdvisorPosition CreateAdvisor(engine::GameObject& dialogRoot, TutorialDialog& dialog, Side side,
                                              SpriteLibrary& sprites) {
    const bool left = side == Side::Left;
    const std::string name = left ? "Left" : "Right";
    const float x = left ? AdvisorSize.x * 0.5f + 10 : -(AdvisorSize.x * 0.5f + 10);
    // Above the buttons of the display's bottom corners, which the tutorials point at.
    engine::RectTransform& advisor = kit::Element::At("Advisor" + name, dialogRoot, {left ? 0.0f : 1.0f, 0}, AdvisorSize,
                                                      {x, AdvisorSize.y * 0.5f + AdvisorLift});
    // The figure faces the middle of the screen: the right one is the left one mirrored.
    engine::Image& figure = kit::Icon::Create("Figure", advisor.GetGameObject(), {0, 0}, {1, 1});
    figure.SetSprite(sprites.Get("ui/TutorialAdvisor"));
    figure.SetRaycastTarget(false);
    if (!left) figure.GetTransform().SetLocalScale({-1, 1, 1});
    auto& walk = advisor.GetGameObject().AddComponent<tweening::AnchoredPositionXTweenerTrack>();
    walk.SetTrackComponent(&advisor);
    walk.SetFrom(left ? -AdvisorSize.x : AdvisorSize.x);
    walk.SetTarget(x);
    walk.SetDuration(AdvisorSeconds);

    // The bubble stands beside the advisor's head, towards the middle of the screen.
    engine::Image& bubble = kit::Element::Filled("Bubble", advisor.GetGameObject(), {left ? 1.0f : 0.0f, 1},
                                                 {left ? 1.0f : 0.0f, 1}, kit::Palette::CreamPanel, BubbleSize);
    bubble.GetRectTransform()->SetPivot({left ? 0.0f : 1.0f, 1});
    bubble.GetRectTransform()->SetAnchoredPosition({0, 0});
    // It fades rather than grows: its text keeps its size while it comes in.
    auto& bubbleGroup = bubble.GetGameObject().AddComponent<engine::CanvasGroup>();
    auto& pop = bubble.GetGameObject().AddComponent<tweening::CanvasGroupAlphaTweenerTrack>();
    pop.SetTrackComponent(&bubbleGroup);
    pop.SetFrom(0.0f);
    pop.SetTarget(1.0f);
    pop.SetDuration(BubbleSeconds);
    LocalizedText& text = kit::Label::Localized("Text", bubble.GetGameObject(), {0.05f, 0.32f}, {0.95f, 0.95f}, 28);
    // The bubble holds sentences: a short one wraps at the bubble's size rather than shrink onto one line.
    if (engine::Text* label = text.TextField()) label->SetFit({label->Fit().MinFontSize, 0, true});
    const kit::Button next = kit::Button::Create("ContinueButton", bubble.GetGameObject(), {left ? 1.0f : 0.0f, 0},
                                                 {200, 64}, kit::Palette::Green, [&dialog] { dialog.OnContinueClicked(); },
                                                 {.key = "continue", .anchoredPosition = {left ? -110.0f : 110.0f, 42}});

    TutorialDialog::AdvisorPosition position;
    position.PositionType = side;
    position.AdvisorImage = &advisor.GetGameObject();
    position.AdvisorTweener = &AddTweener(advisor.GetGameObject(), walk);
    position.DialogBodyText = &text;
    position.DialogTweener = &AddTweener(bubble.GetGameObject(), pop);
    position.ContinueButton = next.Object;
    position.DialogGroup = &bubbleGroup;
    advisor.GetGameObject().SetActive(false);
    return position;
}

TutorialDialog& CreateDialog(engine::GameObject& parent, SpriteLibrary& sprites) {
    // The overlay stands beside the dialog, under it: the dialog's object is switched off while hidden,
    // the overlay fades out on its own.
    engine::Image& overlay = kit::Element::Filled("TutorialOverlay", parent, {0, 0}, {1, 1}, kit::Palette::TutorialDim);
    engine::GameObject& root = kit::Element::Create("TutorialDialog", parent, {0, 0}, {1, 1}).GetGameObject();
    auto& dialog = root.AddComponent<TutorialDialog>();
    overlay.SetRaycastTarget(false);
    auto& fade = overlay.GetGameObject().AddComponent<tweening::ImageAlphaTweenerTrack>();
    fade.SetTrackComponent(&overlay);
    fade.SetFrom(0.0f);
    fade.SetTarget(kit::Palette::TutorialDim.a);
    fade.SetDuration(OverlaySeconds);
    dialog.SetOverlay(&overlay, &AddTweener(overlay.GetGameObject(), fade));
    dialog.SetAdvisorPositions({CreateAdvisor(root, dialog, Side::Left, sprites),
                                CreateAdvisor(root, dialog, Side::Right, sprites)});
    return dialog;
}

}  // namespace

TutorialManagerView& TutorialManagerView::Create(engine::GameObject& canvas, KorCanvasScaler* canvasScaler) {
    engine::GameObject& root = kit::Element::Create("Tutorials", canvas, {0, 0}, {1, 1}).GetGameObject();
    auto& hub = root.AddComponent<TutorialManagerView>();
    hub._sprites = std::make_unique<SpriteLibrary>();
    MaskView& mask = CreateMask(root);
    TutorialDialog& dialog = CreateDialog(root, *hub._sprites);

    // The pointer follows its target every frame from its holder, which stays active while the
    // picture is hidden.
    engine::GameObject& holder = Holder("PointerHolder", root);
    auto& pointer = holder.AddComponent<TutorialPointer>();
    engine::GameObject& pointerRoot = kit::Element::At("TutorialPointer", holder, {0.5f, 0.5f}, {0, 0}).GetGameObject();
    // The arrow's tip touches the target: the picture hangs below and right of the pointer's point
    // (the pointer turns it towards the middle of the screen).
    engine::Image& arrow = kit::Icon::At("Arrow", pointerRoot, {0.5f, 0.5f}, {110, 110},
                                         hub._sprites->Get("ui/TutorialPointer"), {48, -48});
    arrow.SetRaycastTarget(false);
    pointer.SetParts(&pointerRoot, &mask, canvasScaler);
    pointerRoot.SetActive(false);

    const kit::Button quit = kit::Button::Create("QuitTutorialButton", root, {0, 1}, {220, 64},
                                                 kit::Palette::HudCapsule, [&hub] { hub.OnQuitTutorialClicked(); },
                                                 {.key = "quit_tutorial", .anchoredPosition = {130, -150}});
    quit.Object->SetActive(false);
    hub.SetParts(&pointer, &dialog, nullptr, quit.Object);
    hub._newIslandHint = &root.AddComponent<WorldMapNewIslandTutorialView>();
    return hub;
}

}  // namespace kor
