// The balloon of the visiting currency over a building of a visited friend's island: a tap collects
// it. It shows the picture of the currency it pays, in the smallest size.
#pragma once

#include "buildings/icons/ButtonGridTileIcon.h"
#include "currency/Currency.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace kor {

class IslandVisitingCurrencyGridTileIcon final : public ButtonGridTileIcon {
public:
    // Template side: the image that shows the currency (not owned).
    void SetCurrencyImage(engine::Image* image) { _currencyImage = image; }

    void Initialize(ClickAction onClick, const Currency& currency);
    const std::string& CurrencyName() const { return _currencyName; }

private:
    engine::Handle<engine::Image> _currencyImage;
    std::string _currencyName;
};

}  // namespace kor
