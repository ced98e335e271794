/*
 * Drives one quest row from its quest's state, and runs the collection as a coroutine. UpdateLook
 * redraws description, progress, button, banner and reward, but stands back while a collection
 * runs. CollectRoutine collects the reward at once, plays the banner animation, undoes its
 * temporary changes, reports the picture's position and redraws. The coroutine handle is the
 * shared lock: taps and redraws both check it. Deinitialize and OnDisable may cut the routine
 * short, so they restore the banner's material themselves.
 */
#include "quests/views/QuestItemBase.h"

#include "currency/FlyingCurrenciesData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/Clip.h"
#include "quests/views/QuestSpriteAssetCollection.h"

namespace kor {

void QuestItemBase::SetParts(const Parts& parts) {
    _description = parts.Description;
    _rewardLabel = parts.RewardLabel;
    _rewardIcon = parts.RewardIcon;
    _typeIcon = parts.TypeIcon;
    _collectButton = parts.CollectButton;
    _banner = parts.Banner;
    _bannerText = parts.BannerText;
    _animationSource = parts.AnimationSource;
    _textTweener = parts.TextTweener;
    _bannerTweener = parts.BannerTweener;
}

void QuestItemBase::Initialize(Quest& quest) {
    // Virtual, so a subclass's own clean-up for the previous quest runs too, while that quest is
    // still set.
    Deinitialize();
    _quest = &quest;
    // The reward of this row flies from the row.
    if (CurrencyAnimationSource* source = _animationSource.Get()) source->Initialize(this);
    if (engine::Image* icon = _typeIcon.Get()) icon->SetSprite(QuestSpriteAssetCollection::LargeOf(quest.SpriteType()));
    // Calls the subclass's UpdateProgress from within this base Initialize, so that override has
    // to work before the rest of a subclass's Initialize has run.
    UpdateLook();
}

// Runs before each Initialize and on destruction, so it must cope with a row that never had a
// quest. Stopping the coroutine skips its closing steps; the tweener reset and material restore
// below make up for them.
void QuestItemBase::Deinitialize() {
    if (_collecting.IsRunning()) StopCoroutine(_collecting);
    _collecting = engine::Coroutine();
    _quest = nullptr;
    if (CurrencyAnimationSource* source = _animationSource.Get()) source->Deinitialize();
    ResetCollectTweeners();
    RestoreBannerMaterial();
    SetBanner(nullptr);
}

void QuestItemBase::SwapBannerMaterial() {
    engine::Image* banner = _banner.Get();
    engine::Text* text = _bannerText.Get() != nullptr ? _bannerText.Get()->TextField() : nullptr;
    // A second swap would remember the over-masks material as the banner's own, and the original
    // would be lost.
    if (_bannerSwapped || (banner == nullptr && text == nullptr)) return;
    // The text's material is read only when there is no banner; the check above guarantees that
    // one of the two exists.
    _bannerMaterial = banner != nullptr ? banner->GetMaterial() : text->GetMaterial();
    const engine::Material* overMasks = MaterialAssetCollection::Find(MaterialType::UITransparent);
    if (banner != nullptr) banner->SetMaterial(overMasks);
    if (text != nullptr) text->SetMaterial(overMasks);
    _bannerSwapped = true;
}

void QuestItemBase::RestoreBannerMaterial() {
    if (!_bannerSwapped) return;
    _bannerSwapped = false;
    if (engine::Image* banner = _banner.Get()) banner->SetMaterial(_bannerMaterial);
    if (LocalizedText* localized = _bannerText.Get())
        if (engine::Text* text = localized->TextField()) text->SetMaterial(_bannerMaterial);
    _bannerMaterial = nullptr;
}

void QuestItemBase::ResetCollectTweeners() {
    for (tweening::Tweener* tweener : {_textTweener.Get(), _bannerTweener.Get()})
        if (tweener != nullptr) tweener->StopAndReset(false);
}

bool QuestItemBase::CanCollect() const {
    const engine::Button* button = _collectButton.Get();
    return button != nullptr && button->Interactable() && _quest != nullptr && _quest->State() == QuestState::Achieved;
}

void QuestItemBase::OnClaimRewardClicked() {
    // The running coroutine turns away a second tap during the animation, so one achieved quest
    // starts one collection.
    if (_quest == nullptr || _quest->State() != QuestState::Achieved || _collecting.IsRunning()) return;
    _collecting = StartCoroutine(CollectRoutine());
}

engine::Routine QuestItemBase::CollectRoutine() {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::QuestComplete);
    if (engine::Button* button = _collectButton.Get()) button->SetInteractable(false);
    Quest* quest = _quest;
    // Comes before the first wait, so a row closed mid-animation has already collected its reward.
    // What is lost then is the rest of the routine, including CollectAnimationFinishedEvent.
    quest->Collect(FlyingCurrenciesData(this, 1));
    PlayRewardParticles(quest->Reward().GetCurrency(0));
    // The banner and its text play while the reward flies off, swelling over the list's edges
    // rather than cut by them.
    SetBanner("button.done");
    SwapBannerMaterial();
    tweening::Tweener* text = _textTweener.Get();
    tweening::Tweener* banner = _bannerTweener.Get();
    if (text != nullptr) text->Play();
    if (banner != nullptr) banner->Play();
    if (text == nullptr && banner == nullptr) {
        const double start = engine::Time::UnscaledTime();
        // Unscaled time keeps the wait going when the game's time is slowed or stopped. Started at
        // 10.0, it ends at the first check from 10.6 on.
        co_yield engine::WaitUntil([start] { return engine::Time::UnscaledTime() - start >= CollectAnimationSeconds; });
    } else {
        // Handles, since a tweener may go with its row while this waits.
        engine::Handle<tweening::Tweener> textHandle(text), bannerHandle(banner);
        auto bannerPlays = [bannerHandle] { return bannerHandle.Get() != nullptr && bannerHandle.Get()->IsPlaying(); };
        auto textPlays = [textHandle] { return textHandle.Get() != nullptr && textHandle.Get()->IsPlaying(); };
        // Both tweeners started together, so waiting for one after the other lasts as long as the
        // longer: with 0.4 seconds for the banner and 0.7 for the text, 0.7 in all. A tweener that
        // is absent or gone counts as finished.
        co_yield engine::WaitWhile(bannerPlays);
        co_yield engine::WaitWhile(textPlays);
    }
    ResetCollectTweeners();
    RestoreBannerMaterial();
    // Cleared before the event and the redraw: UpdateLook returns early while a collection runs,
    // and a handler that deinitialises the row must not stop the routine that is calling it.
    _collecting = engine::Coroutine();
    engine::Vector3 from = GetTransform().Position();
    if (engine::Image* icon = _typeIcon.Get()) from = icon->GetTransform().Position();
    CollectAnimationFinishedEvent.Invoke(from, quest->SpriteType());
    // A handler of the event may have given the row another quest or none; then this redraw is not
    // for the routine to do.
    if (_quest == quest) UpdateLook();
}

// Purely decorative: without an icon, a valid currency or an effect for it, the burst is left out
// and the collection goes on.
void QuestItemBase::PlayRewardParticles(const Currency& reward) {
    engine::Image* icon = _rewardIcon.Get();
    if (icon == nullptr || !reward.IsValid() || !ParticlesAssetCollection::IsAvailable()) return;
    const ParticlesTemplate* effect = ParticlesAssetCollection::Instance()->GetCurrencyRewardParticles(reward);
    if (effect == nullptr) return;
    // Beside the icon rather than under it, so the burst plays out whatever the row does next.
    if (SpawnedParticles* spawned =
            ParticlesAssetCollection::Spawn(*effect, GetTransform().Parent(), icon->GetTransform().Position()))
        spawned->Play();
}

void QuestItemBase::OnDisable() {
    // A row that leaves the screen mid-animation shows its quest as it is when it comes back.
    if (_collecting.IsRunning()) StopCoroutine(_collecting);
    _collecting = engine::Coroutine();
    RestoreBannerMaterial();
}

void QuestItemBase::UpdateLook() {
    // A state change that arrives during the animation is not drawn over it; the routine calls
    // this again at its end.
    if (_quest == nullptr || _collecting.IsRunning()) return;
    if (LocalizedText* description = _description.Get()) description->SetLocalizedString(_quest->Description());
    UpdateProgress();
    engine::Button* button = _collectButton.Get();
    switch (_quest->State()) {
        case QuestState::InProgress:
            if (button != nullptr) button->SetInteractable(false);
            SetBanner(nullptr);
            break;
        case QuestState::Achieved:
            if (button != nullptr) button->SetInteractable(true);
            SetBanner("rewards.collect");
            break;
        case QuestState::Completed:
            if (button != nullptr) button->SetInteractable(false);
            SetBanner("button.done");
            break;
    }
    DrawReward();
}

void QuestItemBase::DrawReward() {
    const Currency first = _quest->Reward().GetCurrency(0);
    // An empty reward is logged, and the icon and label keep what they showed before.
    if (!first.IsValid()) {
        engine::Log::Error("Reward cannot be empty.");
        return;
    }
    if (engine::Image* icon = _rewardIcon.Get()) {
        icon->SetSprite(CurrencySpriteAssetCollection::IsAvailable()
                            ? CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(first, CurrencySpriteSize::Smallest)
                            : nullptr);
    }
    if (LocalizedText* label = _rewardLabel.Get()) {
        // For a first currency of 50, the label shows the number 50 until the quest is completed,
        // then the "collected" text.
        label->SetLocalizedString(_quest->State() == QuestState::Completed ? Localization::Key("collected")
                                                                           : Localization::Integer(first.Value()));
    }
}

void QuestItemBase::SetBanner(const char* key) {
    // The key is kept even when the row has no banner parts. Null hides the banner's object and
    // leaves the old text in place, to be replaced when a key is next set.
    _bannerKey = key != nullptr ? key : "";
    if (engine::Image* banner = _banner.Get()) banner->GetGameObject().SetActive(key != nullptr);
    if (LocalizedText* text = _bannerText.Get(); text != nullptr && key != nullptr)
        text->SetLocalizedString(Localization::Key(key));
}

}  // namespace kor
