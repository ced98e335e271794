/*
 * Fills one building's shop tile from the player's level, the price and the caller's lock flag.
 * Init settles the locked state and the unlock level first, hands the click action and the price
 * text to ShopItem, then pushes the state into whichever parts are set. The result is a snapshot:
 * nothing here listens for changes, so Init has to run again when the level, the price or the lock
 * changes.
 */
#include "store/shop/BuildingShopItem.h"

#include <utility>

#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/MaterialType.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

namespace {
// The width of the building's picture.
constexpr float ImageWidth = 200;
}  // namespace

void BuildingShopItem::Init(const BuildingProperties& buildingProperties, const Currency& price,
                            std::int32_t currentLevel, bool isLocked, bool showNewItem,
                            std::function<void(const BuildingProperties&)> onClick) {
    _building = &buildingProperties;
    if (_parts.NewLabel != nullptr) _parts.NewLabel->SetActive(showNewItem);
    const bool free = price.Value().IsZero();
    const bool unlockedNow = buildingProperties.IsUnlocked(currentLevel);
    const auto& levels = buildingProperties.UnlockLevels();
    // Starts from the first unlock level: with levels 3 and 8, a player at level 1 sees 3. A
    // building without unlock levels gives 0.
    _shownUnlockLevel = levels.empty() ? 0 : levels.front();
    // Either reason is enough to lock the item: the caller's flag, or a level that does not unlock
    // the building yet.
    _shownLocked = isLocked || !unlockedNow;
    // A further copy of a building unlocked already waits for its next level.
    if (_shownLocked && unlockedNow) _shownUnlockLevel = buildingProperties.GetNextUnlockLevel(currentLevel);
    // The click action keeps this pointer rather than a copy, so the properties must outlive the
    // item.
    const BuildingProperties* target = &buildingProperties;
    ShopItem::Initialize(
        [onClick = std::move(onClick), target] {
            if (onClick) onClick(*target);
        },
        free ? Localization::Key("free") : Localization::Integer(price.Value()));
    // The second name is used only if the language code is "bs" and the layout has that part;
    // otherwise the text goes to Name, also when no language source was set.
    const bool secondName = _languageCode && _languageCode() == "bs" && _parts.SecondName != nullptr;
    engine::Text* name = secondName ? _parts.SecondName : _parts.Name;
    if (name != nullptr) name->SetText(buildingProperties.LocalizedName()->Translate());
    if (_parts.UnlockLabel != nullptr)
        _parts.UnlockLabel->SetText(Localization::Format(Localization::Key("level_x"),
                                                         {Localization::Integer(_shownUnlockLevel)})
                                        ->Translate());
    if (_parts.Image != nullptr)
        _parts.Image->Initialize(buildingProperties, _shownLocked ? MaterialType::UIClipGreyscale : MaterialType::UIClip,
                                 ImageWidth);
    if (engine::Image* icon = _parts.CurrencyIcon) {
        // A free building shows the word for free instead of a number, so the currency icon is
        // hidden with it.
        icon->GetGameObject().SetActive(!free);
        const CurrencySpriteAssetCollection* sprites =
            CurrencySpriteAssetCollection::IsAvailable() ? CurrencySpriteAssetCollection::Instance() : nullptr;
        // Without the sprite collection the icon keeps the picture it had.
        if (!free && sprites != nullptr) icon->SetSprite(sprites->GetCurrencySprite(price, CurrencySpriteSize::Smallest));
    }
    // The exact opposite of _shownLocked, so one of the buy and unlock containers is switched on
    // and the other off.
    _buyable = !isLocked && unlockedNow;
    if (_parts.Background != nullptr) _parts.Background->SetInteractable(_buyable);
    if (_parts.BuyContainer != nullptr) _parts.BuyContainer->SetActive(_buyable);
    if (_parts.UnlockContainer != nullptr) _parts.UnlockContainer->SetActive(_shownLocked);
    // The name shows only on an item the player can buy, in the layout's place for the language.
    if (_parts.Name != nullptr) _parts.Name->GetGameObject().SetActive(_buyable && !secondName);
    // Both name parts are switched on every Init, so a tile filled again after a language change
    // does not keep the other name visible.
    if (_parts.SecondName != nullptr) _parts.SecondName->GetGameObject().SetActive(_buyable && secondName);
    // Stored even when there is no buy button part, so BuyButtonStyle() still answers.
    _buyButtonStyle = buildingProperties.IsGoldBuilding() ? ButtonStyleType::ShopGold : ButtonStyleType::ShopGreen;
    if (_parts.BuyButton != nullptr)
        _parts.BuyButton->SetColor(_buyButtonStyle == ButtonStyleType::ShopGold ? kit::Palette::Gold : kit::Palette::Green);
}

}  // namespace kor
