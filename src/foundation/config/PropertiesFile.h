// The configuration entries read from the game's own text resource (name + ".properties").
#pragma once

#include <string>
#include <string_view>

#include "engine/core/FatalError.h"
#include "foundation/config/PropertiesDictionary.h"

namespace kor {

// The game cannot be built without its balance: a missing or empty configuration resource stops
// the start with this error instead of leaving every feature to run on defaults. It is a fatal error
// of the installation, not a program fault: the run ends with the message shown and a non-zero exit
// status, and no crash report is sent.
class ConfigurationNotFoundError : public engine::FatalError {
public:
    using engine::FatalError::FatalError;
};

// A configuration given as text rather than by resource name (tools and tests).
struct ConfigurationText {
    std::string_view Text;
};

class PropertiesFile : public PropertiesDictionary {
public:
    static constexpr std::string_view FileExtension = ".properties";

    // Loads and parses the resource fileName + ".properties". Throws ConfigurationNotFoundError
    // when the resource is missing or holds no entry.
    explicit PropertiesFile(std::string_view fileName);
    explicit PropertiesFile(ConfigurationText text);

    // The text of the resource assetName + ".properties"; the empty text (and a logged error that
    // names the resource) when there is none.
    std::string LoadFromAsset(std::string_view assetName);

    // The text always comes from the application's own resources.
    bool IsExternal() const { return _isExternal; }

private:
    bool _isExternal = false;
};

}  // namespace kor
