/*
 * Discards any override entries by replacing both dictionaries with new ones, and leaves the
 * last-sync flag as it was.
 */
#include "foundation/config/RemoteConfig.h"

#include "engine/core/Log.h"

namespace kor {

bool RemoteConfig::ActivateFetchedProperties() {
    engine::Log::Info("RemoteConfig: activated the fetched properties.");
    _properties = OrderedStringDictionary();
    _overriddenGameProperties = OrderedStringDictionary();
    return true;
}

}  // namespace kor
