// What the platform says of the machine the game runs on: its user-visible name, its model, the
// graphics device's vendor and the kind of device. On the desktop the name is the host name, the
// model the operating system and processor, and the vendor whatever the drawing backend reported
// (SetGraphicsDeviceVendor); nothing here is read from a phone.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

class SystemInfo {
public:
    static std::string DeviceName();
    static std::string DeviceModel();
    static std::string GraphicsDeviceVendor();
    static void SetGraphicsDeviceVendor(std::string_view vendor);
    static DeviceType GetDeviceType() { return DeviceType::Desktop; }
    // "Handheld", "Console", "Desktop" or "Unknown".
    static std::string_view ToString(DeviceType type);
};

}  // namespace engine
