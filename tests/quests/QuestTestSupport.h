// Test support for the quests: a game start on the harness (trusted clock offline, following the
// harness's device clock) with the game state, the statistics and the quest factory, and quest
// configurations read from property text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "quests/DailyQuestProperties.h"
#include "quests/OngoingQuestProperties.h"
#include "quests/QuestFactory.h"
#include "quests/QuestGroupProperties.h"
#include "quests/QuestsManagerProperties.h"
#include "quests/SpecialQuestProperties.h"

namespace kor::testing {

// Quest configuration objects over one property text, kept as long as it.
class QuestConfig {
public:
    explicit QuestConfig(std::string_view text)
        : _dict(ConfigurationText{text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))) {}

    const OngoingQuestProperties& Ongoing(const std::string& key) { return Keep<OngoingQuestProperties>(key); }
    const DailyQuestProperties& Daily(const std::string& key) { return Keep<DailyQuestProperties>(key); }
    const SpecialQuestProperties& Special(const std::string& key) { return Keep<SpecialQuestProperties>(key); }

    // The quests manager's configuration: every ongoing quest, daily quest and group by its "type",
    // in text order, and the all-daily quest when there is one.
    std::unique_ptr<QuestsManagerProperties> ManagerProperties() {
        std::vector<const OngoingQuestProperties*> ongoing;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", OngoingQuestProperties::TypeName))
            ongoing.push_back(&Ongoing(key));
        std::vector<const DailyQuestProperties*> daily;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", DailyQuestProperties::TypeName))
            if (key != DailyQuestProperties::AllDailyQuestsQuestBaseKey) daily.push_back(&Daily(key));
        std::vector<const QuestGroupProperties*> groups;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", QuestGroupProperties::TypeName))
            groups.push_back(&Keep<QuestGroupProperties>(key));
        const DailyQuestProperties* allDaily = nullptr;
        if (_dict.HasBaseKey(DailyQuestProperties::AllDailyQuestsQuestBaseKey))
            allDaily = &Daily(DailyQuestProperties::AllDailyQuestsQuestBaseKey);
        return std::make_unique<QuestsManagerProperties>(
            std::make_unique<OngoingQuestsManagerProperties>(std::move(ongoing)),
            std::make_unique<DailyQuestsManagerProperties>(allDaily, std::move(daily), std::move(groups)));
    }

private:
    template <class T>
    const T& Keep(const std::string& key) {
        _objects.push_back(std::make_unique<T>(_dict, key));
        return static_cast<const T&>(*_objects.back());
    }

    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<BaseProperties>> _objects;
};

class QuestTest : public GameStatsTest {
protected:
    void TearDown() override {
        _factory.reset();
        GameStatsTest::TearDown();
    }

    // A new game (or the next start on the same save) with its quest factory.
    QuestFactory& StartQuestGame() {
        _factory.reset();
        StartGame();
        _factory = std::make_unique<QuestFactory>(State(), Stats());
        return *_factory;
    }
    // Saves the game state, ends the factory and everything built on it first, and starts again on
    // the same save tree.
    QuestFactory& RestartQuestGame() {
        _factory.reset();
        RestartGameState();
        _factory = std::make_unique<QuestFactory>(State(), Stats());
        return *_factory;
    }
    QuestFactory& Factory() { return *_factory; }
    // Runs one frame of the given seconds: the trusted clock moves by as much.
    void Pass(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }

    static FlyingCurrenciesData NoFlight() { return FlyingCurrenciesData(nullptr, 1); }

private:
    std::unique_ptr<QuestFactory> _factory;
};

}  // namespace kor::testing
