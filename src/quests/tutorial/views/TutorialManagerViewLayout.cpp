// The tutorial layer of the game scene: the mask with its hole, the advisor dialog on both sides,
// the pointer and the quit button, in that order over one another, so the dialog stays readable over
// the mask and the quit button and the continue buttons stay reachable while the mask catches touches.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localization/LocalizedText.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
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

namespace kor {

namespace {

using Side = TutorialDialog::AdvisorPositionType;

constexpr float AdvisorSeconds = 0.35f;
constexpr float BubbleSeconds = 0.2f;
constexpr float OverlaySeconds = 0.25f;
constexpr engine::Vector2 AdvisorSize{260, 380};
constexpr engine::Vector2 BubbleSize{560, 230};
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
    engine::Image& panel = kit::Element::Filled(name, hole.GetGameObject(), anchorMin, anchorMax, kit::Palette::Dim,
                                                sizeDelta);
    panel.GetRectTransform()->SetPivot(pivot);
    panel.GetRectTransform()->SetAnchoredPosition({0, 0});
    return panel;
}

MaskView& CreateMask(engine::GameObject& parent) {
    engine::GameObject& root = kit::Element::At("TutorialMask", parent, {0.5f, 0.5f}, {0, 0}).GetGameObject();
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
    engine::Image& advisor = kit::Icon::At("Advisor" + name, dialogRoot, {left ? 0.0f : 1.0f, 0}, AdvisorSize,
                                           sprites.Get("ui/TutorialAdvisor"), {x, AdvisorSize.y * 0.5f + 20});
    advisor.SetRaycastTarget(false);
    // The advisor faces the middle of the screen.
    if (!left) advisor.GetTransform().SetLocalScale({-1, 1, 1});
    auto& walk = advisor.GetGameObject().AddComponent<tweening::AnchoredPositionXTweenerTrack>();
    walk.SetTrackComponent(advisor.GetRectTransform());
    walk.SetFrom(left ? -AdvisorSize.x : AdvisorSize.x);
    walk.SetTarget(x);
    walk.SetDuration(AdvisorSeconds);

    // The bubble stands beside the advisor's head, towards the middle; as the advisor's child it goes
    // with the advisor's picture (its scale undoes the mirrored advisor's).
    engine::Image& bubble = kit::Element::Filled("Bubble", advisor.GetGameObject(), {left ? 1.0f : 0.0f, 1}, {left ? 1.0f : 0.0f, 1},
                                                 kit::Palette::CreamPanel, BubbleSize);
    bubble.GetRectTransform()->SetPivot({0, 0.5f});
    bubble.GetRectTransform()->SetAnchoredPosition({0, -BubbleSize.y * 0.5f});
    if (!left) bubble.GetTransform().SetLocalScale({-1, 1, 1});
    auto& pop = bubble.GetGameObject().AddComponent<tweening::TransformScaleTweenerTrack>();
    pop.SetTrackComponent(&bubble.GetTransform());
    pop.SetFrom({0, 0, 1});
    pop.SetTarget({left ? 1.0f : -1.0f, 1, 1});
    pop.SetDuration(BubbleSeconds);
    LocalizedText& text = kit::Label::Localized("Text", bubble.GetGameObject(), {0.05f, 0.3f}, {0.95f, 0.95f}, 28);
    const kit::Button next = kit::Button::Create("ContinueButton", bubble.GetGameObject(), {1, 0}, {200, 64},
                                                 kit::Palette::Green, [&dialog] { dialog.OnContinueClicked(); },
                                                 {.key = "continue", .anchoredPosition = {-110, 40}});

    TutorialDialog::AdvisorPosition position;
    position.PositionType = side;
    position.AdvisorImage = &advisor.GetGameObject();
    position.AdvisorTweener = &AddTweener(advisor.GetGameObject(), walk);
    position.DialogBodyText = &text;
    position.DialogTweener = &AddTweener(bubble.GetGameObject(), pop);
    position.ContinueButton = next.Object;
    advisor.GetGameObject().SetActive(false);
    return position;
}

TutorialDialog& CreateDialog(engine::GameObject& parent, SpriteLibrary& sprites) {
    engine::GameObject& root = kit::Element::Create("TutorialDialog", parent, {0, 0}, {1, 1}).GetGameObject();
    auto& dialog = root.AddComponent<TutorialDialog>();
    engine::Image& overlay = kit::Element::Filled("Overlay", root, {0, 0}, {1, 1}, kit::Palette::Dim);
    overlay.SetRaycastTarget(false);
    auto& fade = overlay.GetGameObject().AddComponent<tweening::ImageAlphaTweenerTrack>();
    fade.SetTrackComponent(&overlay);
    fade.SetFrom(0.0f);
    fade.SetTarget(kit::Palette::Dim.a);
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

    engine::GameObject& pointerRoot = kit::Element::At("TutorialPointer", root, {0.5f, 0.5f}, {0, 0}).GetGameObject();
    auto& pointer = pointerRoot.AddComponent<TutorialPointer>();
    // The finger's tip touches the target: the picture hangs below and right of the pointer's point.
    engine::Image& finger = kit::Icon::At("Finger", pointerRoot, {0.5f, 0.5f}, {120, 120},
                                          hub._sprites->Get("ui/TutorialPointer"), {50, -50});
    finger.SetRaycastTarget(false);
    pointer.SetParts(&pointerRoot, &mask, canvasScaler);
    pointerRoot.SetActive(false);

    const kit::Button quit = kit::Button::Create("QuitTutorialButton", root, {0, 1}, {220, 64},
                                                 kit::Palette::HudCapsule, [&hub] { hub.OnQuitTutorialClicked(); },
                                                 {.key = "quit_tutorial", .anchoredPosition = {130, -150}});
    quit.Object->SetActive(false);
    hub.SetParts(&pointer, &dialog, nullptr, quit.Object);
    return hub;
}

}  // namespace kor
