// The wheel of fortune's popup on the frame clock: the spin's angle and time to the drawn partition
// (a reward pending from an earlier visit spins in again on opening), the states' buttons and texts
// in the language of the moment, the winnings panel adding up the wins of one visit, closing, and
// the lamps blinking in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Text.h"
#include "events/wheel/FakeWheelOfFortuneWebService.h"
#include "events/wheel/WheelOfFortune.h"
#include "events/wheel/WheelOfFortuneLamp.h"
#include "events/wheel/WheelOfFortunePartition.h"
#include "events/wheel/WheelOfFortunePopup.h"
#include "events/wheel/WheelOfFortunePopupRequest.h"
#include "events/wheel/WheelOfFortuneWinningsElement.h"
#include "events/wheel/WheelTestSupport.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/DrawnFrames.h"
#include "presentation/widgets/DrawnGlow.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor::testing {
namespace {

using PopupState = WheelOfFortunePopup::State;

Currencies C(const char* text) { return Currencies::Parse(text); }

const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

// Eight partitions, one of them empty, as stored: the wheel uses a stored set as it is.
const std::vector<Currencies> Stored = {C("Cash,500"), C("Gold,2"), C("Cash,500"), C("XP,40"),
                                        C("empty"),    C("Cash,80"), C("SilverKey,1"), C("Cash,300")};

class WheelOfFortunePopupTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        Localization::SetCurrentCulture(&CultureNamed("English"));
        StartGameState();  // 1000 cash, 10 gold
        _config = std::make_unique<WheelConfig>(EightCash);
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _popup = &WheelOfFortunePopup::Create(canvas);
        _view->AddPopup(*_popup);
        _view->Initialize(Popups(), nullptr);
        Harness().Step();
    }
    void TearDown() override {
        Popups().ClearAllPopups();
        Harness().Step();
        // The scene goes before the game, as in the game.
        engine::Object::Destroy(_view->GetGameObject());
        Harness().Step();
        _wheel.reset();
        Localization::SetCurrentCulture(&CultureNamed("English"));
        GameStateTest::TearDown();
    }

    // The wheel on the stored reward set, with the partition `pending` won earlier when given.
    WheelOfFortune& Wheel(int pending = -1) {
        StorageDictionary storage = StorageController::GameRoot().GetStorageDict("WheelOfFortune");
        StorageDictionary rewards;
        rewards.Set(WheelOfFortuneRewards::RewardsKey, Stored);
        storage.Set(WheelOfFortune::CurrentRewardsKey, rewards);
        if (pending >= 0)
            storage.Set(WheelOfFortune::PendingRewardKey,
                        WheelOfFortuneReward(pending, Stored[static_cast<std::size_t>(pending)]).Serialize());
        _wheel = std::make_unique<WheelOfFortune>(storage, _web, State(), _config->Properties());
        _popup->Initialize(State(), *_wheel);
        return *_wheel;
    }
    void Open() {
        Popups().RequestPopup(std::make_shared<WheelOfFortunePopupRequest>());
        Harness().Step();
    }
    // Frames of 0.05 s until the popup is in the state; false after 20 s.
    bool StepUntil(PopupState state) {
        return Harness().StepUntil([&] { return _popup->CurrentState() == state; }, 400, 0.05f);
    }
    // The first object of that name under the popup, depth first.
    engine::GameObject& Named(const std::string& name) {
        engine::Transform* found = Under(_popup->GetTransform(), name);
        if (found == nullptr) throw std::runtime_error("no " + name);
        return found->GetGameObject();
    }
    static engine::Transform* Under(engine::Transform& parent, const std::string& name) {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            engine::Transform& child = parent.GetChild(i);
            if (child.GetGameObject().Name() == name) return &child;
            if (engine::Transform* found = Under(child, name)) return found;
        }
        return nullptr;
    }
    std::string Title() { return Named("Title").GetComponent<engine::Text>()->GetText(); }
    std::string Bottom() { return Named("BottomText").GetComponent<engine::Text>()->GetText(); }
    float DiscAngle() { return Named("Disc").GetTransform().LocalEulerAngles().z; }

    FakeWheelOfFortuneWebService _web;
    std::unique_ptr<WheelConfig> _config;
    std::unique_ptr<WheelOfFortune> _wheel;
    PopupManagerView* _view = nullptr;
    WheelOfFortunePopup* _popup = nullptr;
};

TEST_F(WheelOfFortunePopupTest, APendingRewardSpinsInAgainToItsPartitionInOneSecondPerTurn) {
    struct Case {
        int index;
        float target;
        float seconds;
    };
    for (const Case& c : {Case{3, 2025.0f, 5.625f}, Case{0, 2160.0f, 6.0f}}) {
        Wheel(c.index);
        Open();
        ASSERT_EQ(_popup->CurrentState(), PopupState::Spinning) << c.index;
        EXPECT_FLOAT_EQ(_popup->AnglePerPartition(), 45.0f);
        EXPECT_FLOAT_EQ(_popup->TargetAngle(), c.target);
        EXPECT_FLOAT_EQ(_popup->SpinDuration(), c.seconds);
        EXPECT_FALSE(Named("CloseButton").ActiveSelf()) << "no closing while the disc turns";
        // Still turning a frame short of its time, stopped on the partition right after it.
        Harness().Step(static_cast<int>(std::floor(c.seconds / 0.05f)) - 2, 0.05f);
        EXPECT_EQ(_popup->CurrentState(), PopupState::Spinning) << c.index;
        Harness().Step(4, 0.05f);
        EXPECT_EQ(_popup->CurrentState(), PopupState::CollectReward) << c.index;
        EXPECT_FLOAT_EQ(DiscAngle(), c.target);
        // The won partition stands under the pointer: its turn on the disc plus the disc's is whole turns.
        const float won = DiscAngle() + _popup->AnglePerPartition() * static_cast<float>(c.index);
        EXPECT_NEAR(std::fmod(won, 360.0f), 0.0f, 1e-3f);
        // One tick as the disc starts and one at every partition boundary that passed the pointer
        // before the last, where the disc comes to rest.
        EXPECT_EQ(_popup->TicksPlayed(), static_cast<int>(c.target / 45.0f)) << c.index;
        Popups().ClearAllPopups();
        Harness().Step();
    }
}

TEST_F(WheelOfFortunePopupTest, EachStateShowsItsButtonsAndTextsInTheCurrentLanguage) {
    WheelOfFortune& wheel = Wheel();
    Open();
    ASSERT_EQ(_popup->CurrentState(), PopupState::WaitingForSpin);
    EXPECT_EQ(Title(), "FORTUNE SPINNER");
    EXPECT_EQ(Bottom(), Localization::Key("wheel_of_fortune_spin")->Translate());
    EXPECT_TRUE(Named("NormalSpinButton").ActiveSelf());
    EXPECT_TRUE(Named("PremiumSpinButton").ActiveSelf());
    EXPECT_FALSE(Named("CollectButton").ActiveSelf());
    EXPECT_TRUE(Named("NormalSpinButton").GetComponent<InteractableButton>()->Interactable());
    // The titles follow the language.
    Localization::SetCurrentCulture(&CultureNamed("Chinese_Simplified"));
    Harness().Step();
    EXPECT_EQ(Title(), "幸运转盘");
    Localization::SetCurrentCulture(&CultureNamed("English"));
    Harness().Step();

    // A win: congratulations, the won partition highlighted and the others greyed, collect offered.
    engine::Random::InitState(3);
    int index = -1;
    while (index < 0 || Stored[static_cast<std::size_t>(index)].IsEmpty()) {
        wheel.NormalSpin();
        ASSERT_TRUE(wheel.PendingReward().has_value());
        index = wheel.PendingReward()->Index();
        if (Stored[static_cast<std::size_t>(index)].IsEmpty()) {
            ASSERT_TRUE(StepUntil(PopupState::NoReward));
            // An empty partition: too bad, and the button reads "OK".
            EXPECT_EQ(Title(), "TOO BAD...");
            EXPECT_EQ(Named("CollectButton").GetComponentInChildren<engine::Text>()->GetText(), "OK");
            _popup->OnCollectClicked();
            EXPECT_TRUE(_popup->Winnings().empty());
            ASSERT_TRUE(StepUntil(PopupState::WaitingForSpin));
        }
    }
    ASSERT_TRUE(StepUntil(PopupState::CollectReward));
    EXPECT_EQ(Title(), "CONGRATULATIONS!");
    EXPECT_EQ(Bottom(), Localization::Key("collect_your_reward")->Translate());
    EXPECT_FALSE(Named("NormalSpinButton").ActiveSelf());
    EXPECT_TRUE(Named("CollectButton").ActiveSelf());
    const std::vector<WheelOfFortunePartition*> partitions = _popup->Partitions();
    ASSERT_EQ(partitions.size(), 8u);
    for (std::size_t i = 0; i < partitions.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        EXPECT_NE(partitions[i]->BackgroundColor(), partitions[static_cast<std::size_t>(index)]->BackgroundColor()) << i;
    }
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    Harness().Step();
    EXPECT_EQ(Title(), "تبریک!");
    Localization::SetCurrentCulture(&CultureNamed("English"));

    // Without the normal price the normal spin greys; the premium one stays pressable.
    _popup->OnCollectClicked();
    ASSERT_TRUE(StepUntil(PopupState::WaitingForSpin));
    const Decimal cash = State().Balance().GetValue("Cash");
    ASSERT_TRUE(State().SpendCurrencies(Currency("Cash", cash - Decimal(99)), CurrenciesSpentReason::Unknown));
    Harness().Step();
    EXPECT_FALSE(Named("NormalSpinButton").GetComponent<InteractableButton>()->Interactable());
    EXPECT_TRUE(Named("PremiumSpinButton").GetComponent<InteractableButton>()->Interactable());
}

// Collecting a win bursts its currency at the partition that won it, where it is drawn frames later.
TEST_F(WheelOfFortunePopupTest, CollectingBurstsTheWonCurrencyAtItsPartition) {
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("Particles"));
    Wheel(3);  // 40 experience won on an earlier visit
    Open();
    ASSERT_TRUE(StepUntil(PopupState::CollectReward));
    DrawnFrames frames(Harness());
    frames.Run(1);
    _popup->OnCollectClicked();
    Harness().Step();
    const std::vector<SpawnedParticles*> bursts = engine::Object::FindObjectsOfType<SpawnedParticles>();
    ASSERT_EQ(bursts.size(), 1u);
    auto glow = std::make_unique<DrawnGlow>();
    ASSERT_TRUE(glow->Mark(*bursts.front()));
    frames.Run(6);
    const engine::Vector3 at = _popup->Partitions()[3]->ParticlePosition();
    const std::optional<engine::Vector2> drawn = glow->Middle(frames.List());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_NEAR(drawn->x, at.x, 1.0f);
    EXPECT_NEAR(drawn->y, static_cast<float>(engine::Screen::Height()) - at.y, 1.0f);
    // Gone before the marker picture it draws with.
    engine::Object::Destroy(bursts.front()->GetGameObject());
    Harness().Step();
}

TEST_F(WheelOfFortunePopupTest, TwoWinsOfOneCurrencyAddUpOnOneLineOfTheWinningsPanel) {
    // Every partition of every set gives 500 cash.
    _config = std::make_unique<WheelConfig>(
        "wheelOfFortune.type=wheelOfFortune\nwheelOfFortune.normalPrice=Cash,100\nwheelOfFortune.premiumPrice=Gold,2\n"
        "s.type=wheelOfFortuneStreak\ns.rewards=[Cash,500|Cash,500|Cash,500|Cash,500|Cash,500|Cash,500|Cash,500|Cash,500]\n");
    WheelOfFortune& wheel = Wheel(0);  // 500 cash won on an earlier visit
    Open();
    ASSERT_TRUE(StepUntil(PopupState::CollectReward));
    _popup->OnCollectClicked();
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(1500));
    ASSERT_TRUE(StepUntil(PopupState::WaitingForSpin));
    ASSERT_EQ(_popup->Winnings().size(), 1u);

    _popup->OnNormalSpinClicked();
    ASSERT_TRUE(StepUntil(PopupState::CollectReward));
    _popup->OnCollectClicked();
    ASSERT_TRUE(StepUntil(PopupState::WaitingForSpin));
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(1900));
    ASSERT_EQ(_popup->Winnings().size(), 1u) << "one line per currency";
    EXPECT_EQ(_popup->Winnings()[0]->Won(), Currency("Cash", Decimal(1000)));
    Harness().Step(30, 0.05f);
    EXPECT_EQ(_popup->Winnings()[0]->ShownAmount(), Decimal(1000));

    // Closing while a reward waits collects it; closing during a spin does nothing.
    _popup->OnPremiumSpinClicked();
    Harness().Step();
    ASSERT_EQ(_popup->CurrentState(), PopupState::Spinning);
    _popup->OnCloseClicked();
    Harness().Step();
    EXPECT_TRUE(_popup->IsOpen());
    ASSERT_TRUE(StepUntil(PopupState::CollectReward));
    _popup->OnCloseClicked();
    EXPECT_FALSE(wheel.PendingReward().has_value());
    EXPECT_EQ(State().Balance().GetValue("Cash"), Decimal(2400));
    ASSERT_TRUE(Harness().StepUntil([&] { return !_popup->IsOpen(); }, 100, 0.05f));
    EXPECT_TRUE(_popup->Winnings().empty());

    // The next visit starts afresh: a new disc, an empty panel.
    Open();
    Harness().Step(5, 0.05f);
    EXPECT_EQ(_popup->CurrentState(), PopupState::WaitingForSpin);
    EXPECT_EQ(_popup->Partitions().size(), 8u);
    _popup->OnNormalSpinClicked();
    ASSERT_TRUE(StepUntil(PopupState::CollectReward));
    _popup->OnCollectClicked();
    ASSERT_TRUE(StepUntil(PopupState::WaitingForSpin));
    ASSERT_EQ(_popup->Winnings().size(), 1u);
    EXPECT_EQ(_popup->Winnings()[0]->Won(), Currency("Cash", Decimal(500)));
}

TEST_F(WheelOfFortunePopupTest, TwentyLampsRingTheDiscBlinkingInTurnEverySecond) {
    Wheel();
    Open();
    Harness().Step();  // laid out
    const std::vector<WheelOfFortuneLamp*> lamps = _popup->GetGameObject().GetComponentsInChildren<WheelOfFortuneLamp>(true);
    ASSERT_EQ(lamps.size(), 20u);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const engine::Vector3 at = lamps[i]->GetTransform().LocalPosition();
        EXPECT_NEAR(std::hypot(at.x, at.y), WheelOfFortunePopup::LampRadius, 0.01f) << i;
        EXPECT_EQ(lamps[i]->IsOn(), i % 2 == 0) << i;
    }
    Harness().Step(18, 0.05f);
    EXPECT_TRUE(lamps[0]->IsOn());
    Harness().Step(2, 0.05f);
    EXPECT_FALSE(lamps[0]->IsOn());
    EXPECT_TRUE(lamps[1]->IsOn());
}

}  // namespace
}  // namespace kor::testing
