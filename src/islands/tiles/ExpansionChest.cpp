/*
 * Runs an expansion chest from its drop-in to its removal. The first Initialize sets it up as a
 * tile, the second binds it to its block, follows the lock state of its cell and either starts the
 * drop-in or shows the idle look. A tap leads to a buy offer or to Collect, which runs the command
 * that pays the tokens; PlayOpening then plays the effects and destroys the tile. Two states hold
 * taps back from Collect: a stored enter routine while it drops in, and the collecting flag once
 * it is opening.
 */
#include "islands/tiles/ExpansionChest.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "economy/state/GameState.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "city/commands/OpenExpansionChest.h"
#include "islands/ExpansionBlock.h"
#include "islands/KorExpansions.h"
#include "islands/expansions/BuyExpansionPopupRequest.h"
#include "islands/grid/GridElement.h"
#include "islands/grid/IsometricGrid.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {

// Without an audio manager the chest plays on silently.
void Play(Clip clip) {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip, false, 1.0f, 0.0f);
}

// A missing tweener counts as not playing, so the loops that wait on it end at once.
bool Playing(const engine::Handle<tweening::Tweener>& tweener) {
    const tweening::Tweener* t = tweener.Get();
    return t != nullptr && t->IsPlaying();
}

}  // namespace

void ExpansionChest::SetParts(CurrencyAnimationSource* currencyAnimationSource, tweening::Tweener* enterTweener,
                              engine::GameObject* lockedIdleObjectLand, engine::GameObject* lockedIdleObjectWater,
                              engine::GameObject* unlockedIdleObjectLand, engine::GameObject* unlockedIdleObjectWater,
                              tweening::Tweener* exitTweener) {
    _currencyAnimationSource = currencyAnimationSource;
    _enterTweener = enterTweener;
    // The slots follow the order of IdleLook after None, which SetIdleState relies on.
    _idleObjects[0] = lockedIdleObjectLand;
    _idleObjects[1] = lockedIdleObjectWater;
    _idleObjects[2] = unlockedIdleObjectLand;
    _idleObjects[3] = unlockedIdleObjectWater;
    _exitTweener = exitTweener;
}

void ExpansionChest::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                                const GridTileProperties* properties, std::optional<GridIndex> index) {
    // The cast also gives null for a null configuration, so that throws too, before the base has
    // set up the tile.
    _properties = dynamic_cast<const ExpansionChestProperties*>(properties);
    if (_properties == nullptr) throw std::invalid_argument("An expansion chest needs ExpansionChestProperties");
    if (PlingManager* plings = _plingManager.Get(); plings != nullptr && context.overlayManager != nullptr)
        plings->Initialize(*context.overlayManager);
    GridTile::Initialize(std::move(storage), isometricGrid, context, properties, index);
}

void ExpansionChest::Initialize(ExpansionBlock& expansionBlock, bool enter) {
    _expansionBlock = &expansionBlock;
    if (CurrencyAnimationSource* source = _currencyAnimationSource.Get()) source->Initialize(this);
    // The flag keeps a second call from subscribing twice, which would run the handler twice for
    // each change.
    if (GridElement* cell = Element(); cell != nullptr && !_subscribed) {
        cell->UnlockedChangedEvent += GridElement::UnlockedChangedEventHandler::Bind(this, &ExpansionChest::OnCellUnlockedChanged);
        _subscribed = true;
    }
    if (enter) {
        _enterAnimationRoutine = StartCoroutine(EnterAnimation());
    } else {
        SetIdleState(true, AnchorUnlocked());
    }
}

bool ExpansionChest::AnchorUnlocked() const {
    const GridElement* cell = Element();
    return cell != nullptr && cell->Unlocked();
}

bool ExpansionChest::AnchorOnWater() const {
    const GridElement* cell = Element();
    return cell != nullptr && cell->Type() == SurfaceType::Water;
}

// Inactive means the look None: the idle objects are switched off and the tint returns to plain
// white.
void ExpansionChest::SetIdleState(bool active, bool unlocked) {
    _idleLook = IdleLook::None;
    if (active) {
        const bool water = AnchorOnWater();
        _idleLook = unlocked ? (water ? IdleLook::UnlockedWater : IdleLook::UnlockedLand)
                             : (water ? IdleLook::LockedWater : IdleLook::LockedLand);
    }
    // None is 0 and the looks count from 1, so slot i belongs to look i + 1: LockedWater is 2 and
    // switches on slot 1 alone.
    for (int i = 0; i < 4; ++i)
        if (engine::GameObject* object = _idleObjects[i].Get())
            object->SetActive(static_cast<int>(_idleLook) == i + 1);
    // A chest on land not owned yet stands in a dimmed look.
    const bool locked = _idleLook == IdleLook::LockedLand || _idleLook == IdleLook::LockedWater;
    SetColor(locked ? engine::Color{0.62f, 0.62f, 0.7f, 1.0f} : engine::Color{1, 1, 1, 1});
}

// During the drop-in a change shows no idle look yet; EnterAnimation reads the cell again when it
// ends, so the change is not lost.
void ExpansionChest::OnCellUnlockedChanged(bool unlocked) { SetIdleState(!Entering(), unlocked); }

engine::Routine ExpansionChest::EnterAnimation() {
    // Waiting a frame puts the steps below after StartCoroutine has returned and its result is
    // stored. The reset further down then clears a stored value, and Entering() turns false.
    co_yield engine::NextFrame();
    Play(Clip::ChestAppear);
    if (tweening::Tweener* enter = _enterTweener.Get()) enter->Play();
    while (Playing(_enterTweener)) co_yield engine::NextFrame();
    Play(Clip::ChestHitFloor);
    // From here on Entering() is false, so a tap on an unlocked chest can collect it.
    _enterAnimationRoutine.reset();
    SetIdleState(true, AnchorUnlocked());
}

void ExpansionChest::Collect() {
    if (_collecting) return;
    KorExpansions* owner = _expansionBlock != nullptr ? _expansionBlock->Owner() : nullptr;
    CityLand* land = owner != nullptr ? owner->Model() : nullptr;
    if (land == nullptr) {
        engine::Log::Warning("A chest without the land of its island cannot be opened");
        return;
    }
    const std::int32_t low = _properties != nullptr ? _properties->MinTokens() : 5;
    const std::int32_t high = _properties != nullptr ? _properties->MaxTokens() : 10;
    // The end is passed as high + 1 so that the upper bound itself can be drawn: the fallback
    // bounds 5 and 10 become Range(5, 11).
    const std::int32_t tokens = engine::Random::Range(low, high + 1);
    // Off the grid and out of the save with the tokens paid, in one go; the land's change then starts
    // the opening (PlayOpening).
    OpenExpansionChest open(*land,
                            CommandServices{.gameState = Context().gameState,
                                            .gameStats = Context().gameStats,
                                            .requestSave = Context().saveUpload},
                            OpenExpansionChest::Request{.chest = Index(), .tokens = tokens, .earnSource = this});
    // A refused command ends here, before the plings are shown. Collect does not set the
    // collecting flag itself, so a refusal does not block a later tap.
    if (const CommandAnswer answer = open.Execute(); !answer.Allowed()) {
        engine::Log::Warning("The chest at " + Index().ToString() + " cannot be opened: " + std::string(ToString(answer.reason)));
        return;
    }
    if (PlingManager* plings = _plingManager.Get(); plings != nullptr && Context().timing != nullptr)
        plings->ShowCurrencyPlings(*Context().timing, Currency::TokenCurrency(Decimal(tokens)));
}

void ExpansionChest::PlayOpening() {
    // Set before the animation starts, so that taps and further Collect calls are ignored while it
    // plays. It is not cleared again, because the tile is destroyed at the end.
    _collecting = true;
    StartCoroutine(OpenAnimation());
}

engine::Routine ExpansionChest::OpenAnimation() {
    SetIdleState(false, false);
    if (engine::ParticleSystem* coins = _coinParticles.Get()) coins->Play();
    Play(Clip::ChestCollect);
    // Ten coin sounds 0.15 seconds apart take 1.5 seconds. With the waits of 0.2 and 0.8 seconds
    // after them the exit starts about 2.5 seconds in, when the coins of ChestCoins, thrown for
    // 1.2 seconds and living at most 1.1, are gone.
    for (int i = 0; i < 10; ++i) {
        Play(Clip::ChestCoins);
        co_yield engine::WaitForSeconds(0.15f);
    }
    co_yield engine::WaitForSeconds(0.2f);
    Play(Clip::ChestClose);
    co_yield engine::WaitForSeconds(0.8f);
    Play(Clip::ChestDisappear);
    // Without an exit tweener the tile is destroyed right away.
    if (tweening::Tweener* exit = _exitTweener.Get()) exit->Play();
    while (Playing(_exitTweener)) co_yield engine::NextFrame();
    // The save holds it opened since its command ran: nothing more to save.
    DestroyTile();
}

// The lock is checked before the drop-in, so a locked chest offers its land even while it is still
// dropping in.
void ExpansionChest::OnPointerClick(engine::PointerEventData&) {
    if (_collecting || _expansionBlock == nullptr) return;
    if (!AnchorUnlocked()) {
        PopupManager* popups = Context().popupManager;
        if (popups == nullptr) return;
        // The popup can stay open for a while, so its button keeps a handle and the block's
        // coordinates instead of a block pointer. The block is looked up when the button is
        // pressed, and if it is not found nothing opens.
        const engine::Handle<KorExpansions> expansions(_expansionBlock->Owner());
        const GridIndex blockIndex(_expansionBlock->U(), _expansionBlock->V());
        auto request = std::make_shared<GenericPopupRequest>("expansion_chest_locked", false);
        request->SetTexts(Localization::Key("locked"), Localization::Key("expansion_chest_locked"), nullptr)
            .SetGreenButton(Localization::Key("buy"), nullptr,
                            [popups, expansions, blockIndex] {
                                KorExpansions* owner = expansions.Get();
                                ExpansionBlock* block = owner != nullptr ? owner->GetBlock(blockIndex.u, blockIndex.v) : nullptr;
                                if (block != nullptr) popups->RequestPopup(std::make_shared<BuyExpansionPopupRequest>(*block));
                            })
            .SetRedCancelButton()
            .SetIcon(UISpriteAssetCollection::IsAvailable()
                         ? UISpriteAssetCollection::Instance()->GetSprite(UISpriteType::ExpansionChest)
                         : nullptr);
        popups->RequestPopup(request);
        return;
    }
    // A tap on an unlocked chest that is still dropping in is ignored.
    if (!Entering()) Collect();
}

void ExpansionChest::OnDestroy() {
    // The handler is removed with the same object and method it was added with, so the cell does
    // not call a destroyed chest. The bounds check guards the lookup of the cell by index.
    if (_subscribed) {
        if (IsometricGrid* grid = Grid(); grid != nullptr && grid->IsWithinBounds(Index())) {
            (*grid)[Index()].UnlockedChangedEvent -=
                GridElement::UnlockedChangedEventHandler::Bind(this, &ExpansionChest::OnCellUnlockedChanged);
        }
        _subscribed = false;
    }
    // The base's teardown runs last, after the grid and the index have been read above.
    GridTile::OnDestroy();
}

}  // namespace kor
