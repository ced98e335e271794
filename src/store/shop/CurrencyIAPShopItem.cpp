/*
 * Dresses the tile of a gold or cash pack and animates its sale badge. Initialize lets IAPShopItem
 * set up the product and the click, then derives the frame and picture from the shop type and
 * index, and the badge from the index and value ratio. The static helpers hold those rules without
 * touching the tile. Update runs the pulse from the flag and clock that Initialize resets.
 */
#include "store/shop/CurrencyIAPShopItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "localization/Localization.h"
#include "presentation/ShopFrameStyleType.h"
#include "purchases/QuenStoreProduct.h"
#include "store/shop/CurrencyPackSpriteAssetCollection.h"
#include "store/shop/ShopFrameStyleView.h"

namespace kor {

namespace {
// A sale badge grows and shrinks by this much, once a second.
constexpr float PulseAmplitude = 0.08f;
// In seconds, as Update adds up frame times in seconds.
constexpr float PulsePeriod = 1.0f;
}  // namespace

// With 3 badges, index 1 gives 1, index 5 gives 2 and a negative index gives 0. No badges gives
// -1, decided first because std::clamp needs an upper bound that is not below the lower one.
int CurrencyIAPShopItem::BadgeIndex(int index, int badgeCount) {
    if (badgeCount <= 0) return -1;
    return std::clamp(index, 0, badgeCount - 1);
}

std::int64_t CurrencyIAPShopItem::BadgePercentage(double valueRatio) {
    // Rounds instead of cutting off: 1.15 times 100 comes out just under 115 in a double, and a
    // plain cast would give 114.
    return static_cast<std::int64_t>(std::llround(valueRatio * 100.0));
}

std::string CurrencyIAPShopItem::ExtraLabelKey(int index) {
    // The index counts from 0, so 3 is the fourth pack and 2 the third.
    if (index == 3) return "iap.best_value";
    if (index == 2) return "iap.popular_choice";
    return {};
}

void CurrencyIAPShopItem::Initialize(const QuenStoreProduct& product, ShopType shopType, int index, double valueRatio,
                                     ProductAction onClick, bool saleItem) {
    // Sale packs turn their rays.
    IAPShopItem::Initialize(product, std::move(onClick), saleItem);
    const bool gold = shopType == ShopType::Shop_gold || shopType == ShopType::Shop_goldSale;
    if (engine::Text* amount = _parts.Amount) {
        const Currencies& granted = product.Currencies();
        // Shows the first currency granted; a product that grants none gets an empty text.
        amount->SetText(granted.begin() != granted.end() ? Localization::Integer(granted.begin()->Value)->Translate()
                                                         : std::string());
    }
    if (_parts.Frame != nullptr) _parts.Frame->ApplyStyle(gold ? ShopFrameStyleType::Gold : ShopFrameStyleType::Cash);
    if (engine::Image* icon = _parts.Icon)
        icon->SetSprite(CurrencyPackSpriteAssetCollection::PictureOf(CurrencyPackSpriteAssetCollection::KeyOf(gold, index)));
    const int badge = BadgeIndex(index, static_cast<int>(_parts.Badges.size()));
    // An unknown ratio of 0 and the cheapest pack's ratio of 1 both leave the badge hidden.
    const bool showBadge = ShowsBadge(valueRatio);
    if (_parts.Badge != nullptr) _parts.Badge->SetActive(showBadge);
    // A badge index of -1 means there is no style to read, so the list must not be accessed.
    if (showBadge && badge >= 0) {
        const ValueBadge& style = _parts.Badges[static_cast<std::size_t>(badge)];
        if (_parts.BadgeImage != nullptr) _parts.BadgeImage->SetSprite(style.Sprite);
        if (_parts.BadgeText != nullptr) {
            _parts.BadgeText->SetFontSize(style.TextSize);
            _parts.BadgeText->SetText(Localization::Percentage(static_cast<std::int32_t>(BadgePercentage(valueRatio)))->Translate());
        }
    }
    const std::string extra = ExtraLabelKey(index);
    if (_parts.ExtraLabel != nullptr) _parts.ExtraLabel->SetActive(!extra.empty());
    if (!extra.empty() && _parts.ExtraLabelText != nullptr)
        _parts.ExtraLabelText->SetText(Localization::Key(extra)->Translate());
    _badgePulsing = saleItem && showBadge;
    // Starting at 0 makes the pulse begin at normal size, since the sine of 0 is 0.
    _pulseTime = 0;
}

bool CurrencyIAPShopItem::BadgeShown() const { return _parts.Badge != nullptr && _parts.Badge->ActiveSelf(); }

void CurrencyIAPShopItem::Update() {
    IAPShopItem::Update();
    if (!_badgePulsing || _parts.Badge == nullptr) return;
    // Unscaled time keeps the badge pulsing while the game's time scale is slowed or zero.
    _pulseTime += engine::Time::UnscaledDeltaTime();
    // One full sine wave per period: the scale is 1.08 at 0.25 s, 1 at 0.5 s and 0.92 at 0.75 s.
    const float scale = 1.0f + PulseAmplitude * std::sin(_pulseTime * 2.0f * 3.14159265f / PulsePeriod);
    _parts.Badge->GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace kor
