// An image with a second image placed on it (an item's picture with a badge): both sprites, the
// child's size and position come from one data record; without a child sprite the child is hidden.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"

namespace kor {

class CompositeSpriteImage final : public engine::Component {
public:
    class CompositeSpriteData {
    public:
        CompositeSpriteData(const engine::Sprite* mainSprite, const engine::Sprite* childSprite = nullptr,
                            engine::Vector3 childSpritePosition = {}, engine::Vector2 childSpriteSize = {})
            : _mainSprite(mainSprite), _childSprite(childSprite), _childSpritePosition(childSpritePosition),
              _childSpriteSize(childSpriteSize) {}

        const engine::Sprite* MainSprite() const { return _mainSprite; }
        const engine::Sprite* ChildSprite() const { return _childSprite; }
        engine::Vector3 ChildSpritePosition() const { return _childSpritePosition; }
        engine::Vector2 ChildSpriteSize() const { return _childSpriteSize; }

    private:
        const engine::Sprite* _mainSprite;
        const engine::Sprite* _childSprite;
        engine::Vector3 _childSpritePosition;
        engine::Vector2 _childSpriteSize;
    };

    CompositeSpriteImage() { SetReceivesFrameCalls(false); }

    void Setup(engine::Image* mainImage, engine::Image* childImage) {
        _mainImage = mainImage;
        _childImage = childImage;
    }
    void Initialize(const CompositeSpriteData& data);

private:
    engine::Handle<engine::Image> _mainImage;
    engine::Handle<engine::Image> _childImage;
};

}  // namespace kor
