/*
 * Keeps a button icon in step with a behaviour that is collected in several taps. Initialize binds
 * UpdateContent to the behaviour's collected event and draws once itself; each later event redraws
 * the amount and picture from the remaining profit. Removal and destruction both go through
 * Unsubscribe, which also nulls the raw behaviour pointer.
 */
#include "buildings/icons/MultiTapCollectGridTileIcon.h"

#include "city/profit/MultiTapProfitCollectBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "localization/Localization.h"

namespace kor {

void MultiTapCollectGridTileIcon::Initialize(ClickAction action, MultiTapProfitCollectBehaviour& behaviour) {
    Init(std::move(action));
    // Leaving an earlier behaviour first keeps a repeated Initialize from binding this icon to two
    // of them.
    Unsubscribe();
    _behaviour = &behaviour;
    behaviour.CollectedEvent += Callback<void()>::Bind(this, &MultiTapCollectGridTileIcon::UpdateContent);
    UpdateContent();
}

void MultiTapCollectGridTileIcon::UpdateContent() {
    if (_behaviour == nullptr) return;
    const Currencies& remaining = _behaviour->RemainingProfit();
    engine::Text* amount = _amountText.Get();
    if (remaining.IsEmpty()) {
        _shownAmount.clear();
        if (amount != nullptr) amount->GetGameObject().SetActive(false);
        return;
    }
    // With several currencies left only entry 0 is shown; the emptiness check above guarantees
    // that it exists.
    const Currency first = remaining.GetCurrency(0);
    _shownAmount = Localization::Integer(first.Value())->Translate();
    if (amount != nullptr) {
        amount->GetGameObject().SetActive(true);
        amount->SetText(_shownAmount);
    }
    if (engine::Image* image = _currencyImage.Get(); image != nullptr && CurrencySpriteAssetCollection::IsAvailable())
        image->SetSprite(
            CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(first, CurrencySpriteSize::Smallest));
}

void MultiTapCollectGridTileIcon::Unsubscribe() {
    // A second call, such as OnDestroy after Remove, finds the pointer null and does nothing.
    if (_behaviour != nullptr)
        _behaviour->CollectedEvent -= Callback<void()>::Bind(this, &MultiTapCollectGridTileIcon::UpdateContent);
    _behaviour = nullptr;
}

void MultiTapCollectGridTileIcon::Remove() {
    Unsubscribe();
    ButtonGridTileIcon::Remove();
}

void MultiTapCollectGridTileIcon::OnDestroy() {
    Unsubscribe();
    ButtonGridTileIcon::OnDestroy();
}

}  // namespace kor
