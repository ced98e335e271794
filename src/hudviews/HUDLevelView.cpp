/*
 * Steps the level badge through gained levels one at a time, holding the level on show, the level
 * the running tween leads to, and whether a popup is awaited. UpdateTweening starts a bar tween,
 * OnTweenFinished either settles or raises the level and starts the celebration, and the
 * celebration's end asks for the popup. OnPopupClosed empties the bar and calls UpdateTweening
 * again, which closes the loop until the badge has caught up with the game state. SetParts has to
 * come before Initialize, which reads the tweeners to subscribe and to set the bump.
 */
#include "hudviews/HUDLevelView.h"

#include <memory>

#include "economy/state/GameState.h"
#include "engine/core/GameObject.h"
#include "events/LevelUpPopupRequest.h"
#include "localization/Localization.h"

namespace kor {

namespace {
using LevelUpHandler = tweening::Tweener::FinishedPlayingEventHandler;
}

void HUDLevelView::Initialize(GameState& gameState, PopupManager& popupManager) {
    _gameState = &gameState;
    _popupManager = &popupManager;
    HUDCurrencyTweenHelper::Initialize();
    // Both levels start equal, so the finished step of the first tween takes the plain branch: a
    // player who returns at level 7 sees 7 without a celebration or a popup.
    _shouldShowLevel = _currentlyShowingLevel = _gameState->Level();
    _currentProgress = _gameState->LevelProgress();
    // Subscribed before the tween at the end of this method, whose finished step has to reach
    // OnTweenFinished for the level number to appear.
    FinishedTweeningEvent.Add(FinishedTweeningEventHandler::Bind(this, &HUDLevelView::OnTweenFinished));
    _popupManager->PopupClosedEvent.Add(PopupManager::PopupClosedEventHandler::Bind(this, &HUDLevelView::OnPopupClosed));
    if (tweening::Tweener* levelUp = _levelUpTweener.Get())
        levelUp->FinishedPlaying.Add(LevelUpHandler::Bind(this, &HUDLevelView::OnLevelUpTweenerFinished));
    SetActiveTweener(_iconTweener.Get());
    // A tween of no time shows the progress now and runs the finished step, which shows the level.
    TweenTo(Decimal::FromDouble(_currentProgress), Decimal::FromDouble(_currentProgress), 0);
}

void HUDLevelView::UpdateValue(const Decimal& value) {
    _currentProgress = static_cast<float>(value.ToDouble());
    if (engine::Image* bar = _levelProgressBar.Get()) bar->SetFillAmount(_currentProgress);
    // The tip's number is read once, when it opens, so a moving bar folds the tip away instead of
    // leaving an outdated amount on show.
    if (LocalizedText* tip = _tipText.Get()) TipObject(*tip, _tipBox).SetActive(false);
}

void HUDLevelView::FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) {
    HUDCurrencyTweenHelper::FlyingCurrencyFinishedPlaying(earnedCurrency, animateHudElement);
    if (_gameState == nullptr) return;
    // A level gained without a flight still goes through the bar and the level-up popup; only the
    // progress within the shown level jumps at once.
    if (animateHudElement || _currentlyShowingLevel < _gameState->Level()) {
        UpdateTweening();
    } else if (!Running() && !_waitingForPopup) {
        // A running tween or an awaited popup keeps the bar to itself. After the popup,
        // UpdateTweening reads the progress afresh, so what was earned meanwhile still shows.
        UpdateValue(Decimal::FromDouble(_gameState->LevelProgress()));
    }
}

void HUDLevelView::UpdateTweening() {
    // One pass at a time: a call during a tween or a wait is dropped, not queued. Levels gained
    // meanwhile are not lost, because OnPopupClosed comes back here and compares with the game
    // state again.
    if (_gameState == nullptr || Running() || _waitingForPopup) return;
    if (_currentlyShowingLevel < _gameState->Level()) {
        // Goes up by one level per pass. With 3 shown and the game at 5, the bar fills for 4, then
        // after that popup for 5, and after the second popup it tweens to the progress within
        // level 5.
        _shouldShowLevel = _currentlyShowingLevel + 1;
        TweenTo(Decimal::FromDouble(_currentProgress), Decimal(1));
    } else {
        TweenTo(Decimal::FromDouble(_currentProgress), Decimal::FromDouble(_gameState->LevelProgress()));
    }
}

void HUDLevelView::OnTweenFinished() {
    // The two levels differ only after a tween that filled the bar for a new level; a tween within
    // the level leaves them equal and just refreshes the number.
    if (_currentlyShowingLevel < _shouldShowLevel) {
        _currentlyShowingLevel = _shouldShowLevel;
        ShowLevel();
        if (tweening::Tweener* levelUp = _levelUpTweener.Get()) {
            // Rewound first, so that the second of two level-ups in a row plays from its
            // beginning.
            levelUp->StopAndReset(false);
            levelUp->Play();
        } else {
            RequestLevelUpPopup();
        }
        // Nothing more is started here: the next pass waits for the popup to close.
        return;
    }
    ShowLevel();
}

void HUDLevelView::RequestLevelUpPopup() {
    if (_gameState == nullptr || _popupManager == nullptr) return;
    // Waiting is set first: a request that no view shows is closed within RequestPopup.
    _waitingForPopup = true;
    _popupManager->RequestPopup(
        std::make_shared<LevelUpPopupRequest>(_currentlyShowingLevel, _gameState->GetLevelReward(_currentlyShowingLevel)));
}

void HUDLevelView::OnPopupClosed(const PopupRequestPtr& request, bool) {
    const auto* levelUp = dynamic_cast<const LevelUpPopupRequest*>(request.get());
    // Closings of other popups pass through here too. The level must be the one on show and the
    // wait still on, so a repeated closing of the same popup cannot advance the badge twice.
    if (levelUp == nullptr || levelUp->Level() != _currentlyShowingLevel || !_waitingForPopup) return;
    _waitingForPopup = false;
    // The game state is set here: waiting begins only with one, and OnDestroy unsubscribes this
    // handler before clearing the pointer.
    _gameState->VisuallyLevelledUp(levelUp->Level());
    // Progress counts within one level, so the bar that stood at 1 begins the new level empty, and
    // the tween started below runs up from this 0.
    _currentProgress = 0;
    UpdateValue(Decimal::Zero);
    UpdateTweening();
}

void HUDLevelView::ShowLevel() {
    if (LocalizedText* label = _levelLabel.Get())
        label->SetLocalizedString(Localization::Integer(static_cast<std::int64_t>(_currentlyShowingLevel)));
}

void HUDLevelView::ShowTips() {
    if (_gameState == nullptr) return;
    // The function is tested before the call, since calling an empty std::function throws; without
    // one the translated tip is used.
    if (_languageCode && _languageCode() == RightToLeftLanguageCode) {
        // The publisher's Farsi: a text of its own, already in reading order.
        LocalizedText* bsw = _bsw.Get();
        if (bsw == nullptr) return;
        bsw->SetLocalizedString(Localization::Concat({Localization::Literal("امتیاز EXP مورد نیاز: "),
                                                      Localization::Integer(_gameState->NextXP())}));
        engine::GameObject& object = TipObject(*bsw, _bswBox);
        object.SetActive(!object.ActiveSelf());
        return;
    }
    LocalizedText* tip = _tipText.Get();
    if (tip == nullptr) return;
    engine::GameObject& object = TipObject(*tip, _tipBox);
    if (object.ActiveSelf()) {
        object.SetActive(false);
        return;
    }
    // Rebuilt at each opening, so the amount is the one needed now.
    tip->SetLocalizedString(Localization::Concat({Localization::Key("jingyan"), Localization::Literal("  "),
                                                  Localization::Integer(_gameState->NextXP())}));
    object.SetActive(true);
}

engine::GameObject& HUDLevelView::TipObject(LocalizedText& label, const engine::Handle<engine::GameObject>& box) {
    engine::GameObject* tooltip = box.Get();
    return tooltip != nullptr ? *tooltip : label.GetGameObject();
}

void HUDLevelView::OnDestroy() {
    // Binding the same object and method again is what identifies the handler to remove. The
    // pointers are cleared only afterwards, because the popup manager is still needed to
    // unsubscribe from it.
    FinishedTweeningEvent.Remove(FinishedTweeningEventHandler::Bind(this, &HUDLevelView::OnTweenFinished));
    if (_popupManager != nullptr)
        _popupManager->PopupClosedEvent.Remove(
            PopupManager::PopupClosedEventHandler::Bind(this, &HUDLevelView::OnPopupClosed));
    if (tweening::Tweener* levelUp = _levelUpTweener.Get())
        levelUp->FinishedPlaying.Remove(LevelUpHandler::Bind(this, &HUDLevelView::OnLevelUpTweenerFinished));
    _popupManager = nullptr;
    _gameState = nullptr;
    HUDCurrencyTweenHelper::OnDestroy();
}

}  // namespace kor
