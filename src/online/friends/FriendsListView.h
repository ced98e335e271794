// The scrolling list of a friends tab: a few row objects that the reusing grid fills with the entries
// of the shown friend list as it scrolls, each through its FriendItemView. A friend removed from the
// list loses its row at once. While it shows a list it holds the unlimited frame rate, so scrolling
// stays smooth.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

class Friend;
class FriendItemView;
class FriendList;
class FriendsManager;
class GameSparksAuthenticator;
class IIslandVisitor;
class PopupManager;
class RecyclerGridLayoutGroup;

class FriendsListView final : public engine::Component {
public:
    FriendsListView() { SetReceivesFrameCalls(false); }

    // Scene side (not owned): the grid and the row objects it reuses, each carrying its row view.
    void SetParts(RecyclerGridLayoutGroup* grid, const std::vector<FriendItemView*>& rows);
    // Who visits friends' islands for the rows (not owned), or none.
    void SetIslandVisitor(IIslandVisitor* visitor);

    // Shows the list (not owned; the friends manager keeps it until it announces another one, which
    // the tab hands in here again). None of the collaborators is owned.
    void Initialize(FriendsManager* friendsManager, PopupManager* popupManager, GameSparksAuthenticator* authenticator,
                    const FriendList& list);
    void Deinitialize();

    // The row views showing an entry now, in list order.
    std::vector<FriendItemView*> ShownRows() const;
    // The row showing that entry, or none.
    FriendItemView* RowOf(const Friend& entry) const;
    bool HoldsUnlimitedFrameRate() const { return _unlimitedFrames; }

protected:
    void OnDestroy() override { Deinitialize(); }

private:
    bool InitializeRow(engine::GameObject& row, int index);
    void OnFriendRemoved(const Friend& removed);

    engine::Handle<RecyclerGridLayoutGroup> _grid;
    std::vector<engine::GameObject*> _rowObjects;                 // owned by the scene
    std::map<engine::GameObject*, FriendItemView*> _rowViews;     // the view on each row object
    std::map<const Friend*, FriendItemView*> _friendRows;         // which row shows which entry
    const FriendList* _list = nullptr;                            // not owned
    FriendsManager* _friendsManager = nullptr;                    // not owned
    PopupManager* _popupManager = nullptr;                        // not owned
    GameSparksAuthenticator* _authenticator = nullptr;            // not owned
    bool _unlimitedFrames = false;
};

}  // namespace kor
