#include "events/rewards/RewardItem.h"

#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/ui/Text.h"

namespace kor {

void RewardItem::Initialize(const RewardItemData& data) {
    BuildingImage* picture = _picture.Get();
    engine::Text* caption = _caption.Get();
    // Clipped by the row like the item's glow and caption: the row's edges hide the items beyond them
    // and the start of each slide-in from below.
    if (data.Building != nullptr) {
        // The item's own frame bounds a building's picture.
        if (picture != nullptr) picture->Initialize(*data.Building, MaterialType::UIClip, MaxImageWidth());
        if (caption != nullptr) caption->SetText(data.Building->LocalizedName()->Translate());
        return;
    }
    if (picture != nullptr) picture->Initialize(data.Sprite, nullptr, nullptr, MaterialType::UIClip, data.MaxImageWidth);
    if (caption != nullptr) caption->SetText(data.Text ? data.Text->Translate() : std::string());
}

std::string RewardItem::CaptionText() const {
    const engine::Text* caption = _caption.Get();
    return caption != nullptr ? caption->GetText() : std::string();
}

}  // namespace kor
