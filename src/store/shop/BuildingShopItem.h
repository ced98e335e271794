// A building of a build tab of the shop: its picture, name and price, and what holds it back. An item
// the player can buy now shows its name and the buy button and opens the building's preview when
// tapped; a locked one shows in greyscale with the level that unlocks it (the next copy's level for a
// building unlocked already). New buildings wear the new label during the opening that shows them.
#pragma once

#include <cstdint>
#include <functional>

#include "currency/Currency.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/styles/ButtonStyleType.h"
#include "store/shop/ShopItem.h"

namespace kor {

class BuildingImage;
class BuildingProperties;
class InteractableButton;

class BuildingShopItem final : public ShopItem {
public:
    // The item's parts (not owned; children of the item).
    struct Parts {
        engine::Text* Name = nullptr;
        // The name's place in the publisher's Farsi layout ("bs"), instead of Name.
        engine::Text* SecondName = nullptr;
        BuildingImage* Image = nullptr;
        InteractableButton* Background = nullptr;
        engine::Image* CurrencyIcon = nullptr;
        engine::GameObject* BuyContainer = nullptr;
        engine::Image* BuyButton = nullptr;
        engine::GameObject* UnlockContainer = nullptr;
        engine::Text* UnlockLabel = nullptr;
        engine::GameObject* NewLabel = nullptr;
    };

    BuildingShopItem() { SetReceivesFrameCalls(false); }

    void SetParts(Parts parts) { _parts = parts; }
    void SetLanguageCode(std::function<std::string()> languageCode) { _languageCode = std::move(languageCode); }

    // price: the building's construction cost now (0: free); onClick receives the building.
    void Init(const BuildingProperties& buildingProperties, const Currency& price, std::int32_t currentLevel,
              bool isLocked, bool showNewItem, std::function<void(const BuildingProperties&)> onClick);

    const BuildingProperties* Building() const { return _building; }
    bool ShownLocked() const { return _shownLocked; }
    bool Buyable() const { return _buyable; }
    bool NewLabelShown() const { return _parts.NewLabel != nullptr && _parts.NewLabel->ActiveSelf(); }
    std::int32_t ShownUnlockLevel() const { return _shownUnlockLevel; }
    ButtonStyleType BuyButtonStyle() const { return _buyButtonStyle; }

private:
    Parts _parts;
    std::function<std::string()> _languageCode;
    const BuildingProperties* _building = nullptr;  // not owned: the configuration's
    bool _shownLocked = false;
    bool _buyable = false;
    std::int32_t _shownUnlockLevel = 0;
    ButtonStyleType _buyButtonStyle = ButtonStyleType::None;
};

}  // namespace kor
