/*
 * Sends a like or its withdrawal to the registrar and redraws the button from the registrar's
 * answers. A tap sets _waiting, which blocks further taps until one of the two callbacks clears
 * it; success also moves the counter beside the button.
 */
#include "hudviews/HUDLikeButton.h"

#include "hudviews/HUDLikesAmount.h"
#include "localization/Localization.h"
#include "online/friends/LikeRegistrar.h"

namespace kor {

void HUDLikeButton::Initialize(std::string userId, LikeRegistrar& likeRegistrar, HUDLikesAmount* likesAmount) {
    _userId = std::move(userId);
    _likeRegistrar = &likeRegistrar;
    _likesAmount = likesAmount;
    _waiting = false;
    UpdateVisualState();
}

bool HUDLikeButton::ShowsCheckmark() const {
    const engine::GameObject* checkmark = _checkmark.Get();
    return checkmark != nullptr && checkmark->ActiveSelf();
}

void HUDLikeButton::UpdateVisualState() {
    if (_likeRegistrar == nullptr) return;
    if (engine::GameObject* checkmark = _checkmark.Get()) checkmark->SetActive(_likeRegistrar->HasLikedUser(_userId));
    if (engine::Button* button = _button.Get()) button->SetInteractable(!_waiting && _likeRegistrar->AvailableLikes() > 0);
    if (LocalizedText* badge = _badgeText.Get())
        badge->SetLocalizedString(Localization::Integer(_likeRegistrar->AvailableLikes()));
}

void HUDLikeButton::OnButtonClicked() {
    if (_waiting || _likeRegistrar == nullptr || _likeRegistrar->AvailableLikes() <= 0) return;
    // Set before the request goes out, so that a callback arriving at once can clear it; set
    // afterwards, it would stay true.
    _waiting = true;
    UpdateVisualState();
    // The callbacks hold only a weak pointer, which expires with the button, so a late answer
    // returns before touching this.
    std::weak_ptr<bool> alive = _alive;
    // Fixed at the tap, so the counter moves the same way as the request even if HasLikedUser has
    // changed by the time of the answer.
    const bool liked = _likeRegistrar->HasLikedUser(_userId);
    auto succeeded = [this, alive, liked] {
        if (alive.expired()) return;
        _waiting = false;
        if (HUDLikesAmount* amount = _likesAmount.Get()) {
            if (liked)
                amount->RemoveLike();
            else
                amount->AddLike();
        }
        UpdateVisualState();
    };
    auto failed = [this, alive] {
        if (alive.expired()) return;
        _waiting = false;
        UpdateVisualState();
    };
    if (liked)
        _likeRegistrar->UserRemovedLike(_userId, succeeded, failed);
    else
        _likeRegistrar->UserAddedLike(_userId, succeeded, failed);
}

}  // namespace kor
