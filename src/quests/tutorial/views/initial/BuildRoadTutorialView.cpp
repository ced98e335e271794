/*
 * Shows the road-building hint and finishes the tutorial once some residential building on the
 * island has a road. The same check runs at the end of Initialize, for a road that is already
 * there, and after each road built. The road builder belongs to an island, so its subscription
 * moves whenever the island changes.
 */
#include "quests/tutorial/views/initial/BuildRoadTutorialView.h"

#include "buildings/KorResidentialBuilding.h"
#include "engine/ui/RectTransform.h"
#include "islands/IsometricIsland.h"
#include "islands/roads/RoadBuilder.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/Tutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace kor {

namespace {
using RoadHandler = RoadBuilder::RoadBuiltEventHandler;
}  // namespace

bool BuildRoadTutorialView::CanShow() const {
    const PopupManagerView* popups = Popups();
    return TutorialView::CanShow() && CanShowOnIsland() && (popups == nullptr || !popups->IsShowingPopup());
}

void BuildRoadTutorialView::Show() {
    if (TutorialDialog* dialog = Dialog())
        dialog->Show(Localization::Key(TextKey), TutorialDialog::AdvisorPositionType::Right, false, false, nullptr);
    if (TutorialPointer* pointer = Pointer()) pointer->Show(this, _roadsButton.Get(), 0, true);
}

// One connected house is enough: with three houses of which only the second has a road, the loop
// stops there and returns true. Tiles of other types fail the cast and are skipped.
bool BuildRoadTutorialView::BuildingOfTypeHasRoad() const {
    const IsometricIsland* island = SubscribedIsland();
    if (island == nullptr) return false;
    for (GridTile* tile : island->BuildingsOnIsland()) {
        const auto* house = dynamic_cast<const KorResidentialBuilding*>(tile);
        if (house != nullptr && house->HasRoad()) return true;
    }
    return false;
}

void BuildRoadTutorialView::Initialized() {
    // GetTutorial() needs no null test here because Initialize calls this hook only while the
    // tutorial is still set.
    if (BuildingOfTypeHasRoad()) GetTutorial()->Finish();
}

void BuildRoadTutorialView::OnIslandChanged(IsometricIsland* isometricIsland) {
    // The base call comes first so that SubscribedIsland(), which the road check reads, is already
    // the new island when its builder starts reporting.
    TutorialView::OnIslandChanged(isometricIsland);
    FollowRoadBuilder(isometricIsland != nullptr ? isometricIsland->RoadBuilder() : nullptr);
}

// Null just stops following. The old binding is removed before the new one is added, so passing
// the same builder twice still leaves one subscription.
void BuildRoadTutorialView::FollowRoadBuilder(RoadBuilder* roadBuilder) {
    if (RoadBuilder* old = _subscribedRoadBuilder.Get())
        old->RoadBuiltEvent -= RoadHandler::Bind(this, &BuildRoadTutorialView::OnRoadBuilt);
    _subscribedRoadBuilder = roadBuilder;
    if (roadBuilder != nullptr) roadBuilder->RoadBuiltEvent += RoadHandler::Bind(this, &BuildRoadTutorialView::OnRoadBuilt);
}

void BuildRoadTutorialView::OnRoadBuilt(Road* /*road*/) {
    // Roads elsewhere leave the tutorial running; the first that reaches a house ends it.
    if (GetTutorial() != nullptr && BuildingOfTypeHasRoad()) GetTutorial()->Finish();
}

void BuildRoadTutorialView::Deinitialize() {
    FollowRoadBuilder(nullptr);
    TutorialView::Deinitialize();
}

}  // namespace kor
