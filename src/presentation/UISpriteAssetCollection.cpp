/*
 * Fills the icon collection by matching enum member names to picture files, and translates chest
 * and balloon kinds into icon types. The static translations stay silent on an unknown kind, while
 * the getters built on them log an error and return null. A known kind whose picture is absent
 * also yields null, but without that error.
 */
#include "presentation/UISpriteAssetCollection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

std::vector<std::optional<UISpriteAssetCollection::UISprite>> UISpriteAssetCollection::EntriesOf(SpriteLibrary& sprites) {
    std::vector<std::optional<UISprite>> entries;
    for (const EnumMember& member : EnumNames<UISpriteType>::Members) {
        // The enum member's name is the file name: GoldChest, number 29, is looked up as
        // "ui/GoldChest".
        const std::string name = "ui/" + std::string(member.Name);
        // Asking Contains first skips members without a picture quietly, where Get would log a
        // warning for each.
        if (!sprites.Contains(name)) continue;
        entries.emplace_back(UISprite(static_cast<UISpriteType>(member.Value), sprites.Get(name)));
    }
    return entries;
}

std::optional<UISpriteType> UISpriteAssetCollection::ChestSpriteType(TreasureChestType type) {
    switch (type) {
        case TreasureChestType::Wooden: return UISpriteType::WoodenChest;
        case TreasureChestType::Silver: return UISpriteType::SilverChest;
        case TreasureChestType::Gold: return UISpriteType::GoldChest;
        case TreasureChestType::Platinum: return UISpriteType::PlatinumChest;
    }
    // Reached only by a value outside the named kinds, such as a number cast to the enum.
    return std::nullopt;
}

std::optional<UISpriteType> UISpriteAssetCollection::WalkerBalloonSpriteType(WalkerBalloonType type) {
    switch (type) {
        case WalkerBalloonType::Upgrade:
        case WalkerBalloonType::Community:
        case WalkerBalloonType::Residential:
        case WalkerBalloonType::Unemployed:
        // Five kinds share one icon, so the balloon kind cannot be told back from the sprite type.
        case WalkerBalloonType::Advisor: return UISpriteType::ExclamationBalloonIcon;
        case WalkerBalloonType::Cash: return UISpriteType::CashBalloonIcon;
        case WalkerBalloonType::XP: return UISpriteType::XpBalloonIcon;
        case WalkerBalloonType::SilverKey: return UISpriteType::SilverKeyBalloonIcon;
        case WalkerBalloonType::FishingRod: return UISpriteType::FishingRodBalloonIcon;
    }
    return std::nullopt;
}

const engine::Sprite* UISpriteAssetCollection::GetChestSprite(TreasureChestType type) const {
    const std::optional<UISpriteType> sprite = ChestSpriteType(type);
    if (!sprite) {
        engine::Log::Error("No sprite available for chest type '" + ToString(type) + "'.");
        return nullptr;
    }
    return GetSprite(*sprite);
}

const engine::Sprite* UISpriteAssetCollection::GetWalkerBalloonSprite(WalkerBalloonType type) const {
    const std::optional<UISpriteType> sprite = WalkerBalloonSpriteType(type);
    if (!sprite) {
        engine::Log::Error("No sprite available for walker balloon type '" + ToString(type) + "'.");
        return nullptr;
    }
    return GetSprite(*sprite);
}

UISpriteAssetCollection& UISpriteAssetCollection::AddTo(engine::GameObject& object) {
    auto library = std::make_shared<SpriteLibrary>();
    // The entries hold plain pointers to the library's sprites, so the library is passed on to the
    // component below; otherwise it would be destroyed on return and leave them dangling.
    std::vector<std::optional<UISprite>> entries = EntriesOf(*library);
    return object.AddComponent<UISpriteAssetCollection>(std::move(entries), std::move(library));
}

}  // namespace kor
