#include "foundation/storage/StorageController.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "foundation/migrations/Migrator.h"
#include "foundation/storage/StorageFormatException.h"

namespace kor {

namespace {

struct ControllerState {
    std::unique_ptr<Storage> storage;
    // Declared after the storage it writes for, so that it drains and joins before the storage goes.
    std::unique_ptr<SaveWriter> writer;
    std::uint64_t nextSaveId = 1;
    // A save is raising its events or writing; a save asked for meanwhile (by one of its handlers)
    // is marked to follow it instead of nesting inside it, where it would serialize a half-written
    // tree and raise the events again from within themselves.
    bool saving = false;
    bool followUp = false;
    StorageDictionary cloudStorageRoot;
    StorageDictionary gameRoot;
    StorageDictionary foreverRoot;
    StorageDictionary deviceRoot;
    StorageDictionary purchaseRoot;

    // The five views over the engine's current root; missing sub-dictionaries are created empty.
    void LoadStorageDictionaries() {
        cloudStorageRoot = StorageDictionary(storage->GetDictionary(StorageController::CloudStorageRootKey));
        gameRoot = cloudStorageRoot.GetStorageDict(StorageController::GameRootKey);
        foreverRoot = StorageDictionary(storage->GetDictionary(StorageController::ForeverRootKey));
        deviceRoot = StorageDictionary(storage->GetDictionary(StorageController::DeviceRootKey));
        purchaseRoot = StorageDictionary(storage->GetDictionary(StorageController::PurchaseRootKey));
    }
};

std::unique_ptr<ControllerState>& StateSlot() {
    static std::unique_ptr<ControllerState> state;
    return state;
}

ControllerState& State() {
    std::unique_ptr<ControllerState>& state = StateSlot();
    if (!state) StorageController::Initialize(StorageController::StoragePath());
    return *state;
}

Event<void()>& SerializeEventSlot() {
    static Event<void()> event;
    return event;
}

Event<void()>& SerializedEventSlot() {
    static Event<void()> event;
    return event;
}

}  // namespace

void StorageController::Initialize(std::optional<std::string> storagePath, engine::FileSystem& fileSystem,
                                   Storage::DeviceClock deviceClock) {
    auto state = std::make_unique<ControllerState>();
    // An earlier storage's saves reach its disk before the new one is read.
    if (StateSlot()) StorageController::WaitForSaves();
    state->storage = std::make_unique<Storage>(std::move(storagePath), fileSystem, std::move(deviceClock));
    Storage* storage = state->storage.get();
    state->writer = std::make_unique<SaveWriter>([storage](const SaveWriter::Job& job) { return storage->WritePrepared(job); });
    state->LoadStorageDictionaries();
    StateSlot() = std::move(state);
}

void StorageController::Shutdown() {
    // Whatever was handed to the worker is written (unannounced) before the storage goes.
    StateSlot().reset();
    SerializeEventSlot().Clear();
    SerializedEventSlot().Clear();
}

const StorageDictionary& StorageController::CloudStorageRoot() { return State().cloudStorageRoot; }
const StorageDictionary& StorageController::GameRoot() { return State().gameRoot; }
const StorageDictionary& StorageController::ForeverRoot() { return State().foreverRoot; }
const StorageDictionary& StorageController::DeviceRoot() { return State().deviceRoot; }
const StorageDictionary& StorageController::PurchaseRoot() { return State().purchaseRoot; }

std::string StorageController::StoragePath() {
    return engine::FileSystem::Combine(engine::Application::PersistentDataPath().string(), RootFolder);
}

kor::StorageWarning StorageController::StorageWarning() { return State().storage->StorageWarning(); }

Storage& StorageController::Engine() { return *State().storage; }

Event<void()>& StorageController::SerializeEvent() { return SerializeEventSlot(); }
Event<void()>& StorageController::SerializedEvent() { return SerializedEventSlot(); }

namespace {

// Follow-ups after one asked-for save: a handler that asks for a save on every save would otherwise
// never let the caller go. Requests beyond these wait for the next save.
constexpr int MaxFollowUps = 3;

// Runs one save (`once`) with the nesting guard up, then the saves asked for meanwhile. An error of
// a handler drops the guard and the mark and reaches the caller.
template <typename Once>
bool SaveGuarded(ControllerState& state, Once once) {
    if (state.saving) {
        state.followUp = true;
        return false;
    }
    struct Guard {
        ControllerState& state;
        explicit Guard(ControllerState& guarded) : state(guarded) { state.saving = true; }
        ~Guard() {
            state.saving = false;
            state.followUp = false;
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    } guard(state);
    bool written = once();
    for (int round = 0; state.followUp; ++round) {
        if (round == MaxFollowUps) {
            engine::Log::Warning("A save was asked for during each of its follow-ups: the next save takes the rest");
            break;
        }
        state.followUp = false;
        written = once();
    }
    return written;
}

}  // namespace

bool StorageController::Save() {
    ControllerState& state = State();
    return SaveGuarded(state, [&state] {
        WaitForSaves();
        SerializeEventSlot().Invoke();
        if (!state.storage->Save()) return false;
        SerializedEventSlot().Invoke();
        return true;
    });
}

bool StorageController::WriteTreeAsItStands() {
    ControllerState& state = State();
    WaitForSaves();
    return state.storage->Save();
}

bool StorageController::SaveInBackground() {
    ControllerState& state = State();
    return SaveGuarded(state, [&state] {
        SerializeEventSlot().Invoke();
        SaveWriter::Job job;
        // The long texts (the visited players' islands, above all) are not copied here: the job
        // holds shared read-only references to them, and the worker copies their bytes in.
        if (!state.storage->PrepareSave(job)) return false;
        job.Id = state.nextSaveId++;
        state.writer->Enqueue(std::move(job));
        return true;
    });
}

void StorageController::DeliverFinishedSaves() {
    std::unique_ptr<ControllerState>& slot = StateSlot();
    if (!slot) return;
    std::vector<SaveWriter::Outcome> finished = slot->writer->TakeFinished();
    if (finished.empty()) return;
    // A save replaced while it waited is contained in the newer one: its announcement is that one's.
    for (const SaveWriter::Outcome& outcome : finished) {
        Storage::LogNotes(outcome.LogLines);
        if (outcome.Written) SerializedEventSlot().Invoke();
    }
}

void StorageController::WaitForSaves() {
    std::unique_ptr<ControllerState>& slot = StateSlot();
    if (!slot) return;
    slot->writer->WaitIdle();
    DeliverFinishedSaves();
}

bool StorageController::SavesPending() {
    std::unique_ptr<ControllerState>& slot = StateSlot();
    return slot && slot->writer->Pending() > 0;
}

std::string StorageController::StorageToString(const StorageDictionary& storage) {
    return Storage::DictToString(storage.InternalDictionary());
}

std::string StorageController::StorageToString(const StorageMapPtr& dictionary) {
    return Storage::DictToString(dictionary);
}

StorageDictionary StorageController::StringToStorage(std::string_view text) {
    std::string problem;
    try {
        if (StorageMapPtr dictionary = Storage::StringToDict(text)) return StorageDictionary(std::move(dictionary));
        problem = "it holds no dictionary";
    } catch (const std::exception& error) {
        problem = error.what();
    }
    // The text itself is a whole save: only its length goes into the log.
    engine::Log::Warning("Could not convert string to storage! Text of " + std::to_string(text.size()) +
                         " characters: " + problem);
    return StorageDictionary();
}

void StorageController::ReplaceGameRootFromString(std::string_view text) {
    ControllerState& state = State();
    StorageMapPtr replacement;
    if (text.empty()) {
        replacement = std::make_shared<StorageMap>();
    } else {
        replacement = Storage::StringToDict(text);
        if (!replacement) throw StorageFormatException("The save text holds no dictionary.");
    }
    // Migrate the decoded copy first: a step that fails leaves the current tree untouched, and a
    // half-migrated tree never becomes part of the save.
    StorageDictionary cloudRoot(replacement);
    StorageDictionary gameRoot = cloudRoot.GetStorageDict(GameRootKey);
    Migrator::CreateGameMigrator(*gameRoot.InternalDictionary()).Migrate();

    state.storage->Root()->Set(CloudStorageRootKey, StorageValue(replacement));
    state.LoadStorageDictionaries();
}

void StorageController::Migrate() {
    ControllerState& state = State();
    Migrator::CreateForeverMigrator(*state.foreverRoot.InternalDictionary()).Migrate();
    Migrator::CreateDeviceMigrator(*state.deviceRoot.InternalDictionary()).Migrate();
    Migrator::CreateGameMigrator(*state.gameRoot.InternalDictionary()).Migrate();
}

}  // namespace kor
