/*
 * Runs the wheel's popup as a small state machine in which SetState makes the buttons, texts and
 * partitions match the current state. A spin button only asks the wheel for a spin; the wheel
 * answers through its spun event, which starts SpinRoutine, and that ends by showing the drawn
 * result. Collecting pays the reward at once and starts TransitionRoutine, which fades the old
 * partitions out, builds the new reward set and fades it in. SetParts has to come before
 * Initialize, and Initialize before Open. Closed takes back the subscriptions, routines and
 * objects of one visit, while the lamps stay for the next.
 */
#include "events/wheel/WheelOfFortunePopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/wheel/WheelOfFortune.h"
#include "events/wheel/WheelOfFortuneLamp.h"
#include "events/wheel/WheelOfFortunePartition.h"
#include "events/wheel/WheelOfFortuneWinningsElement.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

namespace {

using BalanceHandler = GameState::BalanceChangedEventHandler;
using SpunHandler = WheelOfFortune::WheelSpunEventHandler;

// The lamps stand every 18 degrees (0.31415927 radians) round the disc.
constexpr float LampStep = 0.31415927f;
// After the collected partition has flashed, the disc waits this long (game time) before it fades.
constexpr float WaitBeforeFade = 0.5f;

void Play(AudioManager* audio, Clip clip) {
    if (audio != nullptr) audio->PlayClip(clip);
}

// Switches the component's whole game object, so what hangs below it appears and disappears with
// it.
void Show(engine::Component* component, bool shown) {
    if (component != nullptr) component->GetGameObject().SetActive(shown);
}

void SetKey(LocalizedText* text, const char* key) {
    if (text == nullptr) return;
    text->SetLocalizedString(key != nullptr ? Localization::Key(key) : nullptr);
    // The bottom line hides itself without a text.
    text->GetGameObject().SetActive(key != nullptr);
}

// The (smoothed) share of the fade after `elapsed` seconds.
float FadeValue(float elapsed, float duration) {
    // The clamp lets a late frame land exactly on 1. The curve starts and ends gently: a quarter
    // of the way gives 0.25 * 0.25 * 2.5 = 0.156, half the way gives 0.5. The duration must be
    // above zero.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// Takes the parts by value so that the three template functions can be moved out. The scene
// objects are kept as handles, which is why the code below asks each one for its object again at
// every use and skips it when there is none.
void WheelOfFortunePopup::SetParts(Parts parts) {
    _bottomText = parts.BottomText;
    _titles.clear();
    for (LocalizedText* title : parts.Titles) _titles.emplace_back(title);
    _normalBalance = parts.NormalBalance;
    _normalBalanceIcon = parts.NormalBalanceIcon;
    _premiumBalance = parts.PremiumBalance;
    _premiumBalanceIcon = parts.PremiumBalanceIcon;
    _lampParent = parts.LampParent;
    _lampTemplate = std::move(parts.Lamp);
    _partitionParent = parts.PartitionParent;
    _partitionTemplate = std::move(parts.Partition);
    _rotationParent = parts.RotationParent;
    _ticker = parts.Ticker;
    _confetti = parts.Confetti;
    _spinningParticles = parts.SpinningParticles;
    _successParticles = parts.SuccessParticles;
    _currencyParticlesParent = parts.CurrencyParticlesParent;
    _winningsContainer = parts.WinningsContainer;
    _winningsTemplate = std::move(parts.Winnings);
    _winningsSlide = parts.WinningsSlide;
    _normalCost = parts.NormalCost;
    _normalCostIcon = parts.NormalCostIcon;
    _normalButton = parts.NormalButton;
    _premiumCost = parts.PremiumCost;
    _premiumCostIcon = parts.PremiumCostIcon;
    _premiumButton = parts.PremiumButton;
    _collectButton = parts.CollectButton;
    _collectText = parts.CollectText;
    _closeButton = parts.CloseButton;
}

void WheelOfFortunePopup::Initialize(GameState& gameState, WheelOfFortune& wheel) {
    _gameState = &gameState;
    _wheel = &wheel;
    engine::GameObject* parent = _lampParent.Get();
    // The lamps are made once: a later call replaces the game state and the wheel but adds no
    // second ring.
    if (parent == nullptr || !_lampTemplate || !_lamps.empty()) return;
    for (int i = 0; i < LampAmount; ++i) {
        WheelOfFortuneLamp& lamp = _lampTemplate(*parent);
        // Even lamps start on and odd ones off, so neighbours blink in turn.
        lamp.Initialize(i % 2 == 0);
        // Lamp 0 stands at (LampRadius, 0); lamp 5 is at 5 * 0.314 = 1.571 radians, a quarter turn
        // on, at about (0, LampRadius).
        const float angle = static_cast<float>(i) * LampStep;
        const engine::Vector2 at{std::cos(angle) * LampRadius, std::sin(angle) * LampRadius};
        // An interface lamp is placed by its rectangle, which the layout would otherwise put back.
        if (auto* rect = lamp.GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(at);
        else
            lamp.GetTransform().SetLocalPosition({at.x, at.y, 0});
        _lamps.emplace_back(&lamp);
    }
}

void WheelOfFortunePopup::Open(PopupRequestPtr request) {
    Popup::Open(std::move(request));
    // Without Initialize the base popup still opens, but nothing of the wheel is filled in.
    if (_wheel == nullptr || _gameState == nullptr) return;
    // Comes before a waiting reward is spun in, because StartSpin takes the number of partitions
    // from the list built here.
    CreatePartitions();
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    // One sprite serves both the price on the button and the balance beside it, so the two can't
    // show different currencies. An invalid price clears both icons.
    const auto showPrice = [&](const Currency& price, LocalizedText* cost, engine::Image* costIcon, engine::Image* balanceIcon) {
        if (cost != nullptr) cost->SetLocalizedString(Localization::Integer(price.Value()));
        const engine::Sprite* sprite =
            sprites != nullptr && price.IsValid() ? sprites->GetCurrencySprite(price, CurrencySpriteSize::Medium) : nullptr;
        if (costIcon != nullptr) costIcon->SetSprite(sprite);
        if (balanceIcon != nullptr) balanceIcon->SetSprite(sprite);
    };
    showPrice(_wheel->NormalCost(), _normalCost.Get(), _normalCostIcon.Get(), _normalBalanceIcon.Get());
    showPrice(_wheel->PremiumCost(), _premiumCost.Get(), _premiumCostIcon.Get(), _premiumBalanceIcon.Get());
    Subscribe(true);
    // The event reports changes only, so the handler is called once by hand to show the balance as
    // it stands, with no flying currencies.
    OnBalanceChanged({}, _gameState->Balance(), FlyingCurrenciesData(nullptr, 0));
    // A reward left from an earlier visit spins in again, as a spin would.
    if (_wheel->PendingReward().has_value()) StartSpin(_wheel->PendingReward()->Index());
    // Puts the winnings panel back to its start; AddWinnings plays the slide with the first win of
    // this visit.
    if (tweening::Tweener* slide = _winningsSlide.Get()) slide->StopAndReset(false);
    // Must follow StartSpin: with the spin running, DetermineState gives Spinning, whereas a
    // waiting reward alone would show its result straight away.
    SetState(DetermineState());
}

// The flag makes repeated calls harmless, which Closed and OnDestroy rely on, since both
// unsubscribe. Removal binds the same object and method as the addition did.
void WheelOfFortunePopup::Subscribe(bool subscribe) {
    if (subscribe == _subscribed || _gameState == nullptr || _wheel == nullptr) return;
    _subscribed = subscribe;
    if (subscribe) {
        _gameState->BalanceChangedEvent.Add(BalanceHandler::Bind(this, &WheelOfFortunePopup::OnBalanceChanged));
        _wheel->WheelSpunEvent.Add(SpunHandler::Bind(this, &WheelOfFortunePopup::OnWheelSpun));
    } else {
        _gameState->BalanceChangedEvent.Remove(BalanceHandler::Bind(this, &WheelOfFortunePopup::OnBalanceChanged));
        _wheel->WheelSpunEvent.Remove(SpunHandler::Bind(this, &WheelOfFortunePopup::OnWheelSpun));
    }
}

void WheelOfFortunePopup::OnBalanceChanged(const Currencies&, const Currencies& newBalance, const FlyingCurrenciesData&) {
    if (_wheel == nullptr) return;
    if (NumberTweenHelper* normal = _normalBalance.Get()) normal->TweenTo(newBalance.GetValue(_wheel->NormalCost().Name()));
    if (NumberTweenHelper* premium = _premiumBalance.Get()) premium->TweenTo(newBalance.GetValue(_wheel->PremiumCost().Name()));
    // Outside WaitingForSpin the button is left alone; SetState asks for affordability again when
    // that state is entered.
    if (InteractableButton* button = _normalButton.Get(); button != nullptr && _state == State::WaitingForSpin)
        button->SetInteractable(_wheel->CanAffordNormalCost());
}

// Changes no state itself: a spin that can't be paid raises no event, and the popup simply stays
// in WaitingForSpin. The state check keeps clicks out while a spin, a result or a transition is
// showing.
void WheelOfFortunePopup::OnNormalSpinClicked() {
    if (_wheel != nullptr && _state == State::WaitingForSpin) _wheel->NormalSpin();
}

void WheelOfFortunePopup::OnPremiumSpinClicked() {
    if (_wheel != nullptr && _state == State::WaitingForSpin) _wheel->PremiumSpin();
}

// The amounts are not needed here: the balance has its own event, and SpinRoutine reads the prize
// from the pending reward once the disc stands still.
void WheelOfFortunePopup::OnWheelSpun(const Currencies&, const Currencies&, int index) { StartSpin(index); }

void WheelOfFortunePopup::StartSpin(int index) {
    if (_spinRoutine.IsRunning()) StopCoroutine(_spinRoutine);
    // Set up before the coroutine starts, since the routine steps this object. The index counts in
    // the same order as the partitions, which CreatePartitions builds from the reward list.
    _spin = WheelOfFortuneSpin(static_cast<int>(_partitions.size()), index);
    _ticks = 0;
    _spinRoutine = StartCoroutine(SpinRoutine());
}

// Plays a result that is already decided: the wheel has drawn and stored the reward before the
// disc moves, so stopping this routine loses nothing but the show.
engine::Routine WheelOfFortunePopup::SpinRoutine() {
    SetState(State::Spinning);
    if (engine::ParticleSystem* particles = _spinningParticles.Get()) particles->Play();
    for (WheelOfFortunePartition* partition : Partitions()) partition->SetTurning(true);
    AudioManager* audio = AudioManager::Instance();
    bool tick = false;
    // Uses real time, so a slowed or paused game clock doesn't hold the disc.
    while (_spin.Step(engine::Time::UnscaledDeltaTime(), tick)) {
        if (engine::Transform* disc = _rotationParent.Get()) disc->SetLocalEulerAngles({0, 0, _spin.Angle()});
        if (tick) {
            ++_ticks;
            Play(audio, Clip::WheelOfFortuneTick);
            if (tweening::Tweener* ticker = _ticker.Get()) {
                // Reset first, so that a tick arriving before the last swing is over starts the
                // ticker afresh.
                ticker->StopAndReset(false);
                ticker->Play();
            }
        }
        co_yield engine::NextFrame();
    }
    // The drawn partition stands exactly under the pointer.
    if (engine::Transform* disc = _rotationParent.Get()) disc->SetLocalEulerAngles({0, 0, _spin.Target()});
    if (engine::ParticleSystem* particles = _spinningParticles.Get()) particles->Stop();
    for (WheelOfFortunePartition* partition : Partitions()) partition->SetTurning(false);
    // Dropped while the routine is still in its last lines, so that DetermineState and
    // OnCloseClicked already count the spin as over.
    _spinRoutine = {};
    // An empty reward is a drawn partition that gives nothing. It still waits to be collected like
    // any other, because the wheel refuses a new spin while a reward is pending.
    const bool empty = _wheel == nullptr || !_wheel->PendingReward().has_value() || _wheel->PendingReward()->Reward().IsEmpty();
    Play(audio, empty ? Clip::WheelOfFortuneTooBad : Clip::WheelOfFortuneSuccess);
    SetState(empty ? State::NoReward : State::CollectReward);
}

// The running spin is asked for first because the pending reward exists from the moment of the
// draw; the other order would give the result away. Transition is never returned, as
// OnCollectClicked sets it directly.
WheelOfFortunePopup::State WheelOfFortunePopup::DetermineState() const {
    if (_spinRoutine.IsRunning()) return State::Spinning;
    if (_wheel != nullptr && _wheel->PendingReward().has_value())
        return _wheel->PendingReward()->Reward().IsEmpty() ? State::NoReward : State::CollectReward;
    return State::WaitingForSpin;
}

void WheelOfFortunePopup::SetState(State state) {
    _state = state;
    // Leaves the titles and partitions as they are, so the won wedge stays highlighted for its
    // collect animation. The spin buttons are already hidden by the result state before it.
    if (state == State::Transition) {
        Show(_collectButton.Get(), false);
        if (engine::GameObject* close = _closeButton.Get()) close->SetActive(true);
        SetKey(_bottomText.Get(), nullptr);
        return;
    }
    const bool waiting = state == State::WaitingForSpin;
    const bool won = state == State::CollectReward || state == State::NoReward;
    Show(_normalButton.Get(), waiting);
    Show(_premiumButton.Get(), waiting);
    if (InteractableButton* normal = _normalButton.Get()) normal->SetInteractable(_wheel != nullptr && _wheel->CanAffordNormalCost());
    // Stays clickable whatever the balance, unlike the normal button, since a premium spin that
    // can't be paid may lead to a top-up offer.
    if (InteractableButton* premium = _premiumButton.Get()) premium->SetInteractable(true);
    Show(_collectButton.Get(), won);
    if (LocalizedText* collect = _collectText.Get())
        collect->SetLocalizedString(Localization::Key(state == State::NoReward ? "ok" : "rewards.collect"));
    if (engine::GameObject* close = _closeButton.Get()) close->SetActive(state != State::Spinning);

    // Both result states read the index from the pending reward, so one has to be waiting when
    // they are entered.
    const int wonIndex = won ? _wheel->PendingReward()->Index() : -1;
    // With eight partitions and index 3 won, partition 3 is highlighted and the other seven are
    // greyed. While waiting or spinning they are neutral, which also clears the look of an earlier
    // result.
    for (std::size_t i = 0; i < _partitions.size(); ++i) {
        WheelOfFortunePartition* partition = _partitions[i].Get();
        if (partition == nullptr) continue;
        if (!won)
            partition->SetNeutral();
        else if (static_cast<int>(i) == wonIndex)
            partition->SetHighlight();
        else
            partition->SetDisabled();
    }
    const char* title = state == State::CollectReward ? CongratulationsKey : state == State::NoReward ? NoRewardTitleKey : TitleKey;
    for (const engine::Handle<LocalizedText>& field : _titles)
        if (LocalizedText* text = field.Get()) text->SetLocalizedString(Localization::Key(title));
    // The last choice stands for NoReward, as Transition has returned above.
    const char* bottom = state == State::WaitingForSpin ? "wheel_of_fortune_spin"
                         : state == State::Spinning     ? "wheel_of_fortune_spinning"
                         : state == State::CollectReward ? "collect_your_reward"
                                                         : "try_again";
    SetKey(_bottomText.Get(), bottom);
    // The success particles play on until the reward is collected or the popup is closed; both
    // handlers stop them.
    if (state == State::CollectReward) {
        if (engine::ParticleSystem* confetti = _confetti.Get()) confetti->Play();
        if (engine::ParticleSystem* success = _successParticles.Get()) success->Play();
    }
}

void WheelOfFortunePopup::OnCollectClicked() {
    // A second click during the transition finds no pending reward and does nothing.
    if (_wheel == nullptr || !_wheel->PendingReward().has_value() || _state == State::Spinning) return;
    // Index and currency are copied out before CollectReward, which uses up the pending reward
    // that the reference below points into. Only the first currency of a reward is shown.
    const int index = _wheel->PendingReward()->Index();
    const Currencies& reward = _wheel->PendingReward()->Reward();
    const Currency currency = reward.IsEmpty() ? Currency::Invalid : reward.GetCurrency(0);
    AddWinnings(currency);
    WheelOfFortunePartition* source =
        index >= 0 && index < static_cast<int>(_partitions.size()) ? _partitions[static_cast<std::size_t>(index)].Get() : nullptr;
    // From here the wheel already holds the next reward set, while the disc shows the old one
    // until TransitionRoutine rebuilds it out of sight. The old wedge is where the currencies fly
    // from.
    _wheel->CollectReward(source);
    if (engine::ParticleSystem* success = _successParticles.Get()) success->Stop();
    if (_transitionRoutine.IsRunning()) StopCoroutine(_transitionRoutine);
    _transitionRoutine = StartCoroutine(TransitionRoutine(index, currency));
    SetState(State::Transition);
}

// Keeps one line per currency: wins of 100 and then 50 of the same currency make one line and an
// AddValue(50), not two lines. An invalid currency, meaning nothing was won, adds no line.
void WheelOfFortunePopup::AddWinnings(const Currency& currency) {
    if (!currency.IsValid()) return;
    engine::GameObject* container = _winningsContainer.Get();
    if (container == nullptr || !_winningsTemplate) return;
    // The panel slides in with its first line.
    if (_winnings.empty())
        if (tweening::Tweener* slide = _winningsSlide.Get()) slide->Play();
    if (auto found = _winnings.find(currency.Name()); found != _winnings.end()) {
        // A line whose object is gone falls through and is replaced by a new one under the same
        // name.
        if (WheelOfFortuneWinningsElement* element = found->second.Get()) {
            element->AddValue(currency.Value());
            return;
        }
    }
    WheelOfFortuneWinningsElement& element = _winningsTemplate(*container);
    element.Initialize(currency);
    _winnings[currency.Name()] = &element;
}

// The currency is passed by value because the routine runs on after its caller has returned, when
// a reference to the caller's local would no longer hold.
engine::Routine WheelOfFortunePopup::TransitionRoutine(int index, Currency currency) {
    WheelOfFortunePartition* partition =
        index >= 0 && index < static_cast<int>(_partitions.size()) ? _partitions[static_cast<std::size_t>(index)].Get() : nullptr;
    // A partition that gave nothing skips the burst, the counting and the pause, and goes straight
    // to the fade.
    if (currency.IsValid() && partition != nullptr) {
        const ParticlesAssetCollection* particles = ParticlesAssetCollection::Instance();
        const ParticlesTemplate* burst = particles != nullptr ? particles->GetCurrencyRewardParticles(currency) : nullptr;
        // Placed once the effect has its rectangle: a position given before would be laid out again
        // at the parent's middle (the hub).
        if (burst != nullptr && _currencyParticlesParent.Get() != nullptr)
            if (SpawnedParticles* spawned = ParticlesAssetCollection::Spawn(
                    *burst, &_currencyParticlesParent.Get()->GetTransform(), partition->ParticlePosition()))
                spawned->Play();
        Play(AudioManager::Instance(), Clip::WheelOfFortuneCollect);
        partition->StartCollectAnimation();
        // Polled here rather than through a predicate: the partition may go with the popup meanwhile.
        _collecting = partition;
        while (_collecting.Get() != nullptr && _collecting.Get()->IsHighlighting()) co_yield engine::NextFrame();
        _collecting.Reset();
        co_yield engine::WaitForSeconds(WaitBeforeFade);
    }
    // Each fade is waited for, so the partitions are swapped while they are at alpha 0 and the
    // exchange isn't seen.
    co_yield engine::WaitFor(Fade(false));
    CreatePartitions();
    co_yield engine::WaitFor(Fade(true));
    // Cleared first, so the transition counts as finished when the spin buttons come back.
    _transitionRoutine = {};
    SetState(State::WaitingForSpin);
}

// Applies the value before testing for the end, so both ends are reached exactly: fading in starts
// at 0 and finishes at 1, fading out the reverse. It runs on real time, unlike the pause before
// it.
engine::Routine WheelOfFortunePopup::Fade(bool in) {
    float elapsed = 0;
    while (true) {
        const float value = FadeValue(elapsed, TransitionDuration);
        for (const engine::Handle<WheelOfFortunePartition>& handle : _partitions)
            if (WheelOfFortunePartition* partition = handle.Get()) partition->Fade(in ? value : 1.0f - value);
        if (elapsed >= TransitionDuration) break;
        co_yield engine::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
}

// Replaces whatever stands on the disc; without a reward set the disc stays empty. List position,
// reward index and partition index are the same number, which StartSpin, SetState and
// OnCollectClicked depend on.
void WheelOfFortunePopup::CreatePartitions() {
    DestroyPartitions();
    engine::GameObject* parent = _partitionParent.Get();
    if (_wheel == nullptr || parent == nullptr || !_partitionTemplate || !_wheel->CurrentRewards().has_value()) return;
    const std::vector<Currencies>& rewards = _wheel->CurrentRewards()->Rewards();
    if (rewards.empty()) return;
    // Eight rewards give 45 degrees each, so partition 2 is turned by 90. The check above keeps an
    // empty set from dividing by zero.
    _anglePerPartition = 360.0f / static_cast<float>(rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        WheelOfFortunePartition& partition = _partitionTemplate(*parent);
        // An empty reward becomes an invalid currency, which the partition shows as giving
        // nothing.
        partition.Initialize(rewards[i].IsEmpty() ? Currency::Invalid : rewards[i].GetCurrency(0), _anglePerPartition,
                             _anglePerPartition * static_cast<float>(i));
        _partitions.emplace_back(&partition);
    }
}

void WheelOfFortunePopup::DestroyPartitions() {
    for (const engine::Handle<WheelOfFortunePartition>& handle : _partitions)
        if (WheelOfFortunePartition* partition = handle.Get()) engine::Object::Destroy(partition->GetGameObject());
    _partitions.clear();
    // The last spin left the disc turned; new partitions are placed by their own rotation and need
    // it back at zero.
    if (engine::Transform* disc = _rotationParent.Get()) disc->SetLocalEulerAngles({0, 0, 0});
}

// Leaves out partitions whose objects are gone, so a position in this list need not be a reward
// index; use _partitions for that.
std::vector<WheelOfFortunePartition*> WheelOfFortunePopup::Partitions() const {
    std::vector<WheelOfFortunePartition*> shown;
    for (const engine::Handle<WheelOfFortunePartition>& handle : _partitions)
        if (WheelOfFortunePartition* partition = handle.Get()) shown.push_back(partition);
    return shown;
}

std::vector<const WheelOfFortuneWinningsElement*> WheelOfFortunePopup::Winnings() const {
    std::vector<const WheelOfFortuneWinningsElement*> lines;
    for (const auto& [name, handle] : _winnings)
        if (const WheelOfFortuneWinningsElement* element = handle.Get()) lines.push_back(element);
    return lines;
}

// Ignored during a spin, when the close button is hidden as well. During a transition the reward
// is already paid, so the collect call below does nothing, and Closed stops the fade.
void WheelOfFortunePopup::OnCloseClicked() {
    if (_spinRoutine.IsRunning()) return;
    // A reward still waiting is paid as the popup closes, an empty one too.
    if (_wheel != nullptr) _wheel->CollectReward(nullptr);
    if (engine::ParticleSystem* success = _successParticles.Get()) success->Stop();
    Popup::OnCloseClicked();
}

void WheelOfFortunePopup::StopRoutines() {
    if (_spinRoutine.IsRunning()) StopCoroutine(_spinRoutine);
    if (_transitionRoutine.IsRunning()) StopCoroutine(_transitionRoutine);
    _spinRoutine = {};
    _transitionRoutine = {};
    // A spin stopped halfway never reaches its own Stop, so the particles are ended here.
    if (engine::ParticleSystem* particles = _spinningParticles.Get()) particles->Stop();
}

// Unsubscribes first, so no balance change or spin can reach the popup while it is being taken
// apart. A reward still pending stays with the wheel and is spun in at the next Open.
void WheelOfFortunePopup::Closed() {
    Subscribe(false);
    DestroyPartitions();
    StopRoutines();
    for (const auto& [name, handle] : _winnings)
        if (WheelOfFortuneWinningsElement* element = handle.Get()) engine::Object::Destroy(element->GetGameObject());
    // The empty list is also what makes the panel slide in again with the first win of the next
    // visit.
    _winnings.clear();
    Popup::Closed();
}

// Covers a popup destroyed without having been closed: the game state and the wheel would
// otherwise keep callbacks to an object that is gone. After Closed this does nothing more.
void WheelOfFortunePopup::OnDestroy() {
    Subscribe(false);
    Popup::OnDestroy();
}

}  // namespace kor
