// Shows the warehouse tutorial: the advisor's word that a new building waits, the pointer on the
// heads-up display's warehouse button and its first-time badge. Opening the warehouse takes the badge
// away; the warehouse popup hiding again finishes the tutorial.
#pragma once

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"

namespace kor {

class HUDWarehouseButton;
class WarehouseTutorial;

class WarehouseTutorialView final : public TutorialView {
public:
    // Set up with the scene: the warehouse button (not owned; none: nothing is pointed at).
    void SetWarehouseButton(HUDWarehouseButton* warehouseButton) { _warehouseButton = warehouseButton; }

    bool CanShow() const override;

protected:
    void Show() override;
    void OnPopupShown(Popup& popup) override;
    void OnPopupHidden(Popup& popup) override;

private:
    WarehouseTutorial* Tutorial() const;
    void SetBadgeShown(bool shown);

    engine::Handle<HUDWarehouseButton> _warehouseButton;
};

}  // namespace kor
