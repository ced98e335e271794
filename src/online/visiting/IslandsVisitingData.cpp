/*
 * Holds one visited player's figures and island texts, the texts keyed by island name. An object
 * is filled either from the save, by the constructor, or from a backend answer, by
 * CreateFromResponseData, which checks the payload against Schema first. Serialize writes the form
 * the constructor reads, so a new saved field has to be added to both, and to the schema and the
 * response path if the backend sends it.
 */
#include "online/visiting/IslandsVisitingData.h"

#include "economy/properties/IslandExtensions.h"
#include "online/backend/GameSparksJsonSchema.h"

namespace kor {

namespace {
// GetIslandData returns a reference, so a miss needs a string that outlives the call.
const std::string Empty;
}

// Each missing key falls back to a default, so an incomplete entry still loads. A missing
// timestamp becomes DateTime::MinValue, which the visiting manager treats as not fresh, so the
// player is pulled again.
IslandsVisitingData::IslandsVisitingData(const StorageDictionary& storage)
    : UserId(storage.Get<std::string>(UserIdKey, std::string())),
      Timestamp(storage.GetDateTime(TimestampKey, DateTime::MinValue)),
      DisplayName(storage.Get<std::string>(DisplayNameKey, std::string())),
      Level(storage.Get<std::int32_t>(LevelKey, 0)),
      LevelProgress(storage.Get<float>(LevelProgressKey, 0.0f)),
      Happiness(storage.Get<std::int32_t>(HappinessKey, 0)),
      Population(storage.Get<std::int32_t>(PopulationKey, 0)),
      Housing(storage.Get<std::int32_t>(HousingKey, 0)),
      Employees(storage.Get<std::int32_t>(EmployeesKey, 0)),
      Jobs(storage.Get<std::int32_t>(JobsKey, 0)) {
    if (storage.Contains(IslandsKey)) _islands = storage.GetDictionary<std::string>(IslandsKey);
}

// Likes are not among the saved fields; they are handed to the recorder when an answer arrives.
StorageDictionary IslandsVisitingData::Serialize() const {
    StorageDictionary storage;
    storage.Set(UserIdKey, UserId);
    storage.SetDictionary(IslandsKey, _islands);
    storage.Set(TimestampKey, Timestamp);
    storage.Set(DisplayNameKey, DisplayName);
    storage.Set(LevelKey, Level);
    storage.Set(LevelProgressKey, LevelProgress);
    storage.Set(HappinessKey, Happiness);
    storage.Set(PopulationKey, Population);
    storage.Set(HousingKey, Housing);
    storage.Set(EmployeesKey, Employees);
    storage.Set(JobsKey, Jobs);
    return storage;
}

const GameSparksJsonSchema& IslandsVisitingData::Schema() {
    // Built once, at the first call, and shared by all later ones. The user id and the timestamp
    // are not part of it, because the caller supplies them and not the payload.
    static const GameSparksJsonSchema schema = GameSparksJsonSchema()
                                                   .Field<GSData>(IslandsKey)
                                                   .Field<std::int32_t>(LikesKey)
                                                   .Field<std::string>(DisplayNameKey)
                                                   .Field<std::int32_t>(LevelKey)
                                                   .Field<float>(LevelProgressKey)
                                                   .Field<std::int32_t>(HappinessKey)
                                                   .Field<std::int32_t>(PopulationKey)
                                                   .Field<std::int32_t>(HousingKey)
                                                   .Field<std::int32_t>(EmployeesKey)
                                                   .Field<std::int32_t>(JobsKey);
    return schema;
}

std::optional<IslandsVisitingData> IslandsVisitingData::CreateFromResponseData(const LikesRecorder& recordLikes,
                                                                               const std::string& userId,
                                                                               const GSData& payload, DateTime now,
                                                                               std::string& error) {
    // The error text doubles as the result of the check: empty means the payload fits, anything
    // else ends the method with no data.
    error = Schema().Validate(payload);
    if (!error.empty()) return std::nullopt;
    // Comes after the validation, so a rejected payload records no likes. The recorder may be left
    // out, and an answer without a likes value records 0.
    if (recordLikes) recordLikes(userId, payload.GetInt(LikesKey).value_or(0));
    IslandsVisitingData data;
    const GSData* islands = payload.GetGSData(IslandsKey);
    // Goes through the known islands, not the payload's keys: an island missing from the answer
    // gets an empty text, and a name the game does not know is dropped.
    for (IslandId island : IslandExtensions::AllIslandIds) {
        std::optional<std::string> text = islands != nullptr ? islands->GetString(ToString(island)) : std::nullopt;
        data.SetIslandData(island, text.value_or(std::string()));
    }
    data.UserId = userId;
    // The caller's time marks when the data was fetched; the one-day cache period counts from it.
    data.Timestamp = now;
    data.DisplayName = payload.GetString(DisplayNameKey).value_or(std::string());
    data.Level = payload.GetInt(LevelKey).value_or(0);
    data.LevelProgress = payload.GetFloat(LevelProgressKey).value_or(0.0f);
    data.Happiness = payload.GetInt(HappinessKey).value_or(0);
    data.Population = payload.GetInt(PopulationKey).value_or(0);
    data.Housing = payload.GetInt(HousingKey).value_or(0);
    data.Employees = payload.GetInt(EmployeesKey).value_or(0);
    data.Jobs = payload.GetInt(JobsKey).value_or(0);
    return data;
}

const std::string& IslandsVisitingData::GetIslandData(IslandId island) const {
    auto it = _islands.find(ToString(island));
    // The reference points into this object, so it must not be kept after the object is destroyed
    // or replaced by a newer pull; setting the island again changes the text behind it.
    return it != _islands.end() ? it->second : Empty;
}

// Adds the entry or overwrites the existing one. The key is the same ToString name under which
// ExportIslands uploads the grids.
void IslandsVisitingData::SetIslandData(IslandId island, std::string text) { _islands[ToString(island)] = std::move(text); }

}  // namespace kor
