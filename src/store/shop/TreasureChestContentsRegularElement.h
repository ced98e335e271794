// What a silver or gold chest may hold, in the chest contents popup: a list of the kinds of things its
// configuration names as visible ("visibleItems"), over a background in the chest's colours, with
// gold (gold chest) or cash (silver chest) drifting behind.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "localization/ILocalizedString.h"

namespace engine {
class Sprite;
}

namespace kor {

class FlutteringImageSystem;
class Timing;
class TreasureChest;
class TreasureChestProperties;

class TreasureChestContentsRegularElement final : public engine::Component {
public:
    // The look of one chest kind (sprites not owned: the sprite library's).
    struct Style {
        const engine::Sprite* _backgroundSprite = nullptr;
        engine::Color _rayColor;
        engine::Color _packedWithOutlineColor;
        engine::Color _aColllectionOfColor;
        engine::Color _currenciesShadowColor;
        const engine::Sprite* _sprite = nullptr;

        engine::Color CurrenciesEffectColor() const { return _currenciesShadowColor; }
    };
    // The element's parts (not owned; children of the element).
    struct Parts {
        engine::Image* Background = nullptr;
        engine::Image* Ray = nullptr;
        engine::Outline* PackedWithOutline = nullptr;
        engine::Text* ACollectionOfText = nullptr;
        engine::Text* ContentsText = nullptr;
        engine::Outline* ContentsOutline = nullptr;
        engine::Shadow* ContentsShadow = nullptr;
        engine::Image* Picture = nullptr;
        FlutteringImageSystem* GoldFluttering = nullptr;
        FlutteringImageSystem* CashFluttering = nullptr;
        Style SilverChestStyle;
        Style GoldChestStyle;
    };

    // The translation key of each visible item a chest may list.
    static const std::map<std::string, std::string, std::less<>>& LocalizationDict();

    TreasureChestContentsRegularElement() { SetReceivesFrameCalls(false); }

    void SetParts(Parts parts) { _parts = parts; }
    // The clocks are not owned and outlive the element.
    void Initialize(const Timing& timing);
    void Enable(const TreasureChest& chest);
    void Disable();
    void ApplyStyle(const Style& style);
    // One translated line per visible item that has a key, in order, joined by line breaks; an item
    // without a key is logged and left out.
    static ILocalizedStringPtr BuildContentsString(const TreasureChestProperties& chestProperties);

private:
    Parts _parts;
};

}  // namespace kor
