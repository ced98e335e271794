// One ad network as the ad pool sees it: its kind and identity, its one-time initialisation, caching
// an ad of the kind the day's sequence asks for, and showing it.
#pragma once

#include "engine/core/Routine.h"
#include "foundation/messaging/Callback.h"
#include "store/AdSequenceType.h"
#include "store/ads/AdProviderState.h"
#include "store/ads/AdProviderType.h"
#include "store/ads/AdType.h"

namespace kor {

class IAdProvider;

using AdAvailabilityChangedEventHandler = Callback<void(IAdProvider& provider)>;
using AdWatchedCallback = Callback<void(bool success, bool clicked)>;

class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    // An ad can be shown now.
    virtual bool IsReady() const = 0;
    virtual kor::AdType AdType() const = 0;
    virtual kor::AdProviderType AdProviderType() const = 0;
    virtual kor::AdProviderState AdProviderState() const = 0;

    // Raised (with the adapter) whenever IsReady may have changed.
    virtual void AddAvailabilityChangedHandler(AdAvailabilityChangedEventHandler handler) = 0;
    virtual void RemoveAvailabilityChangedHandler(const AdAvailabilityChangedEventHandler& handler) = 0;

    // Ends when initialisation is over (successful or not).
    virtual engine::Routine Initialize() = 0;
    virtual void Release() = 0;
    // Ends when the request to cache an ad of that kind is over.
    virtual engine::Routine StartCaching(AdSequenceType sequenceType) = 0;
    // True when the show started; the callback then runs once, when the ad ends.
    virtual bool ShowAd(AdWatchedCallback callback) = 0;
};

}  // namespace kor
