// The level badge of the heads-up display: the level number and a bar of the progress towards the
// next level. Experience icons landing fill the bar; a level gained fills it to the end, plays the
// level-up animation and asks for the level-up popup, and only when that popup has closed does the
// badge show the new level and go on (so several levels gained at once are shown one after another,
// each with its own popup). A tap shows the experience still needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class GameState;

class HUDLevelView final : public HUDCurrencyTweenHelper {
public:
    // Scene side (not owned): the bump, the level label, the filled progress image, the level-up
    // animation (may be null: the popup is asked for at once) and the tip with the experience needed.
    void SetParts(tweening::Tweener* iconTweener, LocalizedText* levelLabel, engine::Image* levelProgressBar,
                  tweening::Tweener* levelUpTweener, LocalizedText* tipText) {
        _iconTweener = iconTweener;
        _levelLabel = levelLabel;
        _levelProgressBar = levelProgressBar;
        _levelUpTweener = levelUpTweener;
        _tipText = tipText;
    }

    // The publisher's language code ("bs" for Farsi), which picks the tip's right-to-left text, and
    // that text (not owned). Without them the tip is the translated one.
    static constexpr const char* RightToLeftLanguageCode = "bs";
    void SetLanguageCode(std::function<std::string()> languageCode) { _languageCode = std::move(languageCode); }
    void SetRightToLeftTip(LocalizedText* bsw) { _bsw = bsw; }
    // The tooltips the two tips sit on (not owned): shown and hidden with their tip, which stays
    // active inside. Without one a tip's label is shown and hidden alone.
    void SetTipBoxes(engine::GameObject* tipBox, engine::GameObject* rightToLeftTipBox) {
        _tipBox = tipBox;
        _bswBox = rightToLeftTipBox;
    }

    // Both not owned; the game outlives the scene.
    void Initialize(GameState& gameState, PopupManager& popupManager);

    std::int32_t CurrentlyShowingLevel() const { return _currentlyShowingLevel; }
    float CurrentProgress() const { return _currentProgress; }
    bool WaitingForPopup() const { return _waitingForPopup; }

    // Shows the experience still needed, or hides it when shown.
    void ShowTips();

    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) override;

protected:
    void UpdateValue(const Decimal& value) override;
    void OnDestroy() override;

private:
    void UpdateTweening();
    void OnTweenFinished();
    void OnLevelUpTweenerFinished(tweening::Tweener&) { RequestLevelUpPopup(); }
    void RequestLevelUpPopup();
    void OnPopupClosed(const PopupRequestPtr& request, bool instant);
    void ShowLevel();
    // What shows the tip: its tooltip, or its label without one.
    static engine::GameObject& TipObject(LocalizedText& label, const engine::Handle<engine::GameObject>& box);

    engine::Handle<tweening::Tweener> _iconTweener;
    engine::Handle<LocalizedText> _levelLabel;
    engine::Handle<engine::Image> _levelProgressBar;
    engine::Handle<tweening::Tweener> _levelUpTweener;
    engine::Handle<LocalizedText> _tipText;
    engine::Handle<LocalizedText> _bsw;
    engine::Handle<engine::GameObject> _tipBox;
    engine::Handle<engine::GameObject> _bswBox;
    std::function<std::string()> _languageCode;
    GameState* _gameState = nullptr;        // not owned
    PopupManager* _popupManager = nullptr;  // not owned
    std::int32_t _shouldShowLevel = 0;
    std::int32_t _currentlyShowingLevel = 0;
    float _currentProgress = 0;
    bool _waitingForPopup = false;
};

}  // namespace kor
