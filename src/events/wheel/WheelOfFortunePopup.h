// The wheel of fortune's popup: the disc of the current reward set ringed by blinking lamps, the
// normal and premium spin with their prices and the player's balances, six turns of the disc with a
// tick at every partition boundary to the drawn partition, collecting (or acknowledging an empty
// partition) with the winnings panel adding up what was won while the popup is open, and the disc
// fading over to the next reward set. It reacts to the wheel's spun event only, so a spin that could
// not be paid shows nothing; a reward left pending by an earlier visit spins in again on opening.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "currency/Currencies.h"
#include "currency/FlyingCurrenciesData.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "events/wheel/WheelOfFortuneSpin.h"
#include "presentation/popups/Popup.h"
#include "presentation/screens/ScreenView.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace kor {

class GameState;
class InteractableButton;
class LocalizedText;
class NumberTweenHelper;
class WheelOfFortune;
class WheelOfFortuneLamp;
class WheelOfFortunePartition;
class WheelOfFortuneWinningsElement;
namespace tweening {
class Tweener;
}

class WheelOfFortunePopup final : public Popup {
public:
    static constexpr float LampRadius = 292.5f;
    static constexpr int LampAmount = 20;
    static constexpr float RotationDegrees = WheelOfFortuneSpin::RotationDegrees;
    static constexpr float DurationPerRotation = WheelOfFortuneSpin::DurationPerRotation;
    static constexpr float TransitionDuration = 0.75f;
    // The title texts, as translation keys of the current language.
    static constexpr const char* TitleKey = "wheel_of_fortune_title";
    static constexpr const char* CongratulationsKey = "wheel_of_fortune_congratulations";
    static constexpr const char* NoRewardTitleKey = "wheel_of_fortune_no_reward_title";

    enum class State { WaitingForSpin = 0, Spinning = 1, CollectReward = 2, NoReward = 3, Transition = 4 };

    using LampTemplate = std::function<WheelOfFortuneLamp&(engine::GameObject& parent)>;
    using PartitionTemplate = std::function<WheelOfFortunePartition&(engine::GameObject& parent)>;
    using WinningsTemplate = std::function<WheelOfFortuneWinningsElement&(engine::GameObject& parent)>;

    // Scene side (not owned; the game's scene owns them).
    struct Parts {
        LocalizedText* BottomText = nullptr;
        std::vector<LocalizedText*> Titles;
        NumberTweenHelper* NormalBalance = nullptr;
        engine::Image* NormalBalanceIcon = nullptr;
        NumberTweenHelper* PremiumBalance = nullptr;
        engine::Image* PremiumBalanceIcon = nullptr;
        engine::GameObject* LampParent = nullptr;
        LampTemplate Lamp;
        engine::GameObject* PartitionParent = nullptr;
        PartitionTemplate Partition;
        engine::Transform* RotationParent = nullptr;
        tweening::Tweener* Ticker = nullptr;
        engine::ParticleSystem* Confetti = nullptr;
        engine::ParticleSystem* SpinningParticles = nullptr;
        engine::ParticleSystem* SuccessParticles = nullptr;
        engine::GameObject* CurrencyParticlesParent = nullptr;
        engine::GameObject* WinningsContainer = nullptr;
        WinningsTemplate Winnings;
        tweening::Tweener* WinningsSlide = nullptr;
        LocalizedText* NormalCost = nullptr;
        engine::Image* NormalCostIcon = nullptr;
        InteractableButton* NormalButton = nullptr;
        LocalizedText* PremiumCost = nullptr;
        engine::Image* PremiumCostIcon = nullptr;
        InteractableButton* PremiumButton = nullptr;
        InteractableButton* CollectButton = nullptr;
        LocalizedText* CollectText = nullptr;
        engine::GameObject* CloseButton = nullptr;
    };

    // The popup in code on the popup canvas.
    static WheelOfFortunePopup& Create(engine::GameObject& popupCanvas);

    void SetParts(Parts parts);
    using Popup::Initialize;
    // The game's state and wheel (not owned; the game outlives the scene). Rings the disc with its
    // lamps.
    void Initialize(GameState& gameState, WheelOfFortune& wheel);

    std::string AnalyticsScreenName() const override { return std::string(ScreenView::ScreenPopupWheelOfFortune); }
    void Open(PopupRequestPtr request) override;
    void OnCloseClicked() override;

    void OnNormalSpinClicked();
    void OnPremiumSpinClicked();
    void OnCollectClicked();

    State CurrentState() const { return _state; }
    float AnglePerPartition() const { return _anglePerPartition; }
    float TargetAngle() const { return _spin.Target(); }
    float SpinDuration() const { return _spin.Duration(); }
    // The partitions shown now, in disc order.
    std::vector<WheelOfFortunePartition*> Partitions() const;
    // The winnings panel's lines by currency name.
    std::vector<const WheelOfFortuneWinningsElement*> Winnings() const;
    // The ticks of the last spin.
    int TicksPlayed() const { return _ticks; }

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);
    void OnWheelSpun(const Currencies& spent, const Currencies& earned, int index);
    void Subscribe(bool subscribe);
    void CreatePartitions();
    void DestroyPartitions();
    State DetermineState() const;
    void SetState(State state);
    void AddWinnings(const Currency& currency);
    void StartSpin(int index);
    void StopRoutines();
    engine::Routine SpinRoutine();
    engine::Routine TransitionRoutine(int index, Currency currency);
    engine::Routine Fade(bool in);

    engine::Handle<LocalizedText> _bottomText;
    std::vector<engine::Handle<LocalizedText>> _titles;
    engine::Handle<NumberTweenHelper> _normalBalance;
    engine::Handle<engine::Image> _normalBalanceIcon;
    engine::Handle<NumberTweenHelper> _premiumBalance;
    engine::Handle<engine::Image> _premiumBalanceIcon;
    engine::Handle<engine::GameObject> _lampParent;
    LampTemplate _lampTemplate;
    engine::Handle<engine::GameObject> _partitionParent;
    PartitionTemplate _partitionTemplate;
    engine::Handle<engine::Transform> _rotationParent;
    engine::Handle<tweening::Tweener> _ticker;
    engine::Handle<engine::ParticleSystem> _confetti;
    engine::Handle<engine::ParticleSystem> _spinningParticles;
    engine::Handle<engine::ParticleSystem> _successParticles;
    engine::Handle<engine::GameObject> _currencyParticlesParent;
    engine::Handle<engine::GameObject> _winningsContainer;
    WinningsTemplate _winningsTemplate;
    engine::Handle<tweening::Tweener> _winningsSlide;
    engine::Handle<LocalizedText> _normalCost;
    engine::Handle<engine::Image> _normalCostIcon;
    engine::Handle<InteractableButton> _normalButton;
    engine::Handle<LocalizedText> _premiumCost;
    engine::Handle<engine::Image> _premiumCostIcon;
    engine::Handle<InteractableButton> _premiumButton;
    engine::Handle<InteractableButton> _collectButton;
    engine::Handle<LocalizedText> _collectText;
    engine::Handle<engine::GameObject> _closeButton;

    GameState* _gameState = nullptr;    // not owned
    WheelOfFortune* _wheel = nullptr;   // not owned
    bool _subscribed = false;
    std::vector<engine::Handle<WheelOfFortuneLamp>> _lamps;
    std::vector<engine::Handle<WheelOfFortunePartition>> _partitions;
    engine::Handle<WheelOfFortunePartition> _collecting;  // the partition the transition waits on
    std::map<std::string, engine::Handle<WheelOfFortuneWinningsElement>> _winnings;
    float _anglePerPartition = 360;
    WheelOfFortuneSpin _spin;
    int _ticks = 0;
    engine::Coroutine _spinRoutine;
    engine::Coroutine _transitionRoutine;
    State _state = State::WaitingForSpin;
};

}  // namespace kor
