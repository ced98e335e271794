// The buttons of a selected world-map island, hung below it: open the island, unlock it by airship or
// move the airship there, with a title, the airship's status, why a button cannot be used yet, and the
// island's surface breakdown (SurfaceTypeInfoView rows).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/config/tiles/SurfaceTypeInfo.h"
#include "presentation/hud/Overlay.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/widgets/kit/KeepOnScreen.h"

namespace engine {
class RectTransform;
}

namespace kor {

class LocalizedText;

class IslandSelectedOverlay : public Overlay {
public:
    using Action = std::function<void()>;

    // What the overlay manager builds for it.
    static OverlayTemplate Template();

    // The panel under the island, the gap between it and the island (and the strips beside it), and
    // the heights of its Unlock (or Open) and Move buttons (anchors in the panel).
    static constexpr engine::Vector2 PanelSize{400, 330};
    static constexpr float PanelGap = 6;
    static constexpr float UnlockButtonY = 0.47f;
    static constexpr float MoveButtonY = 0.27f;
    // The panel and the price strips beside it stay inside the screen as one, clear of the balances
    // and the buttons at the top.
    static constexpr const char* IslandPanelGroup = "IslandPanel";
    static kit::KeepOnScreen::Margins IslandPanelMargins() { return {8, 8, 8, 160}; }
    // Where a strip `height` high stands beside the panel, level with the button at `buttonY`: its
    // top left corner from the bottom middle of the island's box.
    static engine::Vector2 BesideButton(float buttonY, float height);
    // Places the strip there: right of the panel, or left of it when the language reads right to
    // left (then its inner corner is its top right one). The strip's own contents follow the
    // language through a mirror; the side is the one of the language when the strip is built (each
    // time an island is tapped).
    static void PlaceBeside(engine::RectTransform& strip, float buttonY, float height);

    void Initialize(bool openActive, Action openAction, bool unlockEnabled, bool unlockActive, Action unlockAction,
                    bool moveEnabled, bool moveActive, Action moveAction,
                    const std::vector<SurfaceTypeInfo>& surfaceTypeInfo, bool airshipOnIsland);

    engine::Button* OpenButton() const { return _openButton.Get(); }
    engine::Button* UnlockButton() const { return _unlockButton.Get(); }
    engine::Button* MoveButton() const { return _moveButton.Get(); }
    // The translation keys shown; empty for a text that is hidden.
    const std::string& TitleKey() const { return _titleKey; }
    const std::string& StatusKey() const { return _statusKey; }
    const std::string& DistanceKey() const { return _distanceKey; }
    std::size_t SurfaceRowCount() const { return _surfaceRows; }

private:
    static void SetUpButton(engine::Button* button, bool enabled, bool active, Action action);
    void ShowText(LocalizedText* text, std::string& shownKey, bool shown, const std::string& key);

    engine::Handle<engine::Button> _openButton;
    engine::Handle<engine::Button> _unlockButton;
    engine::Handle<engine::Button> _moveButton;
    engine::Handle<engine::GameObject> _surfaceTypeInfoParent;
    LocalizedText* _title = nullptr;                     // owned by children of this object
    LocalizedText* _airshipAndIslandStatusText = nullptr;
    LocalizedText* _airshipToFarAwayText = nullptr;
    std::string _titleKey;
    std::string _statusKey;
    std::string _distanceKey;
    std::size_t _surfaceRows = 0;
};

}  // namespace kor
