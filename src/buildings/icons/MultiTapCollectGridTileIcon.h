// The icon of a converted amount that waits to be collected unit by unit: the amount still left of
// its first currency and that currency's picture, updated after every collected unit.
#pragma once

#include <string>

#include "buildings/icons/ButtonGridTileIcon.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kor {

class MultiTapProfitCollectBehaviour;

class MultiTapCollectGridTileIcon : public ButtonGridTileIcon {
public:
    // Where the amount and the picture go (not owned; parts of the icon's object).
    void SetParts(engine::Text* amount, engine::Image* currencyImage) {
        _amountText = amount;
        _currencyImage = currencyImage;
    }
    // Stores the action, follows the behaviour's collections and shows what is left. The behaviour
    // is not owned: its building drops it only after removing this icon.
    void Initialize(ClickAction action, MultiTapProfitCollectBehaviour& behaviour);

    // The amount shown; empty while the amount is hidden.
    const std::string& ShownAmount() const { return _shownAmount; }

    // Leaves the behaviour before the removal animation: the behaviour may be dropped meanwhile.
    void Remove() override;

protected:
    void OnDestroy() override;

private:
    void UpdateContent();
    void Unsubscribe();

    MultiTapProfitCollectBehaviour* _behaviour = nullptr;  // not owned
    engine::Handle<engine::Text> _amountText;
    engine::Handle<engine::Image> _currencyImage;
    std::string _shownAmount;
};

}  // namespace kor
