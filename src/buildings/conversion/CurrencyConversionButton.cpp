/*
 * Builds the pressable offer of a conversion and ties it to one building. Create assembles the
 * object and wires its press; Initialize then stores the building, the conversion and the
 * callback, and sets whether the button can be pressed and whether it is visible. OnClicked reads
 * back what Initialize stored, so a press before that ends at its guard.
 */
#include "buildings/conversion/CurrencyConversionButton.h"

#include <utility>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/conversion/CurrencyConversionLine.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/messaging/EventTools.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

CurrencyConversionButton::CurrencyConversionButton(engine::Button* button, CurrencyConversionLine* line)
    : _button(button), _line(line) {
    SetReceivesFrameCalls(false);
}

CurrencyConversionButton& CurrencyConversionButton::Create(engine::Transform& parent) {
    // An offer the player cannot afford keeps the engine's dimmed look; the line is its label.
    const kit::Button button =
        kit::Button::Create("CurrencyConversionButton", parent.GetGameObject(), {0.5f, 0.5f}, {320, 72},
                            kit::Palette::ConversionGreen, {}, {.greyWhenDisabled = false, .label = false});
    CurrencyConversionLine& line = CurrencyConversionLine::Create(button.Object->GetTransform());
    auto& widget = button.Object->AddComponent<CurrencyConversionButton>(button.Control, &line);
    // The listener keeps a handle instead of a reference, so a press that arrives after the
    // component is gone finds null and does nothing.
    button.Control->OnClick().AddListener([handle = engine::Handle<CurrencyConversionButton>(widget)] {
        if (CurrencyConversionButton* target = handle.Get()) target->OnClicked();
    });
    return widget;
}

void CurrencyConversionButton::Initialize(const GameState& gameState, KorCommercialBuilding& commercialBuilding,
                                          const CurrencyConversionProperties& properties, OnClickHandler onClick) {
    _commercialBuilding = &commercialBuilding;
    _properties = &properties;
    _onClick = std::move(onClick);

    // The price is tested as configured; the building's multiplier applies to the yield alone.
    if (engine::Button* button = _button.Get()) button->SetInteractable(gameState.CanAfford(properties.FromCurrency()));

    const Currencies target = commercialBuilding.ApplyMultiplierToCurrencyConversion(properties.ToCurrency());
    if (target.IsEmpty()) {
        GetGameObject().SetActive(false);
        return;
    }
    // Needed when the same button is initialized again: an earlier empty yield may have hidden it.
    GetGameObject().SetActive(true);
    if (CurrencyConversionLine* line = _line.Get()) line->Initialize(properties.FromCurrency(), target);
}

void CurrencyConversionButton::OnClicked() {
    KorCommercialBuilding* building = _commercialBuilding.Get();
    // Only the building is followed by a handle; the conversion is a plain pointer and must
    // outlive the button.
    if (building == nullptr || _properties == nullptr) return;
    EventTools::Fire(_onClick, *building, *_properties);
}

}  // namespace kor
