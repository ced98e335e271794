// The advisor with a speech bubble that every tutorial view shows its text through: the advisor is
// animated in on the left or right, then the bubble opens with the text; an optional full-screen
// overlay catches every touch and an optional continue button moves on. A new text on the same side
// closes and reopens the bubble; on the other side the advisor walks out and in again first.
//
// Each side's advisor and bubble animate on a tweener of their own; the dialog follows them through
// their FinishedPlaying events, so every state change happens on a frame of the interface clock.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "localization/ILocalizedString.h"

namespace engine {
class CanvasGroup;
class Image;
}

namespace kor {

class LocalizedText;

namespace tweening {
class Tweener;
}

class TutorialDialog : public engine::Component {
public:
    enum class AdvisorPositionType { Left = 0, Right = 1 };

    // One side of the screen, set up with the scene.
    struct AdvisorPosition {
        AdvisorPositionType PositionType = AdvisorPositionType::Left;
        engine::Handle<engine::GameObject> AdvisorImage;
        engine::Handle<tweening::Tweener> AdvisorTweener;
        engine::Handle<LocalizedText> DialogBodyText;
        engine::Handle<tweening::Tweener> DialogTweener;
        engine::Handle<engine::GameObject> ContinueButton;
        // Over the bubble and its button (optional): it lets touches through while the dialog is on
        // its way out, so a bubble fading or walking away never swallows a tap meant for what it
        // leaves uncovered.
        engine::Handle<engine::CanvasGroup> DialogGroup;
    };

    using ContinueCallback = std::function<void()>;

    void SetAdvisorPositions(std::vector<AdvisorPosition> positions) { _advisorPositions = std::move(positions); }
    void SetOverlay(engine::Image* overlayImage, tweening::Tweener* overlayTweener);

    void Initialize();
    // The only way the views show text.
    void Show(ILocalizedStringPtr bodyText, AdvisorPositionType advisorPosition, bool useOverlay,
              bool useContinueButton, ContinueCallback continueCallback);
    void Hide();
    // Bound to every continue button: the first tap during an entrance only completes it.
    void OnContinueClicked();
    void ShowNow();

    bool IsAdvisorShowing() const { return _isAdvisorShowing; }
    bool IsDialogShowing() const { return _isDialogShowing; }
    bool IsOverlayShowing() const { return _isOverlayShowing; }
    // The side the advisor stands on now, or none.
    std::optional<AdvisorPositionType> CurrentSide() const;
    // The text in the bubble of the current side, or none.
    ILocalizedStringPtr ShownText() const;
    // The continue button the player is to press now: the current side's, while its text is fully in
    // and the button is shown; otherwise none.
    engine::GameObject* ContinueTarget() const;

protected:
    void OnDestroy() override;

private:
    AdvisorPosition* Find(AdvisorPositionType side);
    void ShowTutorialDialog(AdvisorPositionType side);
    void SetAdvisorPosition(AdvisorPositionType side);
    void ShowAdvisor(AdvisorPositionType side);
    void HideAdvisor();
    void ShowDialog();
    void HideDialog();
    // Whether the current side's bubble catches touches.
    void SetBubbleTakesTouches(bool takes);
    void ShowOverlay();
    void HideOverlay();
    void HideTutorialDialog(bool animated);
    void Subscribe(AdvisorPosition& position);
    void Unsubscribe(AdvisorPosition& position);

    void OnAdvisorTweenerFinished(tweening::Tweener& tweener);
    void OnDialogTweenerFinished(tweening::Tweener& tweener);
    void OnOverlayTweenerFinished(tweening::Tweener& tweener);

    std::vector<AdvisorPosition> _advisorPositions;
    engine::Handle<engine::Image> _overlayImage;
    engine::Handle<tweening::Tweener> _overlayTweener;

    AdvisorPosition* _currentAdvisorPosition = nullptr;  // one of _advisorPositions
    std::optional<AdvisorPositionType> _newPositionType;
    ILocalizedStringPtr _dialogText;  // the text not yet put into the bubble
    ContinueCallback _continueCallback;
    bool _useOverlay = false;
    bool _useContinueButton = false;
    bool _isAdvisorShowing = false;
    bool _isDialogShowing = false;
    bool _isOverlayShowing = false;
    bool _screenPushed = false;
    bool _overlaySubscribed = false;
};

}  // namespace kor
