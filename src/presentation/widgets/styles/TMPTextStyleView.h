// Puts a font material on the label of its object: the face colour, and an outline and an underlay
// effect that the view adds once and reuses (effects it did not add are never touched). Only the
// material changes: the label's text, size and alignment stay.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/styles/TMPTextStyle.h"

namespace kor {

class TMPTextStyleView final : public engine::Component {
public:
    explicit TMPTextStyleView(TMPTextStyleType initialTextStyle = TMPTextStyleType::None)
        : _initialTextStyle(initialTextStyle) {}

    // None does nothing; any other type is looked up in the scene's TMPTextStyleAssetCollection.
    void ApplyStyle(TMPTextStyleType style);
    void ApplyStyle(const TMPTextStyle& textStyle);

    engine::Text* Label();

protected:
    void Start() override;

private:
    TMPTextStyleType _initialTextStyle;
    engine::Handle<engine::Text> _text;
    engine::Handle<engine::Outline> _outline;
    engine::Handle<engine::Shadow> _underlay;
};

}  // namespace kor
