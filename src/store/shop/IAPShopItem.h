// A shop tile that sells a store product: its price is the product's store price, a tap hands the
// product to the shop's action, and every showing is reported as a view of the product. Sale packs
// and landmarks turn their rays behind the picture.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "store/shop/ShopItem.h"

namespace kor {

class QuenStoreProduct;

class IAPShopItem : public ShopItem {
public:
    using ProductAction = std::function<void(const QuenStoreProduct& product)>;

    // Scene side: the rays behind the picture (not owned; a child of the item).
    void SetRays(engine::GameObject* rays) { _rays = rays; }
    // How the store's price reads in the publisher's language ("bs" puts the word first).
    void SetLanguageCode(std::function<std::string()> languageCode) { _languageCode = std::move(languageCode); }

    // The product is not owned: the store's catalogue keeps it for the process's life.
    void Initialize(const QuenStoreProduct& product, ProductAction onClick, bool playRayTweener);
    void SetVisible(bool visible) override;

    const QuenStoreProduct* Product() const { return _product; }
    bool RaysPlaying() const { return _raysPlaying; }

protected:
    std::string LanguageCode() const { return _languageCode ? _languageCode() : std::string(); }
    void Update() override;

private:
    const QuenStoreProduct* _product = nullptr;  // not owned
    engine::Handle<engine::GameObject> _rays;
    std::function<std::string()> _languageCode;
    bool _raysPlaying = false;
};

}  // namespace kor
