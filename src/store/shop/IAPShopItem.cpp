/*
 * Binds a shop tile to a store product: the base tile receives a click closure and a price text
 * made from the product, while Update turns the rays frame by frame as long as the flag given to
 * Initialize is set.
 */
#include "store/shop/IAPShopItem.h"

#include <utility>

#include "analytics/Analytics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "purchases/QuenStoreProduct.h"
#include "store/shop/StorePriceText.h"

namespace kor {

namespace {
// Degrees a playing ray turns per second.
constexpr float RayTurnSpeed = 30;
}  // namespace

void IAPShopItem::Initialize(const QuenStoreProduct& product, ProductAction onClick, bool playRayTweener) {
    _product = &product;
    const QuenStoreProduct* target = &product;
    ShopItem::Initialize(
        [onClick = std::move(onClick), target] {
            if (onClick) onClick(*target);
        },
        StorePriceText::Of(product, LanguageCode()));
    _raysPlaying = playRayTweener;
    if (engine::GameObject* rays = _rays.Get()) rays->SetActive(playRayTweener);
}

void IAPShopItem::SetVisible(bool visible) {
    ShopItem::SetVisible(visible);
    if (visible && _product != nullptr) Analytics::IAPViewed(_product->Identifier());
}

void IAPShopItem::Update() {
    engine::GameObject* rays = _rays.Get();
    if (!_raysPlaying || rays == nullptr) return;
    engine::Transform& transform = rays->GetTransform();
    engine::Vector3 angles = transform.LocalEulerAngles();
    // Unscaled time keeps the rays turning even when the game's time scale is zero; at 30 degrees
    // a second, a frame of 0.1 s adds 3 degrees.
    angles.z += RayTurnSpeed * static_cast<float>(engine::Time::UnscaledDeltaTime());
    transform.SetLocalEulerAngles(angles);
}

}  // namespace kor
