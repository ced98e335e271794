// Gives the label on its object a named look: colour and font size, and a shadow and an outline
// effect that the view adds once and reuses (effects it did not add are never touched). Buttons
// switch their labels' style at run time through ApplyStyle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/styles/TextStyle.h"
#include "presentation/widgets/styles/TextStyleType.h"

namespace kor {

class TextStyleView final : public engine::Component {
public:
    explicit TextStyleView(TextStyleType initialTextStyle = TextStyleType::None) : _initialTextStyle(initialTextStyle) {}

    // None does nothing; any other type is looked up in the scene's TextStyleAssetCollection (a
    // type without a style there is reported and changes nothing).
    void ApplyStyle(TextStyleType style);
    void ApplyStyle(const TextStyle& textStyle);

    engine::Text* Label();
    engine::Shadow* ShadowEffect() const { return _shadow.Get(); }
    engine::Outline* OutlineEffect() const { return _outline.Get(); }

protected:
    void Start() override;

private:
    TextStyleType _initialTextStyle;
    engine::Handle<engine::Text> _text;
    engine::Handle<engine::Shadow> _shadow;
    engine::Handle<engine::Outline> _outline;
};

}  // namespace kor
