/*
 * Answers setting reads from three layers: running overrides, then the environment, then the
 * parsed settings asset. Find walks the layers and loads the asset when it first gets that far;
 * the typed getters convert the text Find returns and fall back to the caller's default. Install
 * is the one place that replaces the file's values, for the first load, Reload and LoadFromText
 * alike. The shared state sits behind one mutex, which is released before the asset is loaded or a
 * warning is logged.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// The mutex guards all the other fields. Overrides have a map of their own, so replacing the
// file's values leaves them standing.
struct SettingsState {
    std::mutex mutex;
    Values values;  // from the file
    Values overrides;  // set while running
    bool loaded = false;
};

// Built on the first call, so even code that runs during static initialization finds it ready.
SettingsState& State() {
    static SettingsState state;
    return state;
}

// The result is a view into `text` and lives no longer than it. For " a b " the first kept index
// is 1 and the last 3, so 3 - 1 + 1 = 3 characters remain; a text of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Parses without logging: the caller logs the problems once it holds no lock, since a log handler
// may read settings itself.
Values Parse(std::string_view text, std::vector<std::string>& problems) {
    Values values;
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline leaves nothing to read, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // Only the first '=' splits the line: "a=b=c" gives key "a" and value "b=c". A line
        // without '=' and one like "=x" both end up with an empty key and are reported.
        std::size_t equals = line.find('=');
        std::string_view key = equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
        if (key.empty()) {
            problems.push_back("Settings: line " + std::to_string(lineNumber) + " is not a key=value line");
            continue;
        }
        // A repeated key takes its last value, and "key=" stores an empty value, which is not the
        // same as a missing key.
        values.insert_or_assign(std::string(key), std::string(Trim(line.substr(equals + 1))));
    }
    return values;
}

void Install(std::string_view text, bool onlyIfUnloaded) {
    std::vector<std::string> problems;
    Values values = Parse(text, problems);
    {
        SettingsState& state = State();
        std::lock_guard lock(state.mutex);
        // Two threads may both find the settings unloaded and parse the file. The later one drops
        // its result here, warnings included, so it cannot undo a LoadFromText that came in
        // between.
        if (onlyIfUnloaded && state.loaded) return;
        state.values = std::move(values);
        state.loaded = true;
    }
    for (const auto& problem : problems) Log::Warning(problem);
}

void LoadFile(bool onlyIfUnloaded) {
    auto text = Resources::LoadText(Settings::AssetPath);
    if (!text) Log::Warning("Settings: no " + std::string(Settings::AssetPath) + " in the content folder");
    // A missing asset installs an empty set, which still counts as loaded, so later reads do not
    // search for the file again.
    Install(text ? *text : std::string{}, onlyIfUnloaded);
}

void WarnMalformed(std::string_view key, std::string_view value, std::string_view kind) {
    Log::Warning("Settings: '" + std::string(key) + "' = '" + std::string(value) + "' is not " + std::string(kind) +
                 "; using the default");
}

}  // namespace

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "KOR5_";
    // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
    // can hold.
    for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> Settings::Find(std::string_view key) {
    {
        SettingsState& state = State();
        std::lock_guard lock(state.mutex);
        if (auto found = state.overrides.find(key); found != state.overrides.end()) return found->second;
    }
    // Looked up before the file is loaded, so a key set in the environment does not cause a load.
    if (const char* fromEnvironment = std::getenv(EnvironmentName(key).c_str())) return std::string(fromEnvironment);
    SettingsState& state = State();
    bool loaded;
    {
        std::lock_guard lock(state.mutex);
        loaded = state.loaded;
    }
    // Called without the lock, because Install takes the same mutex and it is not recursive.
    if (!loaded) LoadFile(true);
    std::lock_guard lock(state.mutex);
    auto found = state.values.find(key);
    if (found == state.values.end()) return std::nullopt;
    return found->second;
}

bool Settings::HasKey(std::string_view key) { return Find(key).has_value(); }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = Find(key);
    return value ? *value : std::string(defaultValue);
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    auto value = Find(key);
    if (!value) return defaultValue;
    std::string lower;
    for (char c : Trim(*value)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    WarnMalformed(key, *value, "a boolean");
    return defaultValue;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    auto value = Find(key);
    if (!value) return defaultValue;
    std::string_view text = Trim(*value);
    // from_chars accepts no leading '+', so "+7" is cut to "7". "+-7" keeps its plus and is then
    // refused instead of being read as -7.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing must use up the whole text: "12a" yields 12 but stops at the 'a', so it gives the
    // default. A number too large for int is refused through `error`.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        WarnMalformed(key, *value, "a whole number");
        return defaultValue;
    }
    return number;
}

double Settings::GetDouble(std::string_view key, double defaultValue) {
    auto value = Find(key);
    if (!value) return defaultValue;
    auto number = ParseInvariantDouble(Trim(*value));
    if (!number) {
        WarnMalformed(key, *value, "a number");
        return defaultValue;
    }
    return *number;
}

void Settings::Reload() { LoadFile(false); }

void Settings::LoadFromText(std::string_view text) { Install(text, false); }

void Settings::SetOverride(std::string_view key, std::string_view value) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides.insert_or_assign(std::string(key), std::string(value));
}

void Settings::ClearOverride(std::string_view key) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    if (auto found = state.overrides.find(key); found != state.overrides.end()) state.overrides.erase(found);
}

void Settings::ClearOverrides() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.overrides.clear();
}

}  // namespace engine
