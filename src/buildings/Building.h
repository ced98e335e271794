// Base of every building tile: a grid tile whose configuration is a building's, with its life state,
// the landmark boost it receives and its saved state.
//
// A building keeps its persistent state in the storage dictionary its tile record was given:
// Serialize writes into that same dictionary and returns it, so every state change that serialises
// is at once part of the save tree and the next save writes it. Nothing else copies building state.
#pragma once

#include <cstdint>
#include <string_view>

#include "buildings/BuildingState.h"
#include "economy/properties/BuildingProperties.h"
#include "foundation/messaging/Callback.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/tiles/GridTile.h"

namespace kor {

class RoutineRunner;

class Building : public GridTile {
public:
    static constexpr std::string_view StateKey = "State";
    static constexpr std::string_view HasRoadKey = "HasRoad";
    static constexpr std::string_view BoostedPercentageKey = "BoostedPercentage";

    // Asks the publisher layer to save and upload the game. The publisher layer builds on the
    // buildings, so the game binds this to its server client instead of the buildings calling it.
    using SaveUploadRequest = Callback<void()>;

    // Keeps the tile record's dictionary, the game's routine runner (not owned; it outlives the
    // scenes and so the building) and the upload request (may be empty: nothing is uploaded), and
    // reads the saved state back. Subclasses then start what their loaded state runs.
    virtual void Initialize(RoutineRunner& routineRunner, SaveUploadRequest requestSaveUpload,
                            StorageDictionary storage);

    bool IsBuilding() const override { return true; }

    // The tile's properties as building properties; none when the tile has no building configuration.
    const kor::BuildingProperties* BuildingProperties() const {
        return dynamic_cast<const kor::BuildingProperties*>(Properties());
    }

    BuildingState State() const { return _state; }
    // Serialises when the state changes.
    void SetNormalState();

    // True for a building that needs no road, else the result of the last road check.
    bool HasRoad() const;
    // Stores the result of a road check; serialises when it changes.
    void SetHasRoad(bool hasRoad);

    // The boost percentages landmarks give this building, summed (unclamped), and clamped to 0..100
    // as every boosted value uses it.
    std::int32_t TotalBoostedPercentage() const { return _totalBoostedPercentage; }
    std::int32_t ClampedBoostPercentage() const;
    // Adds to the total; a change outside construction and demolition reaches
    // OnBoostedPercentageChanged (a building under way picks the total up when it finishes).
    void AddBoostPercentage(std::int32_t amount);

    // The dictionary the building writes its state into.
    const StorageDictionary& Storage() const { return _storage; }

    // Writes "State", "HasRoad" and "BoostedPercentage" into the building's dictionary and returns it.
    virtual StorageDictionary Serialize();
    // Reads them back: the state only when present (else it stays as it is), the road flag and the
    // boost with their current values as defaults.
    virtual void Deserialize();

    // The tap on the building. Nothing happens at this level in the states built so far.
    virtual void OnBuildingPressed() {}

protected:
    virtual void OnBoostedPercentageChanged() {}

    // Not owned; null before Initialize.
    RoutineRunner* GameRoutineRunner() const { return _routineRunner; }
    void RequestSaveUpload() const;

private:
    RoutineRunner* _routineRunner = nullptr;  // not owned
    SaveUploadRequest _requestSaveUpload;
    StorageDictionary _storage;
    BuildingState _state = BuildingState::Preview;
    bool _hasRoad = false;
    std::int32_t _totalBoostedPercentage = 0;
};

}  // namespace kor
