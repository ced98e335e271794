/*
 * Loads the device's state from storage and keeps a running count of low-memory notifications. A
 * small scene component receives the engine's callback and forwards it through a raw pointer, so
 * Release must cut that link before the Device goes away. The count reaches storage only through
 * Serialize, while the first version is stored as soon as it is found missing.
 */
#include "device/Device.h"

#include "engine/core/GameObject.h"
#include "foundation/storage/StorageController.h"

namespace kor {

// Hears the platform's low-memory notification for the device, from a scene object that survives
// scene changes.
class Device::LowMemoryListener final : public engine::Component {
public:
    explicit LowMemoryListener(Device* device) : _device(device) { SetReceivesFrameCalls(false); }
    void Detach() { _device = nullptr; }

protected:
    void Awake() override { engine::Object::DontDestroyOnLoad(GetGameObject()); }
    void OnLowMemory() override {
        // Once detached, the component ignores notifications instead of calling into a Device that
        // may be gone.
        if (_device != nullptr) _device->OnLowMemory();
    }

private:
    Device* _device;  // not owned; cleared by Device::Release
};

namespace {

KorGameVersion ReadOrStoreFirstVersion() {
    const StorageDictionary& gameRoot = StorageController::GameRoot();
    // A stored version wins, so later game versions do not replace it.
    if (gameRoot.Contains(Device::FirstVersionKey)) return KorGameVersion(gameRoot.GetStorageDict(Device::FirstVersionKey));
    KorGameVersion current = KorGameVersion::GetCurrentVersion();
    gameRoot.Set(Device::FirstVersionKey, current);
    return current;
}

}  // namespace

// The parameter is moved into _storage, so the members after it read from _storage. This relies on
// _storage being declared first in the class.
Device::Device(StorageDictionary storage)
    : _storage(std::move(storage)),
      _user(std::make_unique<kor::User>(_storage.GetStorageDict(UserStorageKey))),
      _settings(std::make_unique<kor::Settings>(_storage.GetStorageDict(SettingsStorageKey))),
      _numberOfLowMemoryWarnings(_storage.Get<std::int32_t>(NumberOfLowMemoryWarningsKey, 0)),
      _firstVersion(ReadOrStoreFirstVersion()) {
    engine::GameObject& object = engine::GameObject::Create("DeviceLowMemoryListener");
    _lowMemoryListener = object.AddComponent<LowMemoryListener>(this);
}

Device::~Device() { Release(); }

// The first version is left out because ReadOrStoreFirstVersion has already written it.
void Device::Serialize() const {
    _user->Serialize();
    _settings->Serialize();
    _storage.Set(NumberOfLowMemoryWarningsKey, _numberOfLowMemoryWarnings);
}

void Device::Release() {
    // The handle is empty after an earlier Release, which lets the destructor call this again.
    if (LowMemoryListener* listener = _lowMemoryListener.Get()) {
        // Detaching first ensures that no notification reaches this Device, whenever the engine
        // actually removes the object.
        listener->Detach();
        engine::Object::Destroy(listener->GetGameObject());
    }
    _lowMemoryListener.Reset();
}

}  // namespace kor
