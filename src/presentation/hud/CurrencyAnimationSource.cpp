/*
 * Enters a scene object as a start point with the currency animator and takes it out again;
 * without an animator only the stored earn source changes.
 */
#include "presentation/hud/CurrencyAnimationSource.h"

#include "engine/core/Transform.h"
#include "presentation/hud/CurrencyAnimator.h"

namespace kor {

engine::Vector3 CurrencyAnimationSource::Position() const { return GetTransform().Position(); }

void CurrencyAnimationSource::Initialize(const void* animationSource) {
    // Stored before registering, so the animator can already read it during that call.
    _animationSource = animationSource;
    if (CurrencyAnimator::IsAvailable()) CurrencyAnimator::Instance()->RegisterCurrencySource(*this);
}

void CurrencyAnimationSource::Deinitialize() {
    _animationSource = nullptr;
    if (CurrencyAnimator::IsAvailable()) CurrencyAnimator::Instance()->UnregisterCurrencySource(*this);
}

}  // namespace kor
