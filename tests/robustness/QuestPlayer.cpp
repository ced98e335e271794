// The child process of the quest kill test: a scripted player who lays a road every frame and
// collects the roads quest each time its ladder's next step is reached; the rewards' experience
// raises the level, each level-up opens the level-up popup (as the heads-up display's level view
// asks for it) and the player closes it a few frames later, which pays the level's reward. The game
// is saved every frame as the autosave does (the quests and the balance written into the tree first,
// as the game's save does), until the process kills itself with SIGKILL at the frame given as the
// second argument, by the third: 0 before that frame's save, 1 after it, 2 in the middle of the first
// collection from that frame on, 3 in the middle of the first level-up payment from that frame on
// (with a save made there, as a listener that saves would). The test then reads the folder: the cash,
// with the level-up reward still pending, is the starting cash plus one reward for each step the
// saved ladder has passed and one for each level the saved level has passed.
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
#include "events/LevelUpPopup.h"
#include "events/LevelUpPopupRequest.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/QuestFactory.h"
#include "quests/QuestsManager.h"
#include "robustness/QuestKillRecord.h"
#include "store/MoreCashGoldPopupRequester.h"

int main(int argc, char** argv) {
    using namespace kor;
    using kor::robustness::QuestKillRecord;
    if (argc != 4) {
        std::fprintf(stderr, "usage: kor5_quest_player <save folder> <kill frame> <moment 0|1|2|3>\n");
        return 2;
    }
    const long long killFrame = std::strtoll(argv[2], nullptr, 10);
    const int moment = std::atoi(argv[3]);
    // The trusted clock stays offline: nothing listens on this port.
    engine::Settings::LoadFromText(std::string(AntiCheatDateTime::HostSettingKey) + "=http://127.0.0.1:1\n");
    StorageController::Initialize(std::string(argv[1]));
    const StorageDictionary& root = StorageController::GameRoot();

    engine::testing::Harness harness;
    const std::string configuration = QuestKillRecord::Configuration();
    const CombinedPropertiesDictionary dict(ConfigurationText{configuration},
                                            PropertiesDictionary(Parser::ParsePropertyFileFormat("")));
    std::vector<std::unique_ptr<LevelProperties>> levels;
    std::vector<const LevelProperties*> levelTable;
    for (std::int32_t level = 1; level <= QuestKillRecord::Levels; ++level) {
        levels.push_back(std::make_unique<LevelProperties>(dict, QuestKillRecord::LevelKey(level)));
        levelTable.push_back(levels.back().get());
    }
    const OngoingQuestProperties roads(dict, "roads");
    GameStateProperties stateProperties(levelTable, {});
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
    // The level-up popup on its canvas, shown for each level-up as the level view asks for it.
    engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
    auto& popupView = canvas.AddComponent<PopupManagerView>();
    LevelUpPopup& levelUp = LevelUpPopup::Create(canvas);
    popupView.AddPopup(levelUp);
    popupView.Initialize(popups, nullptr);
    levelUp.Initialize(state, {}, nullptr);
    state.LevelUpEvent += [&popups, &state](std::int32_t, std::int32_t newLevel) {
        popups.RequestPopup(std::make_shared<LevelUpPopupRequest>(newLevel, state.GetLevelReward(newLevel)));
    };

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
    if (moment == 2 || moment == 3) {
        const CurrenciesEarnedReason killed = moment == 2 ? CurrenciesEarnedReason::Quest : CurrenciesEarnedReason::LevelUp;
        state.CurrenciesEarnedEvent += [&frame, killFrame, killed](const Currencies&, CurrenciesEarnedReason reason) {
            if (frame < killFrame || reason != killed) return;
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
        // The popup of a level-up is read for a few frames, then continued.
        if (frame % 3 == 0 && levelUp.IsOpen()) levelUp.OnContinueClicked();
        harness.Step();
        StorageController::Save();
        if (frame == killFrame && moment == 1) ::raise(SIGKILL);
    }
}
