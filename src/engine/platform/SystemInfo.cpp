/*
 * Reports the machine's names by asking the system on each call, and holds the one value that is
 * handed in, the graphics vendor, behind a mutex. A failed call or an empty name or vendor becomes
 * "unknown", so callers need not handle an empty text.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <mutex>

namespace engine {
namespace {

std::mutex& VendorMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& Vendor() {
    static std::string vendor = "unknown";
    return vendor;
}

}  // namespace

std::string SystemInfo::DeviceName() {
    std::array<char, 256> name{};
    // The last byte is kept out of the call and stays zero, so a name cut to fit is still
    // terminated.
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "unknown";
    return std::string(name.data());
}

std::string SystemInfo::DeviceModel() {
    utsname info{};
    if (uname(&info) != 0) return "unknown";
    return std::string(info.sysname) + " " + info.machine;
}

std::string SystemInfo::GraphicsDeviceVendor() {
    std::lock_guard<std::mutex> lock(VendorMutex());
    // The copy is made while the lock is still held.
    return Vendor();
}

void SystemInfo::SetGraphicsDeviceVendor(std::string_view vendor) {
    std::lock_guard<std::mutex> lock(VendorMutex());
    Vendor() = vendor.empty() ? std::string("unknown") : std::string(vendor);
}

std::string_view SystemInfo::ToString(DeviceType type) {
    switch (type) {
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
        case DeviceType::Unknown: break;
    }
    return "Unknown";
}

}  // namespace engine
