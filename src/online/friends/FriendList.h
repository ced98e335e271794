// A friend list: its entries, sorted by status and then by display name in the current culture's
// order when built from records or when an entry is added (an update in place keeps the order). An
// entry's removal is announced with the entry. Stored as "FriendDatas", the entries' dictionaries in
// list order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "online/friends/Friend.h"

namespace kor {

class FriendList {
public:
    static constexpr std::string_view FriendDatasKey = "FriendDatas";

    FriendList() = default;
    // One entry per record, in record order, then sorted.
    explicit FriendList(const std::vector<FriendData>& records);
    // The stored entries in stored order (not sorted again); none stored: empty.
    explicit FriendList(const StorageDictionary& storage);
    FriendList(const FriendList&) = delete;
    FriendList& operator=(const FriendList&) = delete;

    // The entries, shared with the rows that show them (which keep weak references: an entry may go
    // with its list while a row still shows it).
    const std::vector<std::shared_ptr<Friend>>& Friends() const { return _friends; }
    bool IsEmpty() const { return _friends.empty(); }
    std::size_t Count() const { return _friends.size(); }

    // The first entry of the record's friend code takes the record in place (not sorted again);
    // without one, `add` appends a new entry and sorts.
    void UpdateFriendEntry(const FriendData& record, bool add);
    // Removes the first entry of the friend code and announces it; nothing without one.
    void RemoveFriendEntry(const std::string& friendCode);
    bool HasFriend(const std::string& userId) const;
    // Drops every entry without announcing them.
    void Clear() { _friends.clear(); }
    StorageDictionary Serialize() const;

    // By status, then by display name in the current culture's order (one collator per culture).
    void SortFriends();

    // Raised with the entry before it is freed.
    // Listening changes nothing of the list, so a view of a list it may not change can listen too.
    mutable Event<void(const Friend& removed)> FriendRemovedEvent;

private:
    std::vector<std::shared_ptr<Friend>> _friends;
};

}  // namespace kor
