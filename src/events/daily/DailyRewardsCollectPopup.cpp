/*
 * Runs the popup that offers to double today's reward and then pays it. SetParts comes before
 * Initialize, which fills pictures into the stored styles, and Initialize before Open, since no
 * video is offered without a manager. A watch click goes to the manager, whose answer returns
 * through OnVideoDoubled or OnVideoCanceled; a collect click starts CollectRoutine, which pays and
 * closes. The interactable state and _collecting guard both clicks, and _todaysReward holds the
 * amount that the animations work from.
 */
#include "events/daily/DailyRewardsCollectPopup.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "events/daily/DailyRewardCollectPopupRequest.h"
#include "events/daily/DailyRewardsManager.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

namespace {

// The factor is read from the manager's constant, so the badges follow that value and not this
// function's name.
ILocalizedStringPtr TimesTwo() {
    return Localization::Format(Localization::Key("times_x"), {Localization::Integer(DailyRewardsManager::RewardMultiplier)});
}

// Does nothing for a part that was not given or has since been destroyed.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* alive = object.Get()) alive->SetActive(shown);
}

}  // namespace

void DailyRewardsCollectPopup::SetParts(Parts parts) {
    _subtitle = parts.Subtitle;
    // Emptied first, so that a second call replaces the icons instead of adding to them.
    _currencyIcons.clear();
    for (engine::Image* icon : parts.CurrencyIcons) _currencyIcons.emplace_back(icon);
    _collectIcon = parts.CollectIcon;
    _amountText = parts.AmountText;
    _amountTweener = parts.AmountTweener;
    _collectParticles = parts.CollectParticles;
    _collectTweener = parts.CollectTweener;
    _pling = parts.Pling;
    _rays = parts.Rays;
    _doubledBadge = parts.DoubledBadge;
    _doubledBadgeTweener = parts.DoubledBadgeTweener;
    _doubledBadgeText = parts.DoubledBadgeText;
    _badgeText = parts.BadgeText;
    _currencyParticlesParent = parts.CurrencyParticlesParent;
    _styles = std::move(parts.Styles);
    _sprites = std::move(parts.Sprites);
    _flutteringTemplates.clear();
    for (const auto& [name, image] : parts.FlutteringTemplates) _flutteringTemplates[name] = image;
}

void DailyRewardsCollectPopup::Initialize(DailyRewardsManager& manager, const Timing& timing) {
    _manager = &manager;
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    // The style's key doubles as the currency name for the picture lookup; the amount of 1 only
    // completes the Currency.
    for (auto& [name, style] : _styles) {
        const engine::Sprite* picture =
            sprites != nullptr ? sprites->GetCurrencySprite(Currency(name, Decimal(1)), CurrencySpriteSize::Large) : nullptr;
        // An icon set in the style wins over the atlas picture, whereas the template image below
        // takes the atlas picture whenever there is one.
        if (style.IconSprite == nullptr) style.IconSprite = picture;
        const auto image = _flutteringTemplates.find(name);
        if (image != _flutteringTemplates.end())
            if (engine::Image* alive = image->second.Get(); alive != nullptr && picture != nullptr) alive->SetSprite(picture);
        if (style.FlutteringSystem != nullptr) style.FlutteringSystem->Initialize(timing);
    }
}

// The offer has no flag of its own: it stands as long as the subtitle object is active, which Open
// and ShowOfferDone control.
bool DailyRewardsCollectPopup::IsVideoOffered() const {
    const engine::GameObject* subtitle = _subtitle.Get();
    return subtitle != nullptr && subtitle->ActiveSelf();
}

bool DailyRewardsCollectPopup::IsDoubledBadgeShown() const {
    const engine::GameObject* badge = _doubledBadge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

void DailyRewardsCollectPopup::Open(PopupRequestPtr request) {
    ToggleableInteractionPopup::Open(request);
    _collecting = false;
    _todaysReward = GetRequest<DailyRewardCollectPopupRequest>()->TodaysReward();
    // All three conditions must hold. The rays and the pling are shown in exactly the opposite
    // case, when there is nothing left to offer.
    const bool offerVideo = _manager != nullptr && _manager->CanDoubleReward() && !_manager->RewardIsDoubled();
    Show(_subtitle, offerVideo);
    Show(_rays, !offerVideo);
    Show(_pling, !offerVideo);
    Show(_doubledBadge, false);
    if (LocalizedText* badge = _badgeText.Get()) badge->SetLocalizedString(TimesTwo());
    if (LocalizedText* amount = _amountText.Get()) amount->SetLocalizedString(Localization::Integer(_todaysReward.Value()));
    // Closed ends the doubling coroutine but not the counter it started, so a roll cut short
    // earlier is stopped here before it can write over the new amount.
    if (NumberTweenHelper* counter = _amountTweener.Get()) counter->StopTweening();
    const auto style = _styles.find(_todaysReward.Name());
    if (style != _styles.end()) {
        for (const engine::Handle<engine::Image>& icon : _currencyIcons)
            if (engine::Image* alive = icon.Get(); alive != nullptr && style->second.IconSprite != nullptr)
                alive->SetSprite(style->second.IconSprite);
        _activeFluttering = style->second.FlutteringSystem;
    } else {
        // A currency without a style of its own (gold, experience) still shows its own picture rather
        // than whatever the icons showed last.
        const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
        const engine::Sprite* picture = sprites != nullptr ? sprites->GetCurrencySprite(_todaysReward, CurrencySpriteSize::Large) : nullptr;
        if (picture != nullptr)
            for (const engine::Handle<engine::Image>& icon : _currencyIcons)
                if (engine::Image* alive = icon.Get()) alive->SetSprite(picture);
        // Cleared so that the later Play and Stop calls don't reach the system of a previously
        // shown reward.
        _activeFluttering = nullptr;
    }
    // The drifting pictures start only along with a video offer. They go on after the video is
    // answered, until collecting or closing stops them.
    if (FlutteringImageSystem* fluttering = _activeFluttering.Get(); fluttering != nullptr && offerVideo) fluttering->Play();
}

void DailyRewardsCollectPopup::OnWatchVideoClicked() {
    if (_manager == nullptr || !Interactable() || _collecting) return;
    // This must come before WatchVideo: if an answer arrived during that call, locking afterwards
    // would undo the unlock in ShowOfferDone. One of the two callbacks has to run for the popup to
    // become usable again.
    SetInteractable(false);
    // The manager may answer after the scene is gone (a video ending as the game quits).
    const engine::Handle<DailyRewardsCollectPopup> self(this);
    _manager->WatchVideo(
        [self](const Currency& doubled) {
            if (DailyRewardsCollectPopup* popup = self.Get()) popup->OnVideoDoubled(doubled);
        },
        [self] {
            if (DailyRewardsCollectPopup* popup = self.Get()) popup->OnVideoCanceled();
        });
}

// Shared by both answers. It hides the offer after a cancelled video too, so the video is not
// offered again until the next Open.
void DailyRewardsCollectPopup::ShowOfferDone() {
    SetInteractable(true);
    Show(_subtitle, false);
    Show(_rays, true);
    Show(_pling, true);
}

void DailyRewardsCollectPopup::OnVideoDoubled(const Currency& doubled) {
    ShowOfferDone();
    // The check follows ShowOfferDone, so the buttons are unlocked even when no animation is
    // started.
    if (!IsOpen() || _doublingAnimation.IsRunning()) return;
    const Currency from = _todaysReward;
    // Replaced before the animation starts, because the popup can already be collected while the
    // number rolls. When 500 becomes 1000, the roll runs from 500 to 1000, but CollectRoutine sees
    // 1000 from the first frame.
    _todaysReward = doubled;
    _doublingAnimation = StartCoroutine(DoublingRoutine(from, doubled));
}

void DailyRewardsCollectPopup::OnVideoCanceled() { ShowOfferDone(); }

// Both amounts are taken by value: the coroutine keeps its own copies across the waits, while the
// reference passed to the video callback need not last that long.
engine::Routine DailyRewardsCollectPopup::DoublingRoutine(Currency from, Currency to) {
    co_yield engine::WaitForSeconds(DoublingPause);
    // The handle is asked again on each frame of the wait, since the counter may be destroyed
    // between frames; the loop then ends. Without a counter the amount jumps straight to its final
    // value.
    if (NumberTweenHelper* counter = _amountTweener.Get()) {
        counter->TweenTo(from.Value(), to.Value());
        while (_amountTweener.Get() != nullptr && _amountTweener.Get()->Running()) co_yield engine::NextFrame();
    }
    // The roll ends on the doubled amount whatever the counter showed.
    if (LocalizedText* amount = _amountText.Get()) amount->SetLocalizedString(Localization::Integer(to.Value()));
    if (tweening::Tweener* collect = _collectTweener.Get()) {
        collect->StopAndReset(false);
        collect->Play();
    }
    // The badge appears only after this second pause, so it follows the roll by at least 0.2
    // seconds.
    co_yield engine::WaitForSeconds(DoublingPause);
    Show(_doubledBadge, true);
    if (tweening::Tweener* badge = _doubledBadgeTweener.Get()) {
        badge->StopAndReset(false);
        badge->Play();
    }
    if (LocalizedText* text = _doubledBadgeText.Get()) text->SetLocalizedString(TimesTwo());
}

void DailyRewardsCollectPopup::OnCollectClicked() {
    // _collecting stays set until the next Open, so a second click can't start a second payment
    // even if the popup becomes interactable again.
    if (!Interactable() || _collecting || !IsOpen()) return;
    _collecting = true;
    SetInteractable(false);
    _collectRoutine = StartCoroutine(CollectRoutine());
}

// Plays the effects first and pays last: burst, sound and particles start together, the tweener is
// waited for, then PayPause passes before the manager collects. Each effect is optional, and a
// missing one is skipped without holding up the payment.
engine::Routine DailyRewardsCollectPopup::CollectRoutine() {
    const ParticlesAssetCollection* particles = ParticlesAssetCollection::Instance();
    const ParticlesTemplate* burst = particles != nullptr ? particles->GetCurrencyRewardParticles(_todaysReward) : nullptr;
    engine::GameObject* parent = _currencyParticlesParent.Get();
    if (burst != nullptr && parent != nullptr) {
        // Placed once the effect has its rectangle, which would lay out a position given before.
        const engine::GameObject* icon = _collectIcon.Get();
        // The burst starts at the collect icon, or at its own parent when there is no icon.
        const engine::Vector3 at = icon != nullptr ? icon->GetTransform().Position() : parent->GetTransform().Position();
        if (SpawnedParticles* spawned = ParticlesAssetCollection::Spawn(*burst, &parent->GetTransform(), at)) spawned->Play();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(Clip::QuestComplete);
    if (engine::ParticleSystem* collect = _collectParticles.Get()) collect->Play();
    if (tweening::Tweener* tweener = _collectTweener.Get()) {
        tweener->StopAndReset(false);
        tweener->Play();
        while (_collectTweener.Get() != nullptr && _collectTweener.Get()->IsPlaying()) co_yield engine::NextFrame();
    }
    co_yield engine::WaitForSeconds(PayPause);
    // The manager is asked to pay before the popup closes.
    if (_manager != nullptr) _manager->Collect();
    if (FlutteringImageSystem* fluttering = _activeFluttering.Get()) fluttering->Stop();
    _collectRoutine = {};
    ForceClose();
}

// Stopping the doubling animation keeps it from showing the badge on a closed popup. The drifting
// pictures are stopped here as well, for a popup that closes without collecting.
void DailyRewardsCollectPopup::Closed() {
    if (_doublingAnimation.IsRunning()) StopCoroutine(_doublingAnimation);
    _doublingAnimation = {};
    if (FlutteringImageSystem* fluttering = _activeFluttering.Get()) fluttering->Stop();
    ToggleableInteractionPopup::Closed();
}

}  // namespace kor
