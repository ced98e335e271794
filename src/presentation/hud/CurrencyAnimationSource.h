// The start point of flying currencies: put on a building, a balloon, a quest card or a reward, it
// stands for the object that earns (its earn source) and is registered with the currency animator
// while initialised.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "presentation/hud/CurrencyAnimPositionType.h"

namespace kor {

class CurrencyAnimationSource final : public engine::Component {
public:
    CurrencyAnimationSource() { SetReceivesFrameCalls(false); }

    CurrencyAnimPositionType PositionType() const { return _positionType; }
    void SetPositionType(CurrencyAnimPositionType type) { _positionType = type; }

    // The earn source it stands for (compared by identity, never dereferenced), or null.
    const void* AnimationSource() const { return _animationSource; }
    // The object's own world position.
    engine::Vector3 Position() const;

    // Remembers the earn source and registers with the animator (when there is one).
    void Initialize(const void* animationSource);
    // Forgets the earn source and unregisters when the animator exists; also run on destruction.
    void Deinitialize();

protected:
    void OnDestroy() override { Deinitialize(); }

private:
    CurrencyAnimPositionType _positionType = CurrencyAnimPositionType::RawPosition;
    const void* _animationSource = nullptr;
};

}  // namespace kor
