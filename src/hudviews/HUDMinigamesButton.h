// The heads-up display's minigames button: opens the wheel of fortune and wears a badge exactly
// while a spin is affordable, checked again on every balance change. Flying currencies may land on
// it (it bumps), but it shows no amount.
#pragma once

#include "currency/Currencies.h"
#include "engine/core/GameObject.h"
#include "currency/FlyingCurrenciesData.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"

namespace kor {

class ArcadeManager;
class GameState;
class PopupManager;

class HUDMinigamesButton final : public HUDCurrencyTweenHelper {
public:
    // Scene side (not owned; either may be null).
    void SetBadge(engine::GameObject* badge) { _badge = badge; }
    void SetIconTweener(tweening::Tweener* tweener) { _iconTweener = tweener; }

    // All not owned; the game outlives the scene.
    void Initialize(GameState& gameState, PopupManager& popupManager, const ArcadeManager& arcadeManager);
    void UpdateBadge();
    bool BadgeShown() const;
    void OnClicked();

protected:
    void UpdateValue(const Decimal& value) override;
    void OnDestroy() override;

private:
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);

    engine::Handle<engine::GameObject> _badge;
    engine::Handle<tweening::Tweener> _iconTweener;
    GameState* _gameState = nullptr;              // not owned
    PopupManager* _popupManager = nullptr;        // not owned
    const ArcadeManager* _arcadeManager = nullptr;  // not owned
};

}  // namespace kor
