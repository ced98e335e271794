/*
 * Holds the entries as shared objects, so that rows can watch them weakly while the list adds,
 * updates, sorts or removes them. Sorting moves the pointers and not the entries, which keeps each
 * entry's address and its listeners intact. Updates and removals find an entry by friend code,
 * whereas HasFriend looks for the user id.
 */
#include "online/friends/FriendList.h"

#include <algorithm>

#include "engine/platform/Culture.h"
#include "engine/platform/TextCollator.h"
#include "localization/Localization.h"

namespace kor {

FriendList::FriendList(const std::vector<FriendData>& records) {
    for (const FriendData& record : records) _friends.push_back(std::make_shared<Friend>(record));
    SortFriends();
}

FriendList::FriendList(const StorageDictionary& storage) {
    if (!storage.Contains(FriendDatasKey)) return;
    for (const StorageDictionary& stored : storage.GetList<StorageDictionary>(FriendDatasKey))
        _friends.push_back(std::make_shared<Friend>(stored));
}

void FriendList::SortFriends() {
    // The language the player reads the names in; before any is chosen, the device's.
    const Localization::Culture* culture = Localization::CurrentCulture();
    const engine::TextCollator& collator =
        engine::TextCollator::Of(culture != nullptr ? culture->Info() : engine::CultureInfo::Current());
    // Status goes by its number: Received (0) comes before Accepted (1), and Suggested (4) is
    // last, with Unknown (-1) ahead of them all. Names decide within one status, and equal names
    // keep their earlier order because the sort is stable.
    std::stable_sort(_friends.begin(), _friends.end(), [&collator](const auto& a, const auto& b) {
        if (a->FriendStatus() != b->FriendStatus())
            return static_cast<int>(a->FriendStatus()) < static_cast<int>(b->FriendStatus());
        return collator.Compare(a->DisplayName(), b->DisplayName()) < 0;
    });
}

void FriendList::UpdateFriendEntry(const FriendData& record, bool add) {
    for (const auto& entry : _friends) {
        if (entry->FriendCode() == record.FriendCode()) {
            entry->UpdateData(record);
            return;
        }
    }
    if (!add) return;
    _friends.push_back(std::make_shared<Friend>(record));
    SortFriends();
}

void FriendList::RemoveFriendEntry(const std::string& friendCode) {
    const auto it = std::find_if(_friends.begin(), _friends.end(),
                                 [&friendCode](const auto& entry) { return entry->FriendCode() == friendCode; });
    if (it == _friends.end()) return;
    // The pointer is moved out before the erase to keep the entry alive for the listeners, who
    // already find the list without it.
    std::shared_ptr<Friend> removed = std::move(*it);
    _friends.erase(it);
    FriendRemovedEvent.Invoke(*removed);
}

bool FriendList::HasFriend(const std::string& userId) const {
    return std::any_of(_friends.begin(), _friends.end(), [&userId](const auto& entry) { return entry->UserId() == userId; });
}

StorageDictionary FriendList::Serialize() const {
    StorageDictionary storage;
    std::vector<StorageDictionary> stored;
    for (const auto& entry : _friends) stored.push_back(entry->Serialize());
    storage.Set(FriendDatasKey, stored);
    return storage;
}

}  // namespace kor
