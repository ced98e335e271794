/*
 * Runs the chest tutorial on two separate subscriptions to the chest source: one stops it when no
 * openable chest is left, the other finishes it when the player means to open one. Begin takes
 * both and Release drops both, while the shop popup suspends only the first for as long as it is
 * open. Steps come from Begin and from the view through ShopPopupOpened, and they pass through
 * SetState.
 */
#include "quests/tutorial/TreasureChestTutorial.h"

#include "presentation/popups/PopupType.h"
#include "quests/tutorial/ITreasureChestTutorialSource.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor {

// The shop's view lies above the tutorials: its requests are known by the view class they name.
class ShopPopup;

namespace {
using Handler = Callback<void()>;
bool IsShop(const PopupRequestPtr& request) { return request != nullptr && request->PopupType() == PopupType::Of<ShopPopup>(); }
}  // namespace

TreasureChestTutorial::TreasureChestTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                             IslandsManager* islandsManager, PopupManager* popupManager,
                                             WorldMap* worldMap, ITreasureChestTutorialSource* chests)
    : IslandTutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap), _chests(chests) {}

// The qualified call names the version that runs, since dispatch in a destructor goes no further
// than this class. The two flags let the unsubscribing here be repeated after an earlier Release.
TreasureChestTutorial::~TreasureChestTutorial() { TreasureChestTutorial::Release(); }

bool TreasureChestTutorial::CanBegin() const {
    return IslandTutorial::CanBegin() && Manager().InitialTutorialFinished() && _chests != nullptr &&
           _chests->HasOpenableChest();
}

void TreasureChestTutorial::Begin() {
    IslandTutorial::Begin();
    FollowOpenable(true);
    // The flag keeps a repeated Begin from binding the handler twice, which would call Finish
    // twice for one intent.
    if (_chests != nullptr && !_followingIntent) {
        _chests->ChestOpenIntentEvent() += Handler::Bind(this, &TreasureChestTutorial::OnChestOpenIntent);
        _followingIntent = true;
    }
    SetState(TutorialState::OpenShopPopup);
}

void TreasureChestTutorial::Release() {
    FollowOpenable(false);
    // The flag is set only behind the null check in Begin, so the chests exist whenever it is
    // true.
    if (_followingIntent) {
        _chests->ChestOpenIntentEvent() -= Handler::Bind(this, &TreasureChestTutorial::OnChestOpenIntent);
        _followingIntent = false;
    }
    IslandTutorial::Release();
}

void TreasureChestTutorial::FollowOpenable(bool follow) {
    // Repeats are ignored, which lets callers skip tracking the state: Begin, shop opened, Release
    // passes true, false, false, and the third call returns here.
    if (_chests == nullptr || follow == _followingOpenable) return;
    if (follow) {
        _chests->ChestOpenableChangedEvent() += Handler::Bind(this, &TreasureChestTutorial::OnChestOpenableChanged);
    } else {
        _chests->ChestOpenableChangedEvent() -= Handler::Bind(this, &TreasureChestTutorial::OnChestOpenableChanged);
    }
    _followingOpenable = follow;
}

void TreasureChestTutorial::SetState(TutorialState state) {
    // Stored before the base is told, so a view that re-evaluates on the change reads the new step
    // from State().
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

void TreasureChestTutorial::ShopPopupOpened(bool correctTab) {
    // The step can go back as well as forward: opened on another tab gives OpenChestTab (2),
    // switching to the chests gives OpenChest (3), leaving them gives 2 again.
    SetState(correctTab ? TutorialState::OpenChest : TutorialState::OpenChestTab);
}

std::optional<TreasureChestType> TreasureChestTutorial::GetOpenableChestType() const {
    return _chests != nullptr ? _chests->GetOpenableChestType() : std::nullopt;
}

// What happens in the shop (a chest bought and opened there) does not stop the tutorial.
void TreasureChestTutorial::OnPopupOpened(const PopupRequestPtr& request) {
    IslandTutorial::OnPopupOpened(request);
    if (IsShop(request)) FollowOpenable(false);
}

void TreasureChestTutorial::OnPopupClosed(const PopupRequestPtr& request, bool instant) {
    IslandTutorial::OnPopupClosed(request, instant);
    if (IsShop(request)) FollowOpenable(true);
}

void TreasureChestTutorial::OnChestOpenableChanged() {
    // A change that still leaves an openable chest keeps the tutorial running. Stop does not
    // complete it, so it can begin again later.
    if (_chests != nullptr && !_chests->HasOpenableChest()) Stop();
}

void TreasureChestTutorial::OnChestOpenIntent() { Finish(); }

}  // namespace kor
