// One placement's ordered list of ad networks, tried in turn over the shared pool. Networks the pool
// does not hold are dropped when the list is built, so a placement whose networks are all missing is
// never ready. A successful show moves its network to the end, so consecutive shows alternate
// between the networks that are ready.
#pragma once

#include <vector>

#include "analytics/VideoSource.h"
#include "foundation/application/CriticalProcesses.h"
#include "store/ads/AdProviderPool.h"

namespace kor {

class AdWaterfall {
public:
    // The pool and the critical processes are not owned and outlive the waterfall.
    AdWaterfall(AdProviderPool& adProviderPool, const CriticalProcesses& criticalProcesses,
                std::vector<AdProviderType> providerSequence);

    // False while any critical process runs (a purchase, another ad); else whether a listed network
    // is ready.
    bool IsReady() const;
    bool ContainsAdProvider(AdProviderType type) const;
    // Shows through the first ready network; true when it started (the callback then runs once).
    bool ShowAd(AdWatchedCallback callback, VideoSource source);

    const std::vector<AdProviderType>& Sequence() const { return _adProviderSequence; }

private:
    const CriticalProcesses* _criticalProcesses;  // not owned
    AdProviderPool* _adProviderPool;              // not owned
    std::vector<AdProviderType> _adProviderSequence;
};

}  // namespace kor
