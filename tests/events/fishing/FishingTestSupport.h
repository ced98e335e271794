// Test support for the fishing event: the quest test's game (game state, statistics and quest factory
// on the harness, the trusted clock following its clock) with the event's configuration read from
// property text, the game's clocks, English texts, and a fishing event built on the game root's "FishingEvent".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "events/fishing/FishingEvent.h"
#include "events/fishing/FishingEventProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "foundation/time/Timing.h"
#include "localization/Localization.h"
#include "quests/QuestTestSupport.h"

namespace kor::testing {

// A quest of 30 minutes for one rod: catch 100 fish for 3 gold. The event and the minigame keep
// their defaults unless the text gives more.
inline constexpr std::string_view FishingConfigText =
    "fishingQuest.identifier=fishing\nfishingQuest.questType=fishingEvent\nfishingQuest.randomTargets=[100]\n"
    "fishingQuest.randomRewards=[Gold,3]\nfishingQuest.durationSeconds=1800\nfishingQuest.startCost=FishingRod,1\n";

// The fishing event's configuration over one property text, as the registry builds it.
class FishingConfig {
public:
    explicit FishingConfig(std::string text)
        : _text(std::move(text)),
          _dict(ConfigurationText{_text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          _properties(std::make_unique<FishingEventProperties>(
              _dict, FishingEventProperties::BaseKeyName,
              std::make_unique<const FishingMinigameProperties>(_dict, FishingMinigameProperties::BaseKeyName),
              std::make_unique<const SpecialQuestProperties>(_dict, SpecialQuestProperties::FishingQuestBaseKey))) {}

    const FishingEventProperties& Event() const { return *_properties; }
    const FishingMinigameProperties& Minigame() const { return _properties->MinigameProperties(); }

private:
    std::string _text;
    CombinedPropertiesDictionary _dict;
    std::unique_ptr<FishingEventProperties> _properties;
};

class FishingTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // Texts are read in English.
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        StartQuestGame();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
    }
    void TearDown() override {
        _event.reset();
        _timing.reset();
        Localization::ResetForTesting();
        QuestTest::TearDown();
    }

    void UseFishingConfig(std::string extra) { _config = std::make_unique<FishingConfig>(std::string(FishingConfigText) + extra); }

    // The event as the game builds it at a start, on the game root's "FishingEvent".
    FishingEvent& NewEvent() {
        _event.reset();
        _event = std::make_unique<FishingEvent>(StorageController::GameRoot().GetStorageDict("FishingEvent"),
                                                _config->Event(), Factory(), State(), Popups(), Runner(), *_timing);
        return *_event;
    }
    // Saves the event and the game state and starts both again on the same save tree.
    FishingEvent& SaveAndRestart() {
        _event->Serialize();
        _event.reset();
        RestartQuestGame();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        return NewEvent();
    }

    void Earn(std::string_view currency, int amount) {
        State().EarnCurrencies(Currencies(std::string(currency), Decimal(amount)), CurrenciesEarnedReason::CheatMenu,
                               NoFlight());
    }
    Decimal Balance(std::string_view currency) { return State().Balance().GetValue(currency); }
    // Plays for the given seconds in frames of at most 10 s, so the played-seconds count moves on.
    void Play(double seconds) {
        while (seconds > 0) {
            const double step = seconds > 10 ? 10 : seconds;
            Pass(step);
            seconds -= step;
        }
    }

    FishingEvent& Event() { return *_event; }
    // The event goes as the game releases it (its minigame with it), before the scene.
    void ReleaseEvent() { _event.reset(); }
    const FishingConfig& Config() const { return *_config; }
    Timing& Clocks() { return *_timing; }

private:
    std::unique_ptr<FishingConfig> _config = std::make_unique<FishingConfig>(std::string(FishingConfigText));
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<FishingEvent> _event;
};

}  // namespace kor::testing
