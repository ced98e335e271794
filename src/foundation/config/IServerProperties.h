// The properties the maker's web service sent with its last answered pull (key to value, as sent),
// and the event raised after each answered pull. What reacts to server switches (the island's
// update-available check) follows it without knowing the web service.
#pragma once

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

    Event<void(const PropertyMap& properties)> PullRequestCompletedEvent;
};

}  // namespace kor
