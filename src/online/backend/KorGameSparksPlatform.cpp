/*
 * Collects the device values sent to the backend and runs the queue that carries callbacks onto
 * the main thread. Both constructors end in FillDeviceValues, which fills the device texts and
 * statistics once. ExecuteOnMainThread appends under the lock, and UpdateFromMainThread swaps the
 * list out and runs it unlocked.
 */
#include "online/backend/KorGameSparksPlatform.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <exception>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/crypto/Hmac.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/Settings.h"

namespace kor {

KorGameSparksPlatform::KorGameSparksPlatform()
    : _apiKey(engine::Settings::GetString(ApiKeySetting)),
      _apiSecret(engine::Settings::GetString(ApiSecretSetting)),
      _deviceId(engine::InstallationId::ForApplication()) {
    FillDeviceValues();
}

KorGameSparksPlatform::KorGameSparksPlatform(std::string deviceId, std::string apiKey, std::string apiSecret)
    : _apiKey(std::move(apiKey)), _apiSecret(std::move(apiSecret)), _deviceId(std::move(deviceId)) {
    FillDeviceValues();
}

void KorGameSparksPlatform::FillDeviceValues() {
    struct utsname name {};
    std::string machine = "unknown";
    // uname returns 0 on success; otherwise the machine stays "unknown" and the system name falls
    // back to a fixed one.
    if (::uname(&name) == 0) {
        _deviceOS = std::string(name.sysname) + " " + name.release;
        machine = name.machine;
    } else {
        _deviceOS = "Linux";
    }
    _platformName = "LinuxPlayer";
    _deviceType = "Desktop";
    _persistentDataPath = engine::Application::PersistentDataPath().string();
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, which yields 0 MB here. The cast widens before
    // multiplying: 4194304 pages of 4096 bytes give 16384 MB.
    const long long megabytes = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / (1024 * 1024) : 0;
    _deviceStats.AddString("model", machine);
    _deviceStats.AddString("memory", std::to_string(megabytes) + " MB");
    _deviceStats.AddString("os.name", _deviceOS);
    _deviceStats.AddString("os.version", _deviceOS);
    // hardware_concurrency may return 0 when the count is not known.
    _deviceStats.AddNumber("cpu.cores", static_cast<std::int64_t>(std::thread::hardware_concurrency()));
    _deviceStats.AddString("cpu.vendor", machine);
    _deviceStats.AddString("resolution", std::to_string(engine::Screen::Width()) + " x " + std::to_string(engine::Screen::Height()));
    _deviceStats.AddString("gssdk", std::string(SdkVersion));
}

std::string KorGameSparksPlatform::MakeHmac(std::string_view text, std::string_view secret) {
    // The HMAC helper takes the key first, the reverse of this method's parameter order.
    return engine::Hmac::Sha256Hex(secret, text);
}

void KorGameSparksPlatform::ExecuteOnMainThread(Action action) {
    const std::lock_guard<std::mutex> lock(_pendingLock);
    _pendingActions.push_back(std::move(action));
}

void KorGameSparksPlatform::UpdateFromMainThread() {
    {
        // Swapping keeps both lists' storage: no allocation from frame to frame, and the lock is
        // held only for the swap.
        const std::lock_guard<std::mutex> lock(_pendingLock);
        // The current list was emptied by the previous pump, so the pending list becomes empty.
        // Running actions can queue more without deadlock or disturbing the loop, since those land
        // in the other list.
        _currentActions.swap(_pendingActions);
    }
    for (Action& action : _currentActions) {
        if (!action) continue;
        // One failing reply must not stop the others, nor the pump of later frames.
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("A backend callback failed: ") + error.what());
        } catch (...) {
            engine::Log::Error("A backend callback failed.");
        }
    }
    // Releases what the actions captured, and keeps them from being swapped back into the pending
    // list and run again.
    _currentActions.clear();
}

}  // namespace kor
