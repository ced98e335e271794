/*
 * Leads the player through one land purchase: four texts, a gift of gold, the purchase itself and
 * a closing text. CanBegin and Begin both rely on FindExpansionBlock, which remembers the chosen
 * block beside a handle to the expansions that own it, so price, gift and affordability refer to
 * the same block. TextDismissed advances the texts, the popup callbacks move between OpenExpansion
 * and BuyExpansion, and ExpansionUnlocked leads to the last text. Each step change goes through
 * SetState, which informs the view and the stored progress.
 */
#include "quests/tutorial/ExpansionTutorial.h"

#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "islands/ExpansionBlock.h"
#include "islands/IsometricIsland.h"
#include "islands/KorExpansions.h"
#include "islands/expansions/BuyExpansionPopupRequest.h"
#include "islands/grid/IsometricGrid.h"

namespace kor {

ExpansionTutorial::ExpansionTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                     IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap,
                                     GameState* gameState, GameStats* gameStats,
                                     bool expansionWarehouseTutorialsEnabled)
    : IslandTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap),
      _gameState(gameState),
      _gameStats(gameStats),
      _expansionWarehouseTutorialsEnabled(expansionWarehouseTutorialsEnabled) {}

// The flag is stored while the current step is not, so a tutorial that starts over after a restart
// does not pay the gift twice.
bool ExpansionTutorial::HasProvidedCurrencies() const { return Storage().Get<bool>(HasGiftedCurrenciesKey, false); }
void ExpansionTutorial::SetHasProvidedCurrencies(bool provided) { Storage().Set(HasGiftedCurrenciesKey, provided); }

// The handle is tested before the raw pointer is given out, because the block does not outlive its
// expansions.
ExpansionBlock* ExpansionTutorial::Block() const { return _blockOwner.Get() != nullptr ? _block : nullptr; }

Currency ExpansionTutorial::ExpansionGoldCost() const {
    ExpansionBlock* block = Block();
    // Without a block the cost is zero gold, so callers need no test of their own.
    return Currency::GoldCurrency(block != nullptr ? block->Price().GetValue("Gold") : Decimal(0));
}

ExpansionBlock* ExpansionTutorial::ChooseBlock(const KorExpansions& expansions, const IsometricGrid* grid) {
    ExpansionBlock* chosen = nullptr;
    // Starting below zero lets a block with no land, or any block when there is no grid, still be
    // chosen: its count of 0 beats -1.
    std::int32_t most = -1;
    for (ExpansionBlock* block : expansions.AllBlocks()) {
        if (block == nullptr || !block->CanUnlock()) continue;
        std::int32_t land = 0;
        if (grid != nullptr) {
            const GridIndex origin = block->Origin();
            const GridSize size = block->Size();
            // Both ranges exclude their end: an origin of 8 with a size of 4 visits 8 to 11.
            for (std::int32_t u = origin.u; u < origin.u + size.u; ++u) {
                for (std::int32_t v = origin.v; v < origin.v + size.v; ++v) {
                    // A block may reach past the grid; cells outside it are skipped before the
                    // lookup and count as no land.
                    if (!grid->IsWithinBounds(u, v)) continue;
                    const SurfaceType type = (*grid)(u, v).Type();
                    if (type != SurfaceType::None && type != SurfaceType::Water) ++land;
                }
            }
        }
        // The strict comparison keeps the earlier block on a tie: counts of 6, 9 and 9 choose the
        // second block.
        if (land > most) {
            most = land;
            chosen = block;
        }
    }
    return chosen;
}

// Const because CanBegin needs it; the result goes into the mutable cache that Block reads.
bool ExpansionTutorial::FindExpansionBlock() const {
    IsometricIsland* island = IsometricIsland::Current();
    if (island == nullptr) return Block() != nullptr;
    if (ExpansionBlock* kept = Block(); kept != nullptr && kept->CanUnlock()) return true;
    KorExpansions* expansions = island->Expansions();
    _block = expansions != nullptr ? ChooseBlock(*expansions, island->IsometricGrid()) : nullptr;
    // Block and owner are always set together, since Block reports none when the handle is empty.
    _blockOwner = _block != nullptr ? expansions : nullptr;
    return _block != nullptr;
}

bool ExpansionTutorial::CanBegin() const {
    // The block search stands last, so it runs only when the cheaper conditions hold. Four
    // buildings are too few, five are enough.
    return IslandTutorial::CanBegin() && _expansionWarehouseTutorialsEnabled && _gameStats != nullptr &&
           _gameState != nullptr && _gameStats->NumberOfBuildings() > MinimumBuildings && FindExpansionBlock();
}

void ExpansionTutorial::Begin() {
    IslandTutorial::Begin();
    if (!FindExpansionBlock()) {
        // Finish, unlike Stop, records completion, so the tutorial is not offered again.
        Finish();
        return;
    }
    // A player who spent the gift elsewhere and cannot pay for the block any more is let go.
    if (HasProvidedCurrencies() && (_gameState == nullptr || !_gameState->CanAfford(ExpansionGoldCost()))) {
        Finish();
        return;
    }
    SetState(TutorialState::IntroText1);
}

void ExpansionTutorial::Release() {
    _block = nullptr;
    _blockOwner = nullptr;
    IslandTutorial::Release();
}

void ExpansionTutorial::SetState(TutorialState state) {
    // The step is stored before listeners are told, because they are called at once and may read
    // State.
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

void ExpansionTutorial::TextDismissed() {
    switch (_state) {
        case TutorialState::None: SetState(TutorialState::IntroText1); break;
        case TutorialState::IntroText1: SetState(TutorialState::IntroText2); break;
        case TutorialState::IntroText2: SetState(TutorialState::IntroText3); break;
        case TutorialState::IntroText3: SetState(TutorialState::IntroText4); break;
        case TutorialState::IntroText4:
            // The gift is paid before OpenExpansion is entered, so the gold is there when the
            // player is asked to buy. Without a game state nothing is paid and the flag stays
            // unset.
            if (!HasProvidedCurrencies() && _gameState != nullptr) {
                _gameState->EarnCurrencies(ExpansionGoldCost(), CurrenciesEarnedReason::TutorialGift,
                                           FlyingCurrenciesData(nullptr, 1));
                SetHasProvidedCurrencies(true);
            }
            SetState(TutorialState::OpenExpansion);
            break;
        case TutorialState::FinishText: Finish(); break;
        // These steps wait for a popup or for the unlocking of land; dismissing a text does not
        // move them.
        case TutorialState::OpenExpansion:
        case TutorialState::BuyExpansion: break;
    }
}

void ExpansionTutorial::OnPopupOpened(const PopupRequestPtr& request) {
    IslandTutorial::OnPopupOpened(request);
    if (dynamic_cast<const BuyExpansionPopupRequest*>(request.get()) != nullptr) SetState(TutorialState::BuyExpansion);
}

void ExpansionTutorial::OnPopupClosed(const PopupRequestPtr& request, bool instant) {
    IslandTutorial::OnPopupClosed(request, instant);
    // Only BuyExpansion falls back to OpenExpansion. If the block was unlocked before the popup
    // closes, the step is already FinishText and must not be pulled back.
    if (_state == TutorialState::BuyExpansion && dynamic_cast<const BuyExpansionPopupRequest*>(request.get()) != nullptr)
        SetState(TutorialState::OpenExpansion);
}

void ExpansionTutorial::ExpansionUnlocked() { SetState(TutorialState::FinishText); }

void ExpansionTutorial::OnIslandChanged(IsometricIsland* island) {
    // Forgetting the block first forces a new search; otherwise a block of the previous island
    // that can still be unlocked would be kept.
    _block = nullptr;
    _blockOwner = nullptr;
    if (island == nullptr || !FindExpansionBlock()) Stop();
}

}  // namespace kor
