/*
 * Shows one currency's icon and translated amount, skipping a part whose handle is empty.
 */
#include "events/LevelUpRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kor {

void LevelUpRewardItem::Initialize(const engine::Sprite* icon, const ILocalizedStringPtr& text) {
    if (engine::Image* image = _icon.Get()) image->SetSprite(icon);
    // A null text clears the label, so no earlier amount stays visible.
    if (engine::Text* label = _text.Get()) label->SetText(text ? text->Translate() : std::string());
}

std::string LevelUpRewardItem::Text() const {
    const engine::Text* label = _text.Get();
    return label != nullptr ? label->GetText() : std::string();
}

}  // namespace kor
