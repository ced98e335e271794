/*
 * Hiding has two stages: the showing flag drops at once, while deactivation waits in
 * OnHideFinished until the reversed animation ends. Both hide methods first call TryStopTweener,
 * so a show or removal still pending can't finish over them.
 */
#include "buildings/icons/GridTileIcon.h"

#include "engine/core/GameObject.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {
using Finished = Callback<void(tweening::Tweener&)>;
}

void GridTileIcon::Show() {
    if (_isShowing) return;
    GetGameObject().SetActive(true);
    _isShowing = true;
    Overlay::Show();
}

void GridTileIcon::Hide() {
    if (!_isShowing) return;
    _isShowing = false;
    TryStopTweener();
    tweening::Tweener* tweener = GetTweener();
    // With no tweener, or under an inactive parent, there is no animation to wait for, so the icon
    // is deactivated immediately.
    if (tweener == nullptr || !GetGameObject().ActiveInHierarchy()) {
        OnIconHidden();
        return;
    }
    tweener->FinishedPlaying += Finished::Bind(this, &GridTileIcon::OnHideFinished);
    tweener->PlayReverse();
}

void GridTileIcon::HideInstant() {
    if (!_isShowing) return;
    _isShowing = false;
    TryStopTweener();
    OnIconHidden();
}

void GridTileIcon::OnIconHidden() { GetGameObject().SetActive(false); }

void GridTileIcon::TryStopTweener() {
    if (tweening::Tweener* tweener = GetTweener())
        tweener->FinishedPlaying -= Finished::Bind(this, &GridTileIcon::OnHideFinished);
    Overlay::TryStopTweener();
}

void GridTileIcon::OnHideFinished(tweening::Tweener& tweener) {
    tweener.FinishedPlaying -= Finished::Bind(this, &GridTileIcon::OnHideFinished);
    OnIconHidden();
}

}  // namespace kor
