/*
 * Runs the advisor and the bubble as a small state machine driven by tweeners. Show stores the
 * text and options and starts the advisor's walk in; when that ends, ShowDialog moves the waiting
 * text into the bubble and opens it. In the animated paths a showing flag changes when its
 * animation finishes, not when it starts, so the flag and the playback direction together tell
 * entering from leaving. A text or side that has to wait is kept in _dialogText or
 * _newPositionType until the animation before it has ended. Initialize belongs before the first
 * Show, as it subscribes to the overlay's tweener and sets the hidden starting state.
 */
#include "quests/tutorial/views/TutorialDialog.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "localization/LocalizedText.h"
#include "presentation/screens/ScreenView.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {
using Finished = tweening::Tweener::FinishedPlayingEventHandler;

// A missing or resting tweener gives false here and in the two checks below, so callers may ask
// for the direction without testing the pointer first.
bool PlayingForwards(const tweening::Tweener* t) { return t != nullptr && t->IsPlaying() && !t->IsPlaybackReversed(); }
bool PlayingBackwards(const tweening::Tweener* t) { return t != nullptr && t->IsPlaying() && t->IsPlaybackReversed(); }
bool Playing(const tweening::Tweener* t) { return t != nullptr && t->IsPlaying(); }
// The argument picks the pose left behind: true is the end of the forward animation (fully in),
// false in ResetToStart is its beginning (fully out).
void JumpToEnd(tweening::Tweener* t) {
    if (t != nullptr) t->StopAndReset(true);
}
void ResetToStart(tweening::Tweener* t) {
    if (t != nullptr) t->StopAndReset(false);
}
}  // namespace

void TutorialDialog::SetOverlay(engine::Image* overlayImage, tweening::Tweener* overlayTweener) {
    _overlayImage = overlayImage;
    _overlayTweener = overlayTweener;
}

std::optional<TutorialDialog::AdvisorPositionType> TutorialDialog::CurrentSide() const {
    if (_currentAdvisorPosition == nullptr) return std::nullopt;
    return _currentAdvisorPosition->PositionType;
}

// Reads the label and not _dialogText, so while a new text waits for the bubble to close, this
// still returns the old one.
ILocalizedStringPtr TutorialDialog::ShownText() const {
    if (_currentAdvisorPosition == nullptr || !_currentAdvisorPosition->DialogBodyText) return nullptr;
    return _currentAdvisorPosition->DialogBodyText.Get()->LocalizedString();
}

engine::GameObject* TutorialDialog::ContinueTarget() const {
    if (_currentAdvisorPosition == nullptr || !_isAdvisorShowing || !_isDialogShowing) return nullptr;
    // Not while the advisor or the bubble is still moving (coming in, or going for the next text).
    const tweening::Tweener* advisor = _currentAdvisorPosition->AdvisorTweener.Get();
    const tweening::Tweener* bubble = _currentAdvisorPosition->DialogTweener.Get();
    if ((advisor != nullptr && advisor->IsPlaying()) || (bubble != nullptr && bubble->IsPlaying())) return nullptr;
    engine::GameObject* button = _currentAdvisorPosition->ContinueButton.Get();
    return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
}

void TutorialDialog::Initialize() {
    // The flag keeps a second Initialize from subscribing twice.
    if (auto* overlay = _overlayTweener.Get(); overlay != nullptr && !_overlaySubscribed) {
        overlay->FinishedPlaying += Finished::Bind(this, &TutorialDialog::OnOverlayTweenerFinished);
        _overlaySubscribed = true;
    }
    HideTutorialDialog(false);
}

void TutorialDialog::Show(ILocalizedStringPtr bodyText, AdvisorPositionType advisorPosition, bool useOverlay,
                          bool useContinueButton, ContinueCallback continueCallback) {
    // All options are stored before ShowTutorialDialog runs, because the steps it starts read
    // them, some at once and some only when a tweener finishes.
    _dialogText = std::move(bodyText);
    _useOverlay = useOverlay;
    _useContinueButton = useContinueButton;
    _continueCallback = std::move(continueCallback);
    ShowTutorialDialog(advisorPosition);
    // Several Show calls may follow one another without a Hide. The flag pushes the screen name
    // for the first one only, so that the single pop in Hide matches it.
    if (!_screenPushed) {
        ScreenView::PushScreenView(std::string(ScreenView::ScreenTutorialDialog));
        _screenPushed = true;
    }
}

void TutorialDialog::Hide() {
    HideTutorialDialog(true);
    if (_screenPushed) {
        ScreenView::PopScreenView(ScreenView::ScreenTutorialDialog);
        _screenPushed = false;
    }
}

TutorialDialog::AdvisorPosition* TutorialDialog::Find(AdvisorPositionType side) {
    for (auto& position : _advisorPositions) {
        if (position.PositionType == side) return &position;
    }
    return nullptr;
}

// Three cases. With no advisor in place he walks in. With him on the wanted side only the bubble
// is renewed. With him on the other side the new side is remembered, he walks out, and
// OnAdvisorTweenerFinished brings him in again over there.
void TutorialDialog::ShowTutorialDialog(AdvisorPositionType side) {
    GetGameObject().SetActive(true);
    if (!_isAdvisorShowing) {
        ShowAdvisor(side);
    } else if (_currentAdvisorPosition == nullptr || _currentAdvisorPosition->PositionType == side) {
        // The advisor already stands here, so this does not replay his walk; it applies the new
        // continue button and overlay options, and puts him back in place if he was just leaving.
        ShowAdvisor(side);
        if (_isDialogShowing) {
            HideDialog();  // closed, the pending text opens it again
        } else {
            // The bubble is closed or still opening; in the second case the text is swapped
            // without restarting the animation.
            ShowDialog();
        }
    } else {
        _newPositionType = side;
        HideAdvisor();
    }
}

void TutorialDialog::Subscribe(AdvisorPosition& position) {
    if (auto* t = position.AdvisorTweener.Get()) t->FinishedPlaying += Finished::Bind(this, &TutorialDialog::OnAdvisorTweenerFinished);
    if (auto* t = position.DialogTweener.Get()) t->FinishedPlaying += Finished::Bind(this, &TutorialDialog::OnDialogTweenerFinished);
}

// The handlers must be bound to the same object and methods as in Subscribe, or the removal finds
// nothing to remove.
void TutorialDialog::Unsubscribe(AdvisorPosition& position) {
    if (auto* t = position.AdvisorTweener.Get()) t->FinishedPlaying -= Finished::Bind(this, &TutorialDialog::OnAdvisorTweenerFinished);
    if (auto* t = position.DialogTweener.Get()) t->FinishedPlaying -= Finished::Bind(this, &TutorialDialog::OnDialogTweenerFinished);
}

void TutorialDialog::SetAdvisorPosition(AdvisorPositionType side) {
    for (auto& position : _advisorPositions) {
        const bool chosen = position.PositionType == side;
        if (auto* image = position.AdvisorImage.Get()) image->SetActive(chosen);
        if (!chosen) continue;
        // Subscribing only on a change of side keeps repeated texts on one side from adding the
        // handlers again, and dropping the old side first means only the current side's tweeners
        // drive the state.
        if (_currentAdvisorPosition != &position) {
            if (_currentAdvisorPosition != nullptr) Unsubscribe(*_currentAdvisorPosition);
            Subscribe(position);
            // This points into _advisorPositions, so that vector must not be replaced while a side
            // is current.
            _currentAdvisorPosition = &position;
        }
        if (auto* button = position.ContinueButton.Get()) button->SetActive(_useContinueButton);
    }
}

void TutorialDialog::ShowAdvisor(AdvisorPositionType side) {
    SetAdvisorPosition(side);
    SetBubbleTakesTouches(true);
    if (_currentAdvisorPosition != nullptr) {
        tweening::Tweener* advisor = _currentAdvisorPosition->AdvisorTweener.Get();
        // An advisor caught walking out still has _isAdvisorShowing set, as the flag falls only at
        // the end of the walk. He is put back in place and the check below does not play his
        // entrance again.
        if (PlayingBackwards(advisor)) JumpToEnd(advisor);
        if (advisor != nullptr && !advisor->IsPlaying() && !_isAdvisorShowing) {
            advisor->Reset(false);
            advisor->Play();
        } else if (advisor == nullptr && !_isAdvisorShowing) {
            // Without a tweener no finished event will come, so the step that normally follows the
            // walk is taken here.
            _isAdvisorShowing = true;
            ShowDialog();
        }
    }
    ShowOverlay();
}

void TutorialDialog::HideAdvisor() {
    if (_currentAdvisorPosition != nullptr) {
        tweening::Tweener* advisor = _currentAdvisorPosition->AdvisorTweener.Get();
        if (PlayingForwards(advisor)) {
            // Still coming in: gone at once.
            HideTutorialDialog(false);
        } else if (advisor != nullptr && !advisor->IsPlaying() && _isAdvisorShowing) {
            // Played back from the fully shown pose; _isAdvisorShowing stays true until the
            // finished handler clears it.
            advisor->Reset(true);
            advisor->PlayReverse();
        }
    }
    HideDialog();
    // HideDialog turns touches off only where it starts the closing animation; this covers the
    // cases where the bubble was reset, was already closing or has no tweener.
    SetBubbleTakesTouches(false);
    HideOverlay();
}

void TutorialDialog::ShowDialog() {
    // With no text waiting the bubble stays as it is. This lets the finished handler call here
    // after every close without reopening an old text.
    if (_currentAdvisorPosition == nullptr || _dialogText == nullptr) return;
    if (auto* text = _currentAdvisorPosition->DialogBodyText.Get()) text->SetLocalizedString(_dialogText);
    _dialogText = nullptr;
    tweening::Tweener* bubble = _currentAdvisorPosition->DialogTweener.Get();
    if (PlayingBackwards(bubble)) JumpToEnd(bubble);
    // A bubble that is already opening or open keeps its animation and has only its text changed.
    if (bubble != nullptr && !bubble->IsPlaying() && !_isDialogShowing) {
        bubble->Reset(false);
        bubble->Play();
    }
    SetBubbleTakesTouches(true);
}

void TutorialDialog::HideDialog() {
    if (_currentAdvisorPosition == nullptr) return;
    tweening::Tweener* bubble = _currentAdvisorPosition->DialogTweener.Get();
    // A bubble still opening is reset without playing out. One already closing matches neither
    // branch and runs on to its finished event.
    if (PlayingForwards(bubble)) {
        ResetToStart(bubble);
    } else if (bubble != nullptr && !bubble->IsPlaying() && _isDialogShowing) {
        bubble->Reset(true);
        bubble->PlayReverse();
        SetBubbleTakesTouches(false);
    }
}

void TutorialDialog::SetBubbleTakesTouches(bool takes) {
    if (_currentAdvisorPosition == nullptr) return;
    if (auto* group = _currentAdvisorPosition->DialogGroup.Get()) group->SetBlocksRaycasts(takes);
}

void TutorialDialog::ShowOverlay() {
    if (!_useOverlay) {
        // A text without an overlay also removes the one left by the text before it.
        HideOverlay();
        return;
    }
    // Touches are caught from the start of the fade in, and HideOverlay releases them at the start
    // of the fade out, so the game is not blocked by a fading overlay.
    if (auto* image = _overlayImage.Get()) image->SetRaycastTarget(true);
    tweening::Tweener* overlay = _overlayTweener.Get();
    if (PlayingBackwards(overlay)) JumpToEnd(overlay);
    if (overlay != nullptr && !overlay->IsPlaying() && !_isOverlayShowing) {
        overlay->Reset(false);
        overlay->Play();
    }
}

void TutorialDialog::HideOverlay() {
    if (auto* image = _overlayImage.Get()) image->SetRaycastTarget(false);
    tweening::Tweener* overlay = _overlayTweener.Get();
    if (PlayingForwards(overlay)) {
        ResetToStart(overlay);
    } else if (overlay != nullptr && !overlay->IsPlaying() && _isOverlayShowing) {
        overlay->Reset(true);
        overlay->PlayReverse();
    }
}

void TutorialDialog::HideTutorialDialog(bool animated) {
    // Dropped in both modes, so a tap during the walk out cannot run the callback of a closed
    // text.
    _continueCallback = nullptr;
    if (animated) {
        // The rest of the clean-up follows when the walk out ends and OnAdvisorTweenerFinished
        // calls this again with false.
        HideAdvisor();
        return;
    }
    ResetToStart(_overlayTweener.Get());
    if (auto* image = _overlayImage.Get()) image->SetRaycastTarget(false);
    _isOverlayShowing = false;
    _newPositionType.reset();
    _dialogText = nullptr;
    if (_currentAdvisorPosition != nullptr) {
        // Unsubscribed before the resets, so that nothing they raise can reach the handlers and
        // start another step.
        Unsubscribe(*_currentAdvisorPosition);
        ResetToStart(_currentAdvisorPosition->AdvisorTweener.Get());
        ResetToStart(_currentAdvisorPosition->DialogTweener.Get());
        _currentAdvisorPosition = nullptr;
    }
    _isAdvisorShowing = false;
    _isDialogShowing = false;
    GetGameObject().SetActive(false);
}

void TutorialDialog::OnAdvisorTweenerFinished(tweening::Tweener& tweener) {
    if (!tweener.IsPlaybackReversed()) {
        _isAdvisorShowing = true;
        ShowDialog();
        return;
    }
    // Cleared before ShowAdvisor, which plays the entrance only while this flag is false.
    _isAdvisorShowing = false;
    if (_newPositionType) {
        const AdvisorPositionType side = *_newPositionType;
        _newPositionType.reset();
        ShowAdvisor(side);
    } else {
        HideTutorialDialog(false);
    }
}

void TutorialDialog::OnDialogTweenerFinished(tweening::Tweener& tweener) {
    // Set first, because ShowDialog opens the bubble only when this flag is false.
    _isDialogShowing = !tweener.IsPlaybackReversed();
    // A closed bubble reopens with the waiting text only if the advisor stays. When he leaves too,
    // his walk of 0.35 s outlasts the bubble's 0.2 s, so he is still playing here and the text
    // waits for the other side.
    if (tweener.IsPlaybackReversed() && _currentAdvisorPosition != nullptr &&
        !Playing(_currentAdvisorPosition->AdvisorTweener.Get())) {
        ShowDialog();
    }
}

void TutorialDialog::OnOverlayTweenerFinished(tweening::Tweener& tweener) {
    _isOverlayShowing = !tweener.IsPlaybackReversed();
}

void TutorialDialog::OnContinueClicked() {
    if (_currentAdvisorPosition != nullptr) {
        // Playing alone would also match the walk out; the flag still being false marks an
        // entrance. A tap 0.1 s into the 0.35 s walk therefore completes it, and the next tap
        // continues.
        const bool advisorComing = Playing(_currentAdvisorPosition->AdvisorTweener.Get()) && !_isAdvisorShowing;
        const bool bubbleComing = Playing(_currentAdvisorPosition->DialogTweener.Get()) && !_isDialogShowing;
        if (advisorComing || bubbleComing) {
            ShowNow();
            return;
        }
    }
    // Taken out before Hide, which clears the member. It runs after Hide so that it may call Show
    // for the next text: the advisor, just starting to leave, is then put back and the bubble
    // reopens with that text.
    ContinueCallback callback = std::move(_continueCallback);
    _continueCallback = nullptr;
    Hide();
    if (callback) callback();
}

void TutorialDialog::ShowNow() {
    if (_currentAdvisorPosition == nullptr) return;
    JumpToEnd(_currentAdvisorPosition->AdvisorTweener.Get());
    JumpToEnd(_currentAdvisorPosition->DialogTweener.Get());
    // Set by hand, so the state is right without waiting for the finished events.
    _isAdvisorShowing = true;
    _isDialogShowing = true;
    SetBubbleTakesTouches(true);
    // A tap during the advisor's walk comes before ShowDialog has run, so the text is still
    // waiting and has to be put into the bubble here.
    if (_dialogText != nullptr) {
        if (auto* text = _currentAdvisorPosition->DialogBodyText.Get()) text->SetLocalizedString(_dialogText);
        _dialogText = nullptr;
    }
    if (_useOverlay) {
        JumpToEnd(_overlayTweener.Get());
        _isOverlayShowing = true;
    }
}

void TutorialDialog::OnDestroy() {
    if (_currentAdvisorPosition != nullptr) Unsubscribe(*_currentAdvisorPosition);
    if (auto* overlay = _overlayTweener.Get(); overlay != nullptr && _overlaySubscribed) {
        overlay->FinishedPlaying -= Finished::Bind(this, &TutorialDialog::OnOverlayTweenerFinished);
    }
    // A dialog destroyed while shown still takes its screen name off again.
    if (_screenPushed) ScreenView::PopScreenView(ScreenView::ScreenTutorialDialog);
    _screenPushed = false;
}

}  // namespace kor
