// For games in the enabled group of the expansion and big-warehouse A/B flag, once the city has five
// buildings and a land block can be bought: the advisor explains land expansions, gives the player
// the gold price of the block with the most land (once per game) and leads the purchase with gold.
// It stops when its island goes away or no block can be found, and may begin again later.
#pragma once

#include <cstdint>
#include <string_view>

#include "currency/Currency.h"
#include "engine/core/Handle.h"
#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class ExpansionBlock;
class GameState;
class GameStats;
class IsometricGrid;
class IsometricIsland;
class KorExpansions;

class ExpansionTutorial final : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        IntroText1 = 1,
        IntroText2 = 2,
        IntroText3 = 3,
        IntroText4 = 4,
        OpenExpansion = 5,
        BuyExpansion = 6,
        FinishText = 7,
    };

    static constexpr std::string_view HasGiftedCurrenciesKey = "HasGiftedCurrencies";
    // A game needs more buildings than this for the tutorial.
    static constexpr std::int32_t MinimumBuildings = 4;

    // The game state and statistics are not owned (none: the tutorial never begins).
    ExpansionTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                      PopupManager* popupManager, WorldMap* worldMap, GameState* gameState, GameStats* gameStats,
                      bool expansionWarehouseTutorialsEnabled);

    TutorialType GetTutorialType() const override { return TutorialType::Expansion; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;
    void Release() override;
    void OnPopupOpened(const PopupRequestPtr& request) override;
    void OnPopupClosed(const PopupRequestPtr& request, bool instant) override;

    TutorialState State() const { return _state; }
    // The block the tutorial is about while it can still be unlocked, or none.
    ExpansionBlock* Block() const;
    bool HasProvidedCurrencies() const;
    void SetHasProvidedCurrencies(bool provided);
    // "Gold" with the gold part of the block's price.
    Currency ExpansionGoldCost() const;

    // Called by the view.
    void TextDismissed();
    void OnIslandChanged(IsometricIsland* island);
    void ExpansionUnlocked();

    // Of the blocks that can be unlocked, the one with the most land cells (neither without surface
    // nor water); the first on a tie; none when no block can be unlocked.
    static ExpansionBlock* ChooseBlock(const KorExpansions& expansions, const IsometricGrid* grid);

private:
    // Keeps the remembered block while it can still be unlocked, else looks for one on the island
    // shown now; with no island shown, keeps what it has. Whether a block is remembered.
    bool FindExpansionBlock() const;
    void SetState(TutorialState state);

    GameState* _gameState;  // not owned
    GameStats* _gameStats;  // not owned
    bool _expansionWarehouseTutorialsEnabled;
    TutorialState _state = TutorialState::None;
    // The block lives as long as the expansions of its island (the block is theirs).
    mutable ExpansionBlock* _block = nullptr;
    mutable engine::Handle<KorExpansions> _blockOwner;
};

}  // namespace kor
