// Dresses a shop tile in one of the frame styles of the scene's collection: the frame's picture, the
// header's colour and the header text's style. The initial style is applied when the view starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "presentation/ShopFrameStyleAssetCollection.h"
#include "presentation/ShopFrameStyleType.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor {

class ShopFrameStyleView final : public engine::Component {
public:
    explicit ShopFrameStyleView(ShopFrameStyleType initialStyle = ShopFrameStyleType::None)
        : _initialStyle(initialStyle) {}

    // Scene side (not owned; children of the tile).
    void Setup(engine::Image* frame, engine::Image* header, TextStyleView* headerText) {
        _frame = frame;
        _header = header;
        _headerText = headerText;
    }

    // None does nothing; a type the collection lacks (or no collection) changes nothing either.
    void ApplyStyle(ShopFrameStyleType type);
    void ApplyStyle(const ShopFrameStyle& style);
    ShopFrameStyleType AppliedStyle() const { return _applied; }

protected:
    void Start() override { ApplyStyle(_initialStyle); }

private:
    ShopFrameStyleType _initialStyle;
    ShopFrameStyleType _applied = ShopFrameStyleType::None;
    engine::Handle<engine::Image> _frame;
    engine::Handle<engine::Image> _header;
    engine::Handle<TextStyleView> _headerText;
};

}  // namespace kor
