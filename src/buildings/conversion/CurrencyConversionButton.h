// The commercial building popup's offer of one currency conversion: a button with the conversion's
// line, pressable only when the player can pay the price. Pressing it hands the building and the
// conversion to the popup's callback, which starts the conversion. A view: game logic never
// includes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/messaging/Callback.h"

namespace engine {
class Transform;
}  // namespace engine

namespace kor {

class CurrencyConversionLine;
class CurrencyConversionProperties;
class GameState;
class KorCommercialBuilding;

class CurrencyConversionButton final : public engine::Component {
public:
    using OnClickHandler = Callback<void(KorCommercialBuilding& building, const CurrencyConversionProperties& conversion)>;

    // The parts of the button's template (not owned; on its object or below it).
    CurrencyConversionButton(engine::Button* button, CurrencyConversionLine* line);

    // The button's template under the parent: a panel that presses as a button, its press bound to
    // OnClicked, with the conversion's line over it.
    static CurrencyConversionButton& Create(engine::Transform& parent);

    // Offers the conversion on the building: pressable only when the game state can afford its price
    // (decided now, not again while the button lives); hidden when the building's multiplied yield is
    // empty, otherwise shown with the price and that yield. The building and the conversion are not
    // owned: the building is followed by a weak handle, the conversion belongs to the configuration.
    void Initialize(const GameState& gameState, KorCommercialBuilding& commercialBuilding,
                    const CurrencyConversionProperties& properties, OnClickHandler onClick);

    // The press: the callback (when set) with the building and the conversion; nothing before
    // Initialize or once the building is gone.
    void OnClicked();

    engine::Button* GetButton() const { return _button.Get(); }
    CurrencyConversionLine* Line() const { return _line.Get(); }

private:
    engine::Handle<engine::Button> _button;
    engine::Handle<CurrencyConversionLine> _line;
    engine::Handle<KorCommercialBuilding> _commercialBuilding;
    const CurrencyConversionProperties* _properties = nullptr;
    OnClickHandler _onClick;
};

}  // namespace kor
