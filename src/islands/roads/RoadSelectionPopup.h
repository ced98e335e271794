// The road editing bar: the player picks a kind (road, walkway, river) or demolition, taps cells of
// the island, and confirms or cancels. Opening it starts editing on the current island with roads;
// confirm applies the previews, cancel throws them away (asking first when there are any). A close
// by any other way (the back key, a forced close) ends editing and keeps the previews for the next
// confirm or cancel, so editing never runs without its popup. Opening it asks the world map's
// overlays to close; while it is open, the same request from anyone else (the player turning to the
// world map) closes it that way too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "islands/roads/RoadType.h"
#include "presentation/popups/Popup.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace kor {

class RoadBuilder;
class SpriteLibrary;
struct OrlimShouldCloseEvent;

class RoadSelectionPopup : public Popup {
public:
    static constexpr std::string_view ScreenName = "road_building";
    static constexpr std::string_view ConfirmScreenName = "road_building_confirm";

    struct RoadButton {
        RoadType _roadType;
        engine::Image* _buttonImage;  // not owned
    };

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Open(PopupRequestPtr request) override;

    void SelectRoad();
    void OnRoadClicked();
    void OnWalkwayClicked();
    void OnRiverClicked();
    void OnDemolishClicked();
    void OnConfirmRoadBuildClicked();
    void OnCancelRoadBuildClicked();
    // Throws the previews away, then closes as the close button does.
    void CancelRoads();
    void SetButtonSelected(RoadType roadType);

    // Scene side: the buttons and their backgrounds (not owned).
    void AddRoadButton(RoadButton button) { _roadButtons.push_back(button); }
    void SetButtonSprites(const engine::Sprite* selected, const engine::Sprite* deselected) {
        _selectedSprite = selected;
        _deselectedSprite = deselected;
    }
    // The builder to use in place of the current island's (tests).
    void SetRoadBuilderOverride(RoadBuilder* builder);
    RoadBuilder* CurrentRoadBuilder() const { return _roadBuilder.Get(); }

    // The popup's view under `parent`: a bar at the bottom of the screen with the four kinds and the
    // confirm and cancel buttons, drawn with the interface icons.
    static RoadSelectionPopup& Create(engine::GameObject& parent);
    // One of the interface pictures the bar was drawn with ("ui/icon_roads"), or none.
    const engine::Sprite* Icon(std::string_view name) const;

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void OnShouldClose(const OrlimShouldCloseEvent& event);
    void StopListening();
    void Begin(RoadType type);
    void PlayClick();

    std::vector<RoadButton> _roadButtons;
    const engine::Sprite* _selectedSprite = nullptr;    // not owned
    const engine::Sprite* _deselectedSprite = nullptr;  // not owned
    engine::Handle<RoadBuilder> _roadBuilder;
    engine::Handle<RoadBuilder> _override;
    std::shared_ptr<SpriteLibrary> _icons;
    bool _listening = false;
};

}  // namespace kor
