// What a paid chest may contain, before the player buys it: the chest's picture and name, its
// possible contents (silver and gold chests list them, the platinum chest has its own element), and
// two ways to buy it: with its key price (only while the keys suffice) or in the store.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/popups/Popup.h"

namespace kor {

class InteractableButton;
class PurchaseHandler;
class SpriteLibrary;
class QuenStoreProduct;
class Timing;
class TreasureChest;
class TreasureChestContentsPlatinumElement;
class TreasureChestContentsRegularElement;
class TreasureChestManager;

class TreasureChestContentsPopup final : public Popup {
public:
    struct Parts {
        TreasureChestContentsRegularElement* Regular = nullptr;
        TreasureChestContentsPlatinumElement* Platinum = nullptr;
        engine::Image* ChestImage = nullptr;
        engine::Text* Title = nullptr;
        engine::Text* KeyPrice = nullptr;
        engine::Image* KeyIcon = nullptr;
        InteractableButton* KeysButton = nullptr;
        engine::Text* StorePrice = nullptr;
        // Keeps the sprites of the view's pictures.
        std::shared_ptr<SpriteLibrary> Sprites;
    };

    static TreasureChestContentsPopup& Create(engine::GameObject& popupCanvas);

    std::string AnalyticsScreenName() const override { return "treasure_chest_contents"; }

    void SetParts(Parts parts) { _parts = parts; }
    void SetLanguageCode(std::function<std::string()> languageCode) { _languageCode = std::move(languageCode); }
    // The game's chests and clocks (not owned; they outlive the popup).
    void Initialize(TreasureChestManager& treasureChestManager, const Timing& timing);

    void Open(PopupRequestPtr request) override;
    void OnKeysButtonClicked();
    void OnIAPButtonPressed();

    const TreasureChest* Chest() const { return _chest; }
    bool KeysButtonInteractable() const;
    std::string StorePriceText() const;

protected:
    void Closed() override;

private:
    Parts _parts;
    std::function<std::string()> _languageCode;
    TreasureChestManager* _manager = nullptr;         // not owned
    PurchaseHandler* _purchaseHandler = nullptr;      // not owned
    const QuenStoreProduct* _storeProduct = nullptr;  // not owned
    const TreasureChest* _chest = nullptr;            // not owned
};

}  // namespace kor
