// A silver, gold or platinum chest in the shop: its name and picture, its store price and its key
// price. A tap on the tile buys it with keys when the player has them and in the store otherwise; its
// buttons buy it either way or show what it may contain. The gold chest is the popular choice; the
// platinum chest sparkles and, while shown, alternates between the chest and a building picture.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/shop/ChestShopItem.h"

namespace kor {

class GameState;
class InteractableButton;
class QuenStoreProduct;
class TreasureChest;

class RegularChestShopItem final : public ChestShopItem {
public:
    using ProductAction = std::function<void(const QuenStoreProduct& product)>;
    using ChestAction = std::function<void(const TreasureChest& chest)>;
    using ContentsAction = std::function<void(const TreasureChest& chest, const QuenStoreProduct& product)>;

    // Seconds each picture of the platinum chest stays.
    static constexpr float IconSwapSeconds = 2.0f;

    struct Parts {
        engine::Text* Name = nullptr;
        engine::GameObject* PopularChoice = nullptr;
        engine::GameObject* Particles = nullptr;
        engine::Text* KeyPrice = nullptr;
        engine::Image* KeyIcon = nullptr;
        engine::Image* ChestImage = nullptr;
        engine::GameObject* BuildingImage = nullptr;
        InteractableButton* KeyButton = nullptr;
    };

    void SetParts(Parts parts) { _parts = parts; }
    void SetLanguageCode(std::function<std::string()> languageCode) { _languageCode = std::move(languageCode); }

    // Nothing is owned: the game state and the chest outlive the item, the product lives in the store.
    void Initialize(const GameState& gameState, const TreasureChest& treasureChest, ProductAction onIAPClicked,
                    ChestAction onKeysClicked, ContentsAction onContentsClicked, const QuenStoreProduct& product);
    void SetVisible(bool visible) override;
    TreasureChestType ChestType() const override;

    // The tile: with keys when they suffice, else in the store.
    void ItemClicked();
    void OnIAPClicked();
    void OnKeysClicked();
    void OnContentsClicked();

    const TreasureChest* Chest() const { return _chest; }
    const QuenStoreProduct* Product() const { return _product; }
    // The platinum chest's alternation runs.
    bool IconsAlternating() const { return _alternating; }

protected:
    void Update() override;

private:
    Parts _parts;
    std::function<std::string()> _languageCode;
    const GameState* _gameState = nullptr;       // not owned
    const TreasureChest* _chest = nullptr;       // not owned
    const QuenStoreProduct* _product = nullptr;  // not owned
    ProductAction _onIAPClicked;
    ChestAction _onKeysClicked;
    ContentsAction _onContentsClicked;
    bool _alternating = false;
    float _iconTime = 0;
};

}  // namespace kor
