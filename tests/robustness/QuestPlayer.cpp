// The child process of the quest kill test: a scripted player who lays a road every frame and
// collects the roads quest each time its ladder's next step is reached, the game being saved every
// frame as the autosave does (the quests and the balance written into the tree first, as the game's
// save does), until the process kills itself with SIGKILL at the frame given as the second argument,
// by the third: 0 before that frame's save, 1 after it, 2 in the middle of the first collection from
// that frame on (with a save made there, as a listener that saves would). The test then reads the
// folder: the cash is the starting cash plus one reward for each step the saved ladder has passed.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "currency/FlyingCurrenciesData.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/PopupManager.h"
#include "quests/QuestFactory.h"
#include "quests/QuestsManager.h"
#include "robustness/QuestKillRecord.h"
#include "store/MoreCashGoldPopupRequester.h"

int main(int argc, char** argv) {
    using namespace kor;
    using kor::robustness::QuestKillRecord;
    if (argc != 4) {
        std::fprintf(stderr, "usage: kor5_quest_player <save folder> <kill frame> <moment 0|1|2>\n");
        return 2;
    }
    const long long killFrame = std::strtoll(argv[2], nullptr, 10);
    const int moment = std::atoi(argv[3]);
    // The trusted clock stays offline: nothing listens on this port.
    engine::Settings::LoadFromText(std::string(AntiCheatDateTime::HostSettingKey) + "=http://127.0.0.1:1\n");
    StorageController::Initialize(std::string(argv[1]));
    const StorageDictionary& root = StorageController::GameRoot();

    engine::testing::Harness harness;
    const CombinedPropertiesDictionary dict(ConfigurationText{QuestKillRecord::Configuration},
                                            PropertiesDictionary(Parser::ParsePropertyFileFormat("")));
    const LevelProperties level(dict, "level1");
    const OngoingQuestProperties roads(dict, "roads");
    GameStateProperties stateProperties({&level}, {});
    Multipliers multipliers;
    PopupManager popups;
    RoutineRunner runner("GameRoutineRunner");
    MoreCashGoldPopupRequester requester(popups);
    GameState state(root.GetStorageDict("GameState"), multipliers, requester, runner, stateProperties);
    GameStats stats(root.GetStorageDict("GameStats"), state);
    QuestFactory factory(state, stats);
    QuestsManager quests(root.GetStorageDict("QuestsManager"), state, stats, runner, factory,
                         QuestsManagerProperties(std::make_unique<OngoingQuestsManagerProperties>(
                                                     std::vector<const OngoingQuestProperties*>{&roads}),
                                                 std::make_unique<DailyQuestsManagerProperties>(
                                                     nullptr, std::vector<const DailyQuestProperties*>{},
                                                     std::vector<const QuestGroupProperties*>{})));
    // A save writes the balance and the quests into the tree first, as the game's does.
    StorageController::SerializeEvent() += [&state, &quests] {
        state.Serialize();
        quests.Serialize();
    };

    // A new game: the starting cash, saved with the mark that it was given.
    if (!root.Get<bool>(QuestKillRecord::SetUpKey, false)) {
        state.GiveCurrencies(Currencies("Cash", Decimal(QuestKillRecord::StartCash)), CurrenciesEarnedReason::Unknown);
        root.Set(QuestKillRecord::SetUpKey, true);
        StorageController::Save();
    }

    long long frame = 0;
    if (moment == 2) {
        state.CurrenciesEarnedEvent += [&frame, killFrame](const Currencies&, CurrenciesEarnedReason reason) {
            if (frame < killFrame || reason != CurrenciesEarnedReason::Quest) return;
            StorageController::Save();
            ::raise(SIGKILL);
        };
    }
    Quest& quest = *quests.OngoingQuestsManager().OngoingQuests().front();
    for (;; ++frame) {
        if (frame == killFrame && moment == 0) ::raise(SIGKILL);
        stats.SetNumberOfRoadsBuilt(stats.NumberOfRoadsBuilt() + 1);
        // Every other frame the reward waits a frame before the player collects it.
        if (frame % 2 == 0 && quest.State() == QuestState::Achieved) quest.Collect(FlyingCurrenciesData(nullptr, 1));
        harness.Step();
        StorageController::Save();
        if (frame == killFrame && moment == 1) ::raise(SIGKILL);
    }
}
