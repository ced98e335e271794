// The publisher's Android plugin as the helper library calls it: methods of the activity named by
// text, every argument passed as text. The general call ("CallFunctionNoReturn") takes the function's
// name and its arguments and gives nothing back; the typed calls ("getuid", "newUuid") call the named
// method directly and return its result. The plugin answers asynchronously with text messages to the
// receiver "__PluginNotify" on the message bus. An error of the platform side (a missing method, no
// activity) is thrown to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kor::SDKHelp {

class IPublisherPlugin {
public:
    virtual ~IPublisherPlugin() = default;

    virtual void CallFunction(const std::string& function, const std::vector<std::string>& args) = 0;
    virtual bool CallFunctionBool(const std::string& function, const std::vector<std::string>& args) = 0;
    virtual std::int32_t CallFunctionInt(const std::string& function, const std::vector<std::string>& args) = 0;
    virtual float CallFunctionFloat(const std::string& function, const std::vector<std::string>& args) = 0;
    virtual std::string CallFunctionString(const std::string& function, const std::vector<std::string>& args) = 0;
};

}  // namespace kor::SDKHelp
