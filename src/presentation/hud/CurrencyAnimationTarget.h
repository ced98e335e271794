// The end point of flying currencies of one currency type: the rectangle the icons fly to and the
// receiver told of their starts and arrivals. Registered with the currency animator under its type;
// a second target of the same type is refused (the first keeps the type).
#pragma once

#include "currency/CurrencyType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/ICurrencyAnimationTarget.h"

namespace kor {

class CurrencyAnimationTarget final : public engine::Component {
public:
    CurrencyAnimationTarget() { SetReceivesFrameCalls(false); }

    // Scene side: the rectangle the icons fly to (not owned) and the currency type.
    void SetDestination(engine::RectTransform* destination) { _destination = destination; }
    void SetCurrencyType(CurrencyType type) { _currencyType = type; }

    engine::RectTransform* Destination() const { return _destination.Get(); }
    CurrencyType GetCurrencyType() const { return _currencyType; }
    // The receiver (not owned: a component that outlives its targets or unregisters them), or null.
    ICurrencyAnimationTarget* Target() const { return _target; }

    // Remembers the receiver and registers under the currency type.
    void Initialize(ICurrencyAnimationTarget* target);

protected:
    // Removes the type's registration when it is this target's, then forgets the receiver.
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> _destination;
    CurrencyType _currencyType = CurrencyType::Unknown;
    ICurrencyAnimationTarget* _target = nullptr;
};

}  // namespace kor
