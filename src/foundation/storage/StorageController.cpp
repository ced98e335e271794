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
    state->storage = std::make_unique<Storage>(std::move(storagePath), fileSystem, std::move(deviceClock));
    state->LoadStorageDictionaries();
    StateSlot() = std::move(state);
}

void StorageController::Shutdown() {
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

bool StorageController::Save() {
    ControllerState& state = State();
    SerializeEventSlot().Invoke();
    if (!state.storage->Save()) return false;
    SerializedEventSlot().Invoke();
    return true;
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
