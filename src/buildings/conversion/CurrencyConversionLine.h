// The commercial building popup's line of one currency conversion: the first source amount with its
// icon and the first target amount with its icon. A view: game logic never includes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "localization/LocalizedText.h"

namespace engine {
class Transform;
}  // namespace engine

namespace kor {

class Currencies;

class CurrencyConversionLine final : public engine::Component {
public:
    // The parts of the line's template (not owned; children of its object or the object itself).
    CurrencyConversionLine(LocalizedText* fromText, engine::Image* fromIcon, LocalizedText* toText,
                           engine::Image* toIcon);

    // The line's template: a row of the source amount and icon and the target amount and icon,
    // stretched over the parent rectangle.
    static CurrencyConversionLine& Create(engine::Transform& parent);

    // Shows the first currency of each side as a whole number in the current language with its
    // smallest icon; an empty side shows the invalid currency (0 and no icon).
    void Initialize(const Currencies& fromCurrencies, const Currencies& toCurrencies);

    LocalizedText* FromText() const { return _fromText.Get(); }
    engine::Image* FromIcon() const { return _fromIcon.Get(); }
    LocalizedText* ToText() const { return _toText.Get(); }
    engine::Image* ToIcon() const { return _toIcon.Get(); }

private:
    static void Show(const Currencies& currencies, LocalizedText* text, engine::Image* icon);

    engine::Handle<LocalizedText> _fromText;
    engine::Handle<engine::Image> _fromIcon;
    engine::Handle<LocalizedText> _toText;
    engine::Handle<engine::Image> _toIcon;
};

}  // namespace kor
