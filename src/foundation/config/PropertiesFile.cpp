/*
 * Turns a configuration text, loaded by resource name or passed in directly, into entries held by
 * the base dictionary. Both constructors parse the text before calling Initialize. Only the one
 * that loads by name then demands at least one entry.
 */
#include "foundation/config/PropertiesFile.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "foundation/config/Parser.h"

namespace kor {

PropertiesFile::PropertiesFile(std::string_view fileName) {
    _isExternal = false;
    std::string text = LoadFromAsset(fileName);
    _data = Parser::ParsePropertyFileFormat(text);
    Initialize();
    // A failed load arrives here as an empty text, so a missing resource and an empty one give the
    // same message; only a non-empty text without entries adds the note in brackets.
    if (!HasData()) {
        std::string resource = std::string(fileName) + std::string(FileExtension);
        throw ConfigurationNotFoundError("configuration '" + resource + "' not found" +
                                         (text.empty() ? std::string() : std::string(" (it holds no entry)")) +
                                         ": the game cannot start without it. Please reinstall the game.");
    }
}

PropertiesFile::PropertiesFile(ConfigurationText text) {
    _isExternal = false;
    _data = Parser::ParsePropertyFileFormat(text.Text);
    Initialize();
}

std::string PropertiesFile::LoadFromAsset(std::string_view assetName) {
    _isExternal = false;
    std::string resource = std::string(assetName) + std::string(FileExtension);
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error("Could not open the configuration resource '" + resource + "'.");
        return {};
    }
    // The move is needed: returning *text alone would copy the string out of the optional.
    return std::move(*text);
}

}  // namespace kor
