/*
 * Flattens a reward into the list of things a view draws. FromReward first turns each building
 * into an item carrying its properties and price, then walks the currencies, where the name
 * decides the path: the look table for ordinary amounts, a branch of its own for the fishing rod,
 * and one item per unit for cranes and levels. Pictures come from shared sprite collections
 * through two small helpers that return null when the collection is absent.
 */
#include "events/rewards/RewardItemData.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "buildings/BuildingWarehouseManager.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/Log.h"
#include "events/rewards/Reward.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"

namespace kor {

namespace {

const engine::Sprite* CurrencySprite(const Currency& currency, CurrencySpriteSize size) {
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    return sprites != nullptr ? sprites->GetCurrencySprite(currency, size) : nullptr;
}

const engine::Sprite* UISprite(UISpriteType type) {
    const UISpriteAssetCollection* sprites = UISpriteAssetCollection::Instance();
    return sprites != nullptr ? sprites->GetSprite(type) : nullptr;
}

// How an amount of an ordinary currency is shown.
struct AmountLook {
    std::string_view name;
    CurrencySpriteSize smallSize;
    std::optional<ParticleType> particles;
    float width;
};

// A currency listed here is shown as one item; width becomes the item's MaxImageWidth, and an
// entry without particles, as XP, gets no particle clip either.
constexpr AmountLook AmountLooks[] = {
    {"Cash", CurrencySpriteSize::Medium, ParticleType::TreasureChestCashFountain, 152},
    {"Gold", CurrencySpriteSize::Medium, ParticleType::TreasureChestGoldFountain, 168},
    {"XP", CurrencySpriteSize::Medium, std::nullopt, 112},
    {"SilverKey", CurrencySpriteSize::Large, ParticleType::TreasureChestSilverKeyFountain, 112},
    {"GoldKey", CurrencySpriteSize::Large, ParticleType::TreasureChestGoldKeyFountain, 112},
    {"Token", CurrencySpriteSize::Large, ParticleType::TreasureChestTokenFountain, 112},
};

}  // namespace

std::vector<RewardItemData> RewardItemData::FromReward(const Reward& reward, const GameState& gameState,
                                                       const GameStats& gameStats,
                                                       const BuildingWarehouseManager& warehouse) {
    std::vector<RewardItemData> items;
    for (const BuildingProperties* building : reward.Buildings()) {
        RewardItemData item;
        item.Building = building;
        // The building's own picture is drawn from its properties by the building image.
        item.Price = building->GetConstructionCost(gameState, gameStats, warehouse);
        // RewardItem bounds a building's picture by its own MaxImageWidth() and does not read this
        // value.
        item.MaxImageWidth = BuildingMaxImageWidth;
        items.push_back(std::move(item));
    }
    const Currencies& currencies = reward.GetCurrencies();
    for (int i = 0; i < currencies.KeyCount(); ++i) {
        const Currency currency = currencies.GetCurrency(i);
        // The fraction is cut before the test, so 0.5 counts as zero and is left out, and 2.7 Cash
        // is shown as 2.
        const std::int64_t n = Decimal::Truncate(currency.Value()).ToInt64();
        if (n == 0) {
            engine::Log::Warning("Received a Currency " + currency.Name() + " with value 0.");
            continue;
        }
        const std::string& name = currency.Name();
        if (const auto* look = std::find_if(std::begin(AmountLooks), std::end(AmountLooks),
                                            [&name](const AmountLook& l) { return l.name == name; });
            look != std::end(AmountLooks)) {
            RewardItemData item;
            // The big picture is asked for in the Special size whatever the currency; only the
            // small one's size differs by table entry.
            item.Sprite = CurrencySprite(currency, CurrencySpriteSize::Special);
            item.SmallSprite = CurrencySprite(currency, look->smallSize);
            item.Text = Localization::Integer(n);
            item.Particles = look->particles;
            if (look->particles) item.ParticleClip = Clip::CurrencyFountain;
            item.MaxImageWidth = look->width;
            items.push_back(std::move(item));
            continue;
        }
        // Its picture comes from the UI sprites, not the currency sprites, so it cannot be a table
        // entry; it keeps the default width of 112 and has no particles.
        if (name == "FishingRod") {
            RewardItemData item;
            item.Sprite = item.SmallSprite = UISprite(UISpriteType::FishingRodBalloonIcon);
            item.Text = Localization::Integer(n);
            items.push_back(std::move(item));
            continue;
        }
        // Cranes and levels are shown one by one.
        const bool crane = name == Reward::CraneName;
        if (crane || name == Reward::LevelUpName) {
            // An amount of 3 cranes makes three equal items, none with a number. A negative amount
            // runs the loop no times and shows nothing.
            for (std::int64_t k = 0; k < n; ++k) {
                RewardItemData item;
                item.Sprite = item.SmallSprite = UISprite(crane ? UISpriteType::Crane : UISpriteType::LevelUp);
                // One level a picture: the one-level text, which names its count.
                item.Text = crane ? Localization::Key("crane")
                                  : Localization::Format(Localization::Key("iap.title.levels$1"), {Localization::Integer(1)});
                items.push_back(std::move(item));
            }
            continue;
        }
        // Reached by a name that none of the branches above took; the loop then goes on, so the
        // other currencies are still shown.
        engine::Log::Error("Received a Currency " + name + " with value " + std::to_string(n) +
                           ", but it is not supported by RewardItemData, and thus is not shown in any UI using "
                           "this data structure.");
    }
    return items;
}

}  // namespace kor
