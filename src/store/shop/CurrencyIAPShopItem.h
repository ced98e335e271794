// A gold or cash pack of the shop: the amount it grants, its picture by its place among the packs of
// its kind, the frame of its kind, and a badge with its value against the cheapest pack of its kind
// ("125%" for a quarter more per price). The third pack is the popular choice, the fourth the best
// value. Sale packs turn their rays and pulse their badge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/shop/IAPShopItem.h"
#include "store/shop/ShopType.h"

namespace engine {
class Sprite;
}

namespace kor {

class ShopFrameStyleView;

class CurrencyIAPShopItem final : public IAPShopItem {
public:
    struct ValueBadge {
        const engine::Sprite* Sprite = nullptr;  // not owned: the sprite library's
        std::int32_t TextSize = 0;
    };
    // The tile's parts (not owned; children of the tile).
    struct Parts {
        ShopFrameStyleView* Frame = nullptr;
        engine::Text* Amount = nullptr;
        engine::Image* Icon = nullptr;
        engine::GameObject* Badge = nullptr;
        engine::Image* BadgeImage = nullptr;
        engine::Text* BadgeText = nullptr;
        engine::GameObject* ExtraLabel = nullptr;
        engine::Text* ExtraLabelText = nullptr;
        std::vector<ValueBadge> Badges;
    };

    void SetParts(Parts parts) { _parts = std::move(parts); }

    // index: the pack's place among the packs of its kind, cheapest first; valueRatio: its amount per
    // price over the cheapest one's (0 when that is unknown).
    void Initialize(const QuenStoreProduct& product, ShopType shopType, int index, double valueRatio,
                    ProductAction onClick, bool saleItem);

    // Which of `badgeCount` badges the pack at `index` wears: its own, or the last one past the end.
    static int BadgeIndex(int index, int badgeCount);
    // A badge shows only for a pack worth more than the cheapest.
    static bool ShowsBadge(double valueRatio) { return valueRatio > 1; }
    // The badge's percentage: the ratio times 100, without decimals.
    static std::int64_t BadgePercentage(double valueRatio);
    // The translation key of the extra label of the pack at `index`, or empty for none.
    static std::string ExtraLabelKey(int index);

    bool BadgeShown() const;
    bool BadgePulsing() const { return _badgePulsing; }

protected:
    void Update() override;

private:
    Parts _parts;
    bool _badgePulsing = false;
    float _pulseTime = 0;
};

}  // namespace kor
