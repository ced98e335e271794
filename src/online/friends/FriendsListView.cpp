/*
 * Shows a friend list through a fixed set of reusable rows. The grid calls InitializeRow with a
 * row and an index, and the view binds that row to the list's entry and records the pair in
 * `_friendRows`. Removal and lookup then go from an entry's address to its row. SetParts must come
 * before Initialize, and the list must stay alive until Deinitialize, since it is held by a plain
 * pointer.
 */
#include "online/friends/FriendsListView.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/utilities/FPSLimiter.h"
#include "online/friends/FriendItemView.h"
#include "online/friends/FriendList.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"

namespace kor {

namespace {
using RemovedHandler = Callback<void(const Friend&)>;
}

// Keeps the rows twice: in order as objects for the grid, and by object so that InitializeRow can
// find the view of the row it is given. None of the rows may be null.
void FriendsListView::SetParts(RecyclerGridLayoutGroup* grid, const std::vector<FriendItemView*>& rows) {
    _grid = grid;
    _rowObjects.clear();
    _rowViews.clear();
    for (FriendItemView* row : rows) {
        _rowObjects.push_back(&row->GetGameObject());
        _rowViews[&row->GetGameObject()] = row;
    }
}

void FriendsListView::SetIslandVisitor(IIslandVisitor* visitor) {
    for (const auto& [object, row] : _rowViews) row->SetIslandVisitor(visitor);
}

// Starts by undoing any earlier Initialize, so switching lists leaves no subscription on the old
// one. The list and collaborators are stored before the grid is set up, because the grid's
// callback reads them.
void FriendsListView::Initialize(FriendsManager* friendsManager, PopupManager* popupManager,
                                 GameSparksAuthenticator* authenticator, const FriendList& list) {
    Deinitialize();
    _friendsManager = friendsManager;
    _popupManager = popupManager;
    _authenticator = authenticator;
    _list = &list;
    list.FriendRemovedEvent.Add(RemovedHandler::Bind(this, &FriendsListView::OnFriendRemoved));
    if (RecyclerGridLayoutGroup* grid = _grid.Get()) {
        grid->PushInstances();
        grid->SetRecyclerChildCount(static_cast<int>(_rowObjects.size()));
        grid->Init(static_cast<int>(list.Count()), _rowObjects,
                   RecyclerGridLayoutGroup::InitCallback::Bind(this, &FriendsListView::InitializeRow));
        grid->SetPosition(0);
        grid->UpdateScrolling();
        grid->ForceLayoutRefresh();
    }
    // The flag records that this view has a request pushed, so each push is matched by at most one
    // pop.
    if (!_unlimitedFrames && FPSLimiter::IsAvailable()) {
        FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        _unlimitedFrames = true;
    }
}

// Releases the rows before forgetting them, as `_friendRows` is the record of which ones are
// bound. Works without a prior Initialize too: the map is then empty and the list null.
void FriendsListView::Deinitialize() {
    for (const auto& [entry, row] : _friendRows) row->Deinitialize();
    _friendRows.clear();
    if (RecyclerGridLayoutGroup* grid = _grid.Get()) grid->PushInstances();
    if (_list != nullptr) _list->FriendRemovedEvent.Remove(RemovedHandler::Bind(this, &FriendsListView::OnFriendRemoved));
    _list = nullptr;
    if (_unlimitedFrames && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _unlimitedFrames = false;
}

// Returns true when the row now shows an entry. An unknown row object or an index outside the list
// gives false; with 5 entries, indexes 0 to 4 are accepted.
bool FriendsListView::InitializeRow(engine::GameObject& row, int index) {
    const auto found = _rowViews.find(&row);
    if (found == _rowViews.end()) return false;
    FriendItemView* view = found->second;
    // The row may have shown another entry before this one.
    for (auto it = _friendRows.begin(); it != _friendRows.end();)
        it = it->second == view ? _friendRows.erase(it) : std::next(it);
    if (_list == nullptr || index < 0 || static_cast<std::size_t>(index) >= _list->Count()) {
        view->Deinitialize();
        return false;
    }
    const std::shared_ptr<Friend>& entry = _list->Friends()[static_cast<std::size_t>(index)];
    view->Initialize(_friendsManager, _popupManager, _authenticator, entry);
    _friendRows[entry.get()] = view;
    return true;
}

// Entries without a row are ignored. For the others the pair is dropped first, then the row lets
// go of the entry and is hidden.
void FriendsListView::OnFriendRemoved(const Friend& removed) {
    const auto found = _friendRows.find(&removed);
    if (found == _friendRows.end()) return;
    FriendItemView* row = found->second;
    _friendRows.erase(found);
    row->Deinitialize();
    row->GetGameObject().SetActive(false);
}

// Gives the active rows in list order, which the map's own order does not follow. Each entry's
// position is looked up and sorted on: rows found at 4, 0 and 2 come back as 0, 2, 4. Entries no
// longer in the list are left out.
std::vector<FriendItemView*> FriendsListView::ShownRows() const {
    std::vector<std::pair<std::size_t, FriendItemView*>> shown;
    if (_list == nullptr) return {};
    const auto& friends = _list->Friends();
    for (const auto& [key, row] : _friendRows) {
        if (!row->GetGameObject().ActiveSelf()) continue;
        // A plain copy for the lambda: the fuzzing build's compiler does not capture structured bindings.
        const auto entry = key;
        const auto at = std::find_if(friends.begin(), friends.end(), [entry](const auto& f) { return f.get() == entry; });
        if (at != friends.end()) shown.emplace_back(static_cast<std::size_t>(at - friends.begin()), row);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FriendItemView*> rows;
    for (const auto& [index, row] : shown) rows.push_back(row);
    return rows;
}

// A row that is bound but switched off counts as not showing the entry, so the result is null for
// it, as it is for an entry without a row.
FriendItemView* FriendsListView::RowOf(const Friend& entry) const {
    const auto found = _friendRows.find(&entry);
    return found != _friendRows.end() && found->second->GetGameObject().ActiveSelf() ? found->second : nullptr;
}

}  // namespace kor
