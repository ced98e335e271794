// The helper library's calls into the publisher's plugin: arguments of any plain type converted to
// texts and handed to the installed plugin (the desktop stand-in unless the platform installs its
// own). Class-wide; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "publisher/helper/IPublisherPlugin.h"

namespace kor::SDKHelp {

// The type codes of plugin arguments.
enum class ARGS_TYPE { BOOL = 0, INT8 = 1, INT16 = 2, INT32 = 3, FLOAT = 4, STRING = 5 };

// One argument of a plugin call.
using PluginArg = std::variant<bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t, float, double, std::string>;

class Plugin {
public:
    // Looks the plugin up once per process (here: installs the desktop stand-in when none was set).
    static void Initialize();
    static bool IsInitialized() { return m_Initialize; }

    // Replaces the plugin (the platform's, or a test's); null puts the desktop stand-in back at the
    // next call.
    static void SetPlugin(std::unique_ptr<IPublisherPlugin> plugin);
    static IPublisherPlugin& Current();

    // "CallFunctionNoReturn" with the function's name and the arguments as texts.
    static void CallFunction(const std::string& function, const std::vector<PluginArg>& args);
    static bool CallFunctionBool(const std::string& function, const std::vector<PluginArg>& args);
    static std::int32_t CallFunctionInt(const std::string& function, const std::vector<PluginArg>& args);
    static float CallFunctionFloat(const std::string& function, const std::vector<PluginArg>& args);
    static std::string CallFunctionString(const std::string& function, const std::vector<PluginArg>& args);

    // A boolean as "true" or "false", anything else as its ordinary text.
    static std::vector<std::string> GetStringsByObjects(const std::vector<PluginArg>& args);
    // The type code of each argument (both integer widths above 16 bits are INT32, both floating
    // types FLOAT).
    static std::vector<ARGS_TYPE> GetTypesByObjects(const std::vector<PluginArg>& args);
    // The plugin's typed call for a result type; an unknown code throws std::invalid_argument.
    static std::string getFunctionByType(ARGS_TYPE type);

private:
    inline static std::unique_ptr<IPublisherPlugin> _plugin;
    inline static bool m_Initialize = false;
};

}  // namespace kor::SDKHelp
