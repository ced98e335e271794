// The popup that offers to finish a timed process for gold: what runs, a live countdown, the gold
// price of the time left, the pay button and the cancel button (wait, or stop a demolition). It
// ticks once per game second and closes by itself once the process no longer runs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "currency/Currencies.h"
#include "foundation/messaging/Callback.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kor {

class GameState;
class SpeedupPopupRequest;
class Timing;
class UpspeedableProcess;

class SpeedupPopup final : public Popup {
public:
    struct Parts {
        engine::Text* Title = nullptr;
        engine::Text* Subtitle = nullptr;
        engine::Text* Body = nullptr;
        engine::Text* SpeedupButtonLabel = nullptr;
        engine::Text* CancelButtonLabel = nullptr;
        engine::Text* Timer = nullptr;  // over the cancel button
        engine::Image* CancelButtonIcon = nullptr;
        engine::Image* SmallIcon = nullptr;
        engine::Image* BuildingImage = nullptr;
        engine::Image* IconBackground = nullptr;
    };

    // The labels and images of the view (not owned).
    void SetParts(const Parts& parts);
    using Popup::Initialize;
    // The game's clocks and state, which pays the speed-ups (not owned; the game outlives the scene).
    void Initialize(const Timing& timing, GameState& gameState) {
        _timing = &timing;
        _gameState = &gameState;
    }
    // How a building's picture is shown in the icon area (set by the scene).
    void SetBuildingImageShower(GenericPopupRequest::IconSettings::BuildingImageShower shower) {
        _showBuilding = std::move(shower);
    }
    void SetSpriteImageShower(GenericPopupRequest::IconSettings::SpriteImageShower shower) {
        _showSprite = std::move(shower);
    }

    std::string AnalyticsScreenName() const override;
    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;

    // Speeds the process up through the speed-up command (paid, finished where its owner keeps it and
    // saved); the popup closes once it is paid. Without enough gold it stays open and the
    // more-cash-or-gold popup offers what is missing: an offer the player chooses there is paid by
    // the command executed again from its query, so an answer that comes after the process has
    // ended (or gone) charges nothing.
    void OnSpeedupClicked();
    // Closes, then runs the cancel action once.
    void OnCancelClicked();

    // The labels now (what each tick shows), for the tick and the tests.
    void RefreshLabels();

private:
    engine::Routine TimerRoutine();
    void StopTimer();
    UpspeedableProcess* Process() const;
    void SpeedUp(const std::shared_ptr<SpeedupPopupRequest>& request, std::optional<Currencies> payment);

    Parts _parts;
    engine::Handle<engine::Text> _title, _subtitle, _body, _speedupLabel, _cancelLabel, _timer;
    engine::Handle<engine::Image> _cancelIcon, _smallIcon, _buildingImage, _iconBackground;
    GenericPopupRequest::IconSettings::BuildingImageShower _showBuilding;
    GenericPopupRequest::IconSettings::SpriteImageShower _showSprite;
    const Timing* _timing = nullptr;    // not owned
    GameState* _gameState = nullptr;    // not owned
    std::string _analyticsScreenName;
    Callback<void()> _cancelButtonAction;
    engine::Coroutine _timerRoutine;
};

}  // namespace kor
