/*
 * Turns taps and animation callbacks into a sequence of rewards. A tap on the closed chest only
 * triggers the animator; OnChestOpened then gives out the first item, and later accepted taps give
 * out the rest through RewardItem. Ordinary items fly out at once, while a landmark switches taps
 * off and is announced from OnChestLandmarkOpened. _rewardIndex is the next item to give, so
 * callbacks that run after RewardItem look one back. Leave ends the scene, and
 * TreasureChestLeftEvent reports it.
 */
#include "events/chests/TreasureChestView.h"

#include <utility>

#include "economy/properties/LandmarkBuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Collider2D.h"
#include "events/chests/TreasureChestAnimator.h"
#include "events/chests/TreasureChestFlyingReward.h"
#include "presentation/audio/AnimationSfxTrigger.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {
void PlayClip(Clip clip) {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip);
}
}  // namespace

TreasureChestView::TreasureChestView() { SetReceivesFrameCalls(false); }

bool TreasureChestView::IsLandmark(const RewardItemData& item) {
    return item.Building != nullptr && dynamic_cast<const LandmarkBuildingProperties*>(item.Building) != nullptr;
}

// After this, _parts is read only for its callables; the components are reached through the
// handles.
void TreasureChestView::SetParts(Parts parts) {
    _parts = std::move(parts);
    _animator = engine::Handle<TreasureChestAnimator>(_parts.Animator);
    _collider = engine::Handle<engine::Collider2D>(_parts.Collider);
    _leaveTweener = engine::Handle<tweening::Tweener>(_parts.LeaveTweener);
    _soundTrigger = engine::Handle<AnimationSfxTrigger>(_parts.SoundTrigger);
}

void TreasureChestView::Initialize(TreasureChestType type, std::vector<RewardItemData> items,
                                   tweening::Tweener* cameraTweener) {
    _type = type;
    _cameraTweener = engine::Handle<tweening::Tweener>(cameraTweener);
    // Rewinds the camera move that a landmark's closing may have played for an earlier content.
    if (tweening::Tweener* camera = _cameraTweener.Get()) camera->StopAndReset(false);
    SetInputActive(true);
    if (AnimationSfxTrigger* sounds = _soundTrigger.Get()) sounds->SetActive(true);
    _items = std::move(items);
    _rewardIndex = 0;
    _chestOpened = false;
    // Far in the past, so the first tap passes the cooldown even when the clock is near zero.
    _tapTimeStamp = -1e9;
    if (TreasureChestAnimator* animator = _animator.Get()) animator->ResetAnimation();
    // The flag keeps a repeated Initialize without Deinitialize from subscribing twice, which
    // would report the leaving twice.
    if (tweening::Tweener* leave = _leaveTweener.Get(); leave != nullptr && !_listening) {
        leave->FinishedPlaying += _leaveHandler;
        _listening = true;
    }
}

void TreasureChestView::Deinitialize() {
    _chestOpened = false;
    _rewardIndex = 0;
    if (tweening::Tweener* leave = _leaveTweener.Get()) {
        if (_listening) leave->FinishedPlaying -= _leaveHandler;
        leave->StopAndReset(false);
    }
    _listening = false;
}

void TreasureChestView::SetInputActive(bool active) {
    _colliderShouldBeActive = active;
    // Two switches must both be on: the chest's own wish and the popup's focus. The wish is
    // remembered, so a chest that a landmark has blocked stays blocked when focus returns, while
    // an ordinary one takes taps again.
    if (engine::Collider2D* collider = _collider.Get()) collider->SetEnabled(active && _inputEnabled);
}

void TreasureChestView::SetActive(bool active) {
    _inputEnabled = active;
    if (AnimationSfxTrigger* sounds = _soundTrigger.Get()) sounds->SetActive(active);
    SetInputActive(_colliderShouldBeActive);
}

bool TreasureChestView::InputEnabled() const {
    const engine::Collider2D* collider = _collider.Get();
    return collider != nullptr ? collider->Enabled() : (_colliderShouldBeActive && _inputEnabled);
}

void TreasureChestView::OnPointerClick(engine::PointerEventData& eventData) {
    // Taps are only taken while the collider is on; a click delivered by hand checks the same.
    if (!InputEnabled()) return;
    if (_parts.TapParticles) _parts.TapParticles(GetGameObject(), eventData.PointerCurrentRaycast.WorldPosition);
    const double now = engine::Time::UnscaledTime();
    // With taps at 10.0, 10.3 and 10.6 on the open chest, the second is refused and leaves the
    // stamp at 10.0, so the third is accepted: 0.6 is over 0.5.
    const bool afterCooldown = now - _tapTimeStamp > TapCooldown;
    // True once every item is out: with three items, when the index has reached 3.
    const bool finalTap = _rewardIndex >= _items.size();
    TreasureChestTappedEvent.Invoke(afterCooldown, finalTap);
    // The cooldown holds back only the open chest; quick taps on a closed one still trigger the
    // animator. The event above has already reported the tap either way.
    if (!afterCooldown && _chestOpened) return;
    _tapTimeStamp = now;
    if (_rewardIndex < _items.size()) {
        if (_chestOpened) RewardItem();
        if (TreasureChestAnimator* animator = _animator.Get()) animator->SetTrigger(TreasureChestAnimator::TappedTrigger);
    }
}

void TreasureChestView::RewardItem() {
    if (_rewardIndex >= _items.size()) return;
    const RewardItemData& item = _items[_rewardIndex];
    const bool landmark = IsLandmark(item);
    TreasureChestAnimator* animator = _animator.Get();
    if (animator != nullptr) animator->SetBool(TreasureChestAnimator::HasLandmarkBool, landmark);
    if (landmark) {
        SetInputActive(false);
    } else {
        StartFlyingItem(item);
    }
    // Checked before the index advances: with three items, the close trigger is set while giving
    // out index 2.
    if (_rewardIndex + 1 == _items.size() && animator != nullptr) animator->SetTrigger(TreasureChestAnimator::CloseTrigger);
    ++_rewardIndex;
}

void TreasureChestView::StartFlyingItem(const RewardItemData& item) {
    const engine::Vector3 position = GetTransform().Position();
    // A chest at height 1 starts the particles at height 3.
    if (item.Particles && _parts.ItemParticles)
        _parts.ItemParticles(GetGameObject(), *item.Particles, {position.x, position.y + ParticleHeight, position.z});
    if (item.ParticleClip) PlayClip(*item.ParticleClip);
    if (_parts.FlyingReward) _parts.FlyingReward(GetGameObject()).Initialize(item);
    // Listeners run before RewardItem advances the index, so RewardIndex() still names the item
    // that is flying.
    TreasureChestRewardFlyStartEvent.Invoke(item);
    PlayClip(Clip::TreasureChestOpenTap);
}

void TreasureChestView::OnChestOpened() {
    _chestOpened = true;
    // The tap that opened the chest gave nothing, so the first item comes out here. With no items
    // this does nothing, and the opened event still fires.
    RewardItem();
    TreasureChestOpenedEvent.Invoke();
}

void TreasureChestView::OnChestLandmarkOpened() {
    if (AnimationSfxTrigger* sounds = _soundTrigger.Get()) sounds->SetActive(false);
    if (TreasureChestAnimator* animator = _animator.Get()) animator->SetBool(TreasureChestAnimator::HasLandmarkBool, false);
    // RewardItem has already advanced the index. A landmark given at index 2 of three items leaves
    // it at 3, which is still valid here because the lookup goes one back.
    if (_rewardIndex == 0 || _rewardIndex > _items.size()) return;
    const RewardItemData& item = _items[_rewardIndex - 1];
    if (item.Building != nullptr) TreasureChestLandmarkOpenedEvent.Invoke(*item.Building);
}

void TreasureChestView::OnChestClosed(int landmark) {
    if (landmark > 0) {
        if (tweening::Tweener* camera = _cameraTweener.Get()) {
            camera->StopAndReset(false);
            camera->Play();
        }
        SetInputActive(false);
    }
    TreasureChestClosedEvent.Invoke(landmark > 0);
}

void TreasureChestView::Leave() {
    SetInputActive(false);
    // Without a tween nothing would ever finish, so the leaving is reported at once to keep the
    // event coming.
    if (tweening::Tweener* leave = _leaveTweener.Get()) {
        leave->StopAndReset(false);
        leave->Play();
    } else {
        TreasureChestLeftEvent.Invoke();
    }
    PlayClip(Clip::Woosh);
}

void TreasureChestView::OnLeaveFinished(tweening::Tweener& tweener) {
    // Only a forward run counts as leaving; the end of a reversed one is ignored.
    if (tweener.IsPlaybackReversed()) return;
    TreasureChestLeftEvent.Invoke();
}

}  // namespace kor
