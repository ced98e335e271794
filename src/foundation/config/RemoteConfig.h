// The override source of the remote-configuration service. This build has no such service, so
// the dictionaries stay empty and nothing marks a successful sync.
#pragma once

#include "foundation/config/OrderedStringDictionary.h"

namespace kor {

class RemoteConfig {
public:
    RemoteConfig() = default;

    const OrderedStringDictionary& Properties() const { return _properties; }
    const OrderedStringDictionary& OverriddenGameProperties() const { return _overriddenGameProperties; }

    bool LastSyncSuccess() const { return _lastSyncSuccess; }
    void SetLastSyncSuccess(bool value) { _lastSyncSuccess = value; }

    // Logs that it ran, empties both dictionaries and reports success.
    bool ActivateFetchedProperties();

private:
    OrderedStringDictionary _properties;
    OrderedStringDictionary _overriddenGameProperties;
    bool _lastSyncSuccess = false;
};

}  // namespace kor
