// Leads the player to connect the first house with a road: the advisor's text and the pointer on the
// heads-up display's roads button, until a road gives a residential building road access.
#pragma once

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"

namespace engine {
class RectTransform;
}

namespace kor {

class RoadBuilder;
class Road;

class BuildRoadTutorialView final : public TutorialView {
public:
    static constexpr const char* TextKey = "tutorial_build_road";

    // The roads button's mask (not owned; the heads-up display's), set with the scene.
    void SetRoadsButton(engine::RectTransform* roadsButton) { _roadsButton = roadsButton; }

    bool CanShow() const override;
    void Deinitialize() override;
    // A residential building on the island shown has road access.
    bool BuildingOfTypeHasRoad() const;

protected:
    void Show() override;
    void OnIslandChanged(IsometricIsland* isometricIsland) override;
    void Initialized() override;

private:
    void OnRoadBuilt(Road* road);
    void FollowRoadBuilder(RoadBuilder* roadBuilder);

    engine::Handle<engine::RectTransform> _roadsButton;
    engine::Handle<RoadBuilder> _subscribedRoadBuilder;
};

}  // namespace kor
