// The properties the maker's web service sent with its last answered pull (key to value, as sent),
// and the event raised after each answered pull. What reacts to server switches (the island's
// update-available check) follows it without knowing the web service.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/messaging/Event.h"

namespace kor {

class IServerProperties {
public:
    using PropertyMap = std::map<std::string, std::string>;
    using PullRequestCompletedEventHandler = Callback<void(const PropertyMap& properties)>;

    virtual ~IServerProperties() = default;
    virtual const PropertyMap& Properties() const = 0;
    // The user id the service assigned to this player; -1 while it has none.
    virtual std::int64_t UserId() const { return -1; }

    Event<void(const PropertyMap& properties)> PullRequestCompletedEvent;
};

}  // namespace kor
