// Switches between the main heads-up display and the one shown while visiting another player's
// islands: exactly one of the two objects is active, following the islands manager's visits.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "hudviews/HUDView.h"
#include "hudviews/VisitingHUDView.h"

namespace kor {

class IslandsManager;

class HUDController final : public engine::Component {
public:
    HUDController() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; either may be null).
    void SetViews(HUDView* hudView, VisitingHUDView* visitingHudView) {
        _hudView = hudView;
        _visitingHudView = visitingHudView;
    }

    // Follows the manager's visits (not owned; the game outlives the scene) and shows the display of
    // the current state at once.
    void Initialize(IslandsManager& islandsManager);
    // Visiting: only the visiting display is active and is filled with the visited player's data;
    // otherwise only the main display, and the visiting one lets go of the flying currencies.
    void ToggleHUD(bool isVisiting);

protected:
    void OnDestroy() override;

private:
    void OnVisitingStarted() { ToggleHUD(true); }
    void OnVisitingStopped() { ToggleHUD(false); }

    engine::Handle<HUDView> _hudView;
    engine::Handle<VisitingHUDView> _visitingHudView;
    IslandsManager* _islandsManager = nullptr;  // not owned
};

}  // namespace kor
