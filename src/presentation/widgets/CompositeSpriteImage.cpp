/*
 * Copies one data record onto the two linked images, each skipped when gone; the child sprite
 * alone decides whether the child object is active.
 */
#include "presentation/widgets/CompositeSpriteImage.h"

#include "engine/ui/RectTransform.h"

namespace kor {

void CompositeSpriteImage::Initialize(const CompositeSpriteData& data) {
    if (engine::Image* main = _mainImage.Get()) main->SetSprite(data.MainSprite());
    engine::Image* child = _childImage.Get();
    if (child == nullptr) return;
    child->GetGameObject().SetActive(data.ChildSprite() != nullptr);
    child->SetSprite(data.ChildSprite());
    if (engine::RectTransform* rect = child->GetRectTransform()) {
        // Written for a hidden child too, with the position's z dropped.
        rect->SetSizeDelta(data.ChildSpriteSize());
        rect->SetAnchoredPosition({data.ChildSpritePosition().x, data.ChildSpritePosition().y});
    }
}

}  // namespace kor
