// One currency of the level-up reward: its icon and its amount.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "localization/Localization.h"

namespace kor {

class LevelUpRewardItem final : public engine::Component {
public:
    // Scene side (not owned).
    void SetParts(engine::Image* icon, engine::Text* text) {
        _icon = icon;
        _text = text;
    }
    void Initialize(const engine::Sprite* icon, const ILocalizedStringPtr& text);
    std::string Text() const;

private:
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _text;
};

}  // namespace kor
