#include "store/ads/AdMobVideoAdsProvider.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "store/ads/AdMobManager.h"

namespace kor {

engine::Routine AdMobVideoAdsProvider::Initialize() {
    if (_state != AdProviderState::None) co_return;
    _state = AdProviderState::Initializing;
    try {
        AdMobManager::Initialize();
        _state = AdProviderState::Initialized;
    } catch (const std::exception& error) {
        _state = AdProviderState::None;
        engine::Log::Error(std::string("[AdMobVideoAdsProvider] Failed to Initialize AdMob. Error: ") + error.what());
    }
}

engine::Routine AdMobVideoAdsProvider::StartCaching(AdSequenceType sequenceType) {
    if (_state != AdProviderState::Initialized) {
        engine::Log::Warning("AdMobVideoAdsProvider is not yet initialized!");
        co_return;
    }
    if (sequenceType != _sequenceType) {
        // A new kind of ad drops the one held; without a network client none is requested.
        _adState = AdState::None;
        _completed = false;
        _clicked = false;
        _sequenceType = sequenceType;
    }
}

}  // namespace kor
