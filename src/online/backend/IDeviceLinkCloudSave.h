// What a device link needs of the cloud save: holding its pushes back while the accounts change (so
// that no local save of the old account lands in the linked account's cloud slot), and the forced
// pull of the linked account's cloud copy, which announces that the cloud game is to be loaded. The
// cloud storage implements it; the device-linking popups see only this.
#pragma once

#include <functional>

#include "online/backend/GameSparksException.h"

namespace kor {

class IDeviceLinkCloudSave {
public:
    using ErrorHandler = std::function<void(const GameSparksException& error)>;

    virtual ~IDeviceLinkCloudSave() = default;

    // Adds the owner to, or removes one occurrence of it from, the objects blocking cloud pushes.
    virtual void PushPushBlockingObject(const void* owner) = 0;
    virtual void PopPushBlockingObject(const void* owner) = 0;
    // Pulls the cloud copy of the signed-in account and announces it as the game to load; then
    // exactly one of the callbacks runs.
    virtual void ForcePull(std::function<void()> onSuccess, ErrorHandler onError) = 0;
};

}  // namespace kor
