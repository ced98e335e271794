// The base of every popup that can start a purchase: it keeps the game scene's purchase handler,
// through which its offers are bought.
#pragma once

#include "presentation/popups/ToggleableInteractionPopup.h"

namespace kor {

class PurchaseHandler;

class IAPPopup : public ToggleableInteractionPopup {
public:
    using ToggleableInteractionPopup::Initialize;
    // The game scene's bootstrapper (not owned; the handler lives as long as the scene).
    void Initialize(PurchaseHandler& purchaseHandler) { _purchaseHandler = &purchaseHandler; }

protected:
    // Null until the bootstrapper gave it.
    PurchaseHandler* Handler() const { return _purchaseHandler; }

private:
    PurchaseHandler* _purchaseHandler = nullptr;  // not owned
};

}  // namespace kor
