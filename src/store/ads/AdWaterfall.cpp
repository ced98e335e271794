/*
 * Picks the first ready network from a placement's list and rotates the list after each show that
 * started. Readiness and the show itself are left to the shared pool; this class adds the check
 * for critical processes and the order.
 */
#include "store/ads/AdWaterfall.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace kor {

AdWaterfall::AdWaterfall(AdProviderPool& adProviderPool, const CriticalProcesses& criticalProcesses,
                         std::vector<AdProviderType> providerSequence)
    : _criticalProcesses(&criticalProcesses),
      _adProviderPool(&adProviderPool),
      _adProviderSequence(std::move(providerSequence)) {
    // An empty list is allowed: IsReady is then false and ShowAd returns before it searches.
    std::erase_if(_adProviderSequence,
                  [this](AdProviderType type) { return !_adProviderPool->AdProviderExists(type); });
}

bool AdWaterfall::IsReady() const {
    if (_criticalProcesses->HasCriticalProcess()) return false;
    return std::any_of(_adProviderSequence.begin(), _adProviderSequence.end(),
                       [this](AdProviderType type) { return _adProviderPool->IsReady(type); });
}

// Tells membership only, not readiness.
bool AdWaterfall::ContainsAdProvider(AdProviderType type) const {
    return std::find(_adProviderSequence.begin(), _adProviderSequence.end(), type) != _adProviderSequence.end();
}

bool AdWaterfall::ShowAd(AdWatchedCallback callback, VideoSource source) {
    if (!IsReady()) return false;
    const auto ready = std::find_if(_adProviderSequence.begin(), _adProviderSequence.end(),
                                    [this](AdProviderType type) { return _adProviderPool->IsReady(type); });
    // IsReady has just found a ready entry, so the search cannot reach the end. The type is copied
    // because the list may be reordered before it is used again.
    const AdProviderType type = *ready;
    // A refusal leaves the order as it was, and no other network is tried in this call.
    if (!_adProviderPool->ShowAd(type, std::move(callback), source)) {
        engine::Log::Error("[AdWaterfall] Failed to ShowAd for '" + AdProviderTypeName(type) + "'");
        return false;
    }
    // The next show tries the others first.
    _adProviderSequence.erase(std::find(_adProviderSequence.begin(), _adProviderSequence.end(), type));
    // With A, B, C listed and only B and C ready, B shows and the list becomes A, C, B, so C is
    // next.
    _adProviderSequence.push_back(type);
    return true;
}

}  // namespace kor
