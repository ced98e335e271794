/*
 * Forwards named calls with converted arguments to one class-wide plugin object. Each CallFunction
 * variant goes through Current(), which fills an empty slot first, so callers need no set-up
 * order. GetTypesByObjects and getFunctionByType stand beside that path: the calls here send texts
 * only, without type codes.
 */
#include "publisher/helper/Plugin.h"

#include <sstream>
#include <stdexcept>

#include "publisher/helper/DesktopPublisherPlugin.h"

namespace kor::SDKHelp {

void Plugin::Initialize() {
    // Fills only an empty slot, so a plugin set earlier through SetPlugin is kept.
    if (!_plugin) _plugin = std::make_unique<DesktopPublisherPlugin>();
    m_Initialize = true;
}

// The assignment destroys the previous plugin, so a reference obtained from Current() must not be
// held across this call.
void Plugin::SetPlugin(std::unique_ptr<IPublisherPlugin> plugin) {
    _plugin = std::move(plugin);
    m_Initialize = false;
}

IPublisherPlugin& Plugin::Current() {
    Initialize();
    return *_plugin;
}

void Plugin::CallFunction(const std::string& function, const std::vector<PluginArg>& args) {
    Current().CallFunction(function, GetStringsByObjects(args));
}
bool Plugin::CallFunctionBool(const std::string& function, const std::vector<PluginArg>& args) {
    return Current().CallFunctionBool(function, GetStringsByObjects(args));
}
std::int32_t Plugin::CallFunctionInt(const std::string& function, const std::vector<PluginArg>& args) {
    return Current().CallFunctionInt(function, GetStringsByObjects(args));
}
float Plugin::CallFunctionFloat(const std::string& function, const std::vector<PluginArg>& args) {
    return Current().CallFunctionFloat(function, GetStringsByObjects(args));
}
std::string Plugin::CallFunctionString(const std::string& function, const std::vector<PluginArg>& args) {
    return Current().CallFunctionString(function, GetStringsByObjects(args));
}

std::vector<std::string> Plugin::GetStringsByObjects(const std::vector<PluginArg>& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const PluginArg& arg : args) {
        texts.push_back(std::visit(
            [](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                // bool needs its own branch: std::to_string(true) would promote it to int and give
                // "1".
                if constexpr (std::is_same_v<T, bool>) {
                    return value ? "true" : "false";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    return value;
                } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t>) {
                    // Written as a number, not a character: an int8_t of 65 becomes "65".
                    return std::to_string(static_cast<int>(value));
                } else if constexpr (std::is_floating_point_v<T>) {
                    // The classic locale keeps "." as the decimal point whatever the global locale
                    // is. The stream's default precision gives six significant digits, so 0.5
                    // becomes "0.5" where std::to_string would give "0.500000".
                    std::ostringstream text;
                    text.imbue(std::locale::classic());
                    text << value;
                    return text.str();
                } else {
                    return std::to_string(value);
                }
            },
            arg));
    }
    return texts;
}

std::vector<ARGS_TYPE> Plugin::GetTypesByObjects(const std::vector<PluginArg>& args) {
    std::vector<ARGS_TYPE> types;
    types.reserve(args.size());
    for (const PluginArg& arg : args) {
        types.push_back(std::visit(
            [](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The order matters: bool and the two narrow widths are integral too, so they must
                // be tested before is_integral_v. For example, {true, int8_t 5, 2.5} gives BOOL,
                // INT8, FLOAT.
                if constexpr (std::is_same_v<T, bool>) return ARGS_TYPE::BOOL;
                else if constexpr (std::is_same_v<T, std::int8_t>) return ARGS_TYPE::INT8;
                else if constexpr (std::is_same_v<T, std::int16_t>) return ARGS_TYPE::INT16;
                else if constexpr (std::is_integral_v<T>) return ARGS_TYPE::INT32;
                else if constexpr (std::is_floating_point_v<T>) return ARGS_TYPE::FLOAT;
                else return ARGS_TYPE::STRING;
            },
            arg));
    }
    return types;
}

std::string Plugin::getFunctionByType(ARGS_TYPE type) {
    switch (type) {
        case ARGS_TYPE::BOOL: return "CallFunctionReturnBool";
        case ARGS_TYPE::INT8: return "CallFunctionReturnInt8";
        case ARGS_TYPE::INT16: return "CallFunctionReturnInt16";
        case ARGS_TYPE::INT32: return "CallFunctionReturnInt32";
        case ARGS_TYPE::FLOAT: return "CallFunctionReturnFloat";
        case ARGS_TYPE::STRING: return "CallFunctionReturnString";
    }
    // Reached only by a value outside the enumerators, such as static_cast<ARGS_TYPE>(9), whose
    // message ends in 9.
    throw std::invalid_argument("不能识别的返回类型 " + std::to_string(static_cast<int>(type)));
}

}  // namespace kor::SDKHelp
