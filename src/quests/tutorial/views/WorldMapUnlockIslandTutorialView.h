// Shows the unlock-island tutorial: the pointer on the third island of the world map (the only island
// that reacts then, the map's camera held still over it), then on its unlock button, and on the
// heads-up display's map button while the player is on an island. It makes the island's unlock
// overlay free and its flight 5 seconds. No text is shown. When the view is taken down it gives the
// world map back its other islands and its camera.
#pragma once

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"

namespace engine {
class RectTransform;
}

namespace kor {

class Overlay;
class WorldMapIsland;
class WorldMapUnlockIslandTutorial;

class WorldMapUnlockIslandTutorialView final : public TutorialView {
public:
    // Set up with the scene: the map button of the heads-up display (not owned; none: nothing is
    // pointed at on the island).
    void SetMapButton(engine::RectTransform* mapButton) { _hudMapButton = mapButton; }
    void Deinitialize() override;

    bool CanShow() const override;
    bool HoldsWorldMapFocus() const { return _focused; }

protected:
    void Show() override;
    void OnInitialized() override;

private:
    WorldMapUnlockIslandTutorial* Tutorial() const;
    void OnIslandOverlayToggled(Overlay* overlay, bool active);

    engine::Handle<engine::RectTransform> _hudMapButton;
    engine::Handle<WorldMapIsland> _worldMapIsland;
    bool _focused = false;
};

}  // namespace kor
