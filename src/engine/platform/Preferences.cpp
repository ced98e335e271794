/*
 * Keeps typed settings in an ordered map that is filled from a text file on first use and written
 * back only by Save. The getters, setters and deletions all go through Loaded, which parses the
 * file once per storage file; changes mark the state dirty, and Save serializes the whole map into
 * a temporary file that then replaces the old one. SetStorageFile has to come before the first
 * access for stored values to be seen, and it discards changes not yet saved.
 */
#include "engine/platform/Preferences.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/platform/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// File format: one entry per line, "<type> <key>=<value>" with type i (int), f (float) or s (text).
// Backslash, line breaks and (in keys) '=' are escaped with a backslash.
using Value = std::variant<int, float, std::string>;

struct PreferencesState {
    std::string file;
    FileSystem* fileSystem = nullptr;  // not owned
    std::map<std::string, Value, std::less<>> values;
    // Means that loading was attempted, not that it succeeded: a missing or unreadable file leaves
    // the map empty and is not tried again until SetStorageFile.
    bool loaded = false;
    bool dirty = false;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

// Line breaks must not reach the file raw, as the loader splits on them before it parses. '=' is
// escaped in keys alone because the first unescaped one ends the key; a value runs to the end of
// its line.
void Escape(std::string& out, std::string_view text, bool isKey) {
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=':
                if (isKey) out += '\\';
                out += '=';
                break;
            default: out += c;
        }
    }
}

// Reads an escaped text from `line` starting at `pos` up to an unescaped `stop` (or the end).
std::optional<std::string> Unescape(std::string_view line, std::size_t& pos, char stop) {
    std::string out;
    // Stops with `pos` on the stop character, not past it, so the caller can tell a found
    // separator from the end of the line.
    while (pos < line.size() && line[pos] != stop) {
        char c = line[pos++];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is rejected.
        if (pos == line.size()) return std::nullopt;
        char escaped = line[pos++];
        if (escaped == 'n') out += '\n';
        else if (escaped == 'r') out += '\r';
        else if (escaped == '\\' || escaped == '=') out += escaped;
        else return std::nullopt;
    }
    return out;
}

std::optional<std::pair<std::string, Value>> ParseLine(std::string_view line) {
    // The shortest line that passes is three characters, such as "s =" for an empty key with an
    // empty text.
    if (line.size() < 3 || line[1] != ' ') return std::nullopt;
    std::size_t pos = 2;
    auto key = Unescape(line, pos, '=');
    // Reaching the end here means the line has no unescaped '='.
    if (!key || pos == line.size()) return std::nullopt;
    ++pos;  // '='
    // The line was cut at its line break, so this reads all the rest. For "s x\=y=1=2" the key is
    // "x=y" and the value "1=2".
    auto text = Unescape(line, pos, '\n');
    if (!text) return std::nullopt;
    switch (line[0]) {
        case 'i': {
            int number = 0;
            auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
            // from_chars stops at the first character that does not fit, so "12x" parses as 12
            // with `end` on the 'x' and is refused; a number outside the range of int sets
            // `error`.
            if (error != std::errc() || end != text->data() + text->size() || text->empty()) return std::nullopt;
            return std::pair{std::move(*key), Value(number)};
        }
        case 'f': {
            auto number = ParseInvariantFloat(*text);
            if (!number) return std::nullopt;
            return std::pair{std::move(*key), Value(*number)};
        }
        case 's': return std::pair{std::move(*key), Value(std::move(*text))};
        default: return std::nullopt;
    }
}

// Entries come out in key order, so equal maps give identical text. An int 5 under "a" becomes "i
// a=5".
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            out += "i ";
            Escape(out, key, true);
            out += '=' + std::to_string(*number);
        } else if (const float* real = std::get_if<float>(&value)) {
            out += "f ";
            Escape(out, key, true);
            out += '=' + FormatInvariant(*real);
        } else {
            out += "s ";
            Escape(out, key, true);
            out += '=';
            Escape(out, std::get<std::string>(value), false);
        }
        out += '\n';
    }
    return out;
}

PreferencesState& Loaded() {
    PreferencesState& state = State();
    if (state.loaded) return state;
    state.loaded = true;
    state.values.clear();
    if (state.file.empty() || state.fileSystem == nullptr || !state.fileSystem->FileExists(state.file)) return state;

    std::vector<std::uint8_t> data;
    if (FileStatus status = state.fileSystem->ReadFile(state.file, data); !status) {
        Log::Error("Preferences: could not read the preferences: " + status.Message);
        return state;
    }
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break: find then gives npos, substr takes the whole
        // rest, and the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty()) continue;
        if (auto entry = ParseLine(line)) {
            // When a key occurs twice in the file, the later line wins.
            state.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            Log::Warning("Preferences: skipped unreadable line " + std::to_string(lineNumber) + " of " + state.file);
        }
    }
    return state;
}

// The new value may have another type than the stored one. After SetString on a key that held an
// int, GetInt returns its default.
void Set(std::string_view key, Value value) {
    PreferencesState& state = Loaded();
    auto found = state.values.find(key);
    if (found == state.values.end()) state.values.emplace(std::string(key), std::move(value));
    else found->second = std::move(value);
    state.dirty = true;
}

template <typename T>
const T* Get(std::string_view key) {
    PreferencesState& state = Loaded();
    auto found = state.values.find(key);
    // Null both for an unknown key and for a value of another type; no conversion takes place. The
    // pointer refers into the map, so callers copy the value at once.
    return found == state.values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Replaces `file` through a temporary neighbour, so a failed write leaves the previous content in
// place. Each step runs only if the one before succeeded, and the first failure is what the caller
// gets.
FileStatus WriteReplacing(FileSystem& fileSystem, const std::string& file, const std::string& content) {
    const std::string folder(FileSystem::FolderName(file));
    const std::string temporary = file + ".tmp";
    if (!folder.empty()) {
        if (FileStatus status = fileSystem.CreateFolder(folder); !status) return status;
    }
    std::unique_ptr<File> out;
    FileStatus status = fileSystem.OpenWrite(temporary, out);
    if (status) status = out->Write(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    // Flushing has to precede the move: otherwise a crash could leave the new name on a file whose
    // content never reached the device.
    if (status) status = out->Flush();
    if (status) status = out->Close();
    if (status) status = fileSystem.Move(temporary, file);
    if (!status) {
        // Closes the file if it is still open before the temporary is deleted. The result of
        // Delete is ignored so that the original failure is reported.
        out.reset();
        fileSystem.Delete(temporary);
        return status;
    }
    // Makes the rename itself durable; a bare file name has no folder part, so the current folder
    // is synced. If this fails, the new file is already in place but Save reports failure and
    // stays dirty.
    return fileSystem.SyncFolder(folder.empty() ? "." : folder);
}

}  // namespace

void Preferences::SetStorageFile(std::string file, FileSystem& fileSystem) {
    PreferencesState& state = State();
    state.file = std::move(file);
    // Only the address is kept, so the file system must outlive its use here.
    state.fileSystem = &fileSystem;
    state.values.clear();
    state.loaded = false;
    state.dirty = false;
}

void Preferences::SetStorageFile(std::string file) { SetStorageFile(std::move(file), FileSystem::Real()); }

const std::string& Preferences::StorageFile() { return State().file; }

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* value = Get<int>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Get<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Get<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    PreferencesState& state = Loaded();
    auto found = state.values.find(key);
    // An unknown key leaves the dirty flag alone, so deleting it causes no write.
    if (found == state.values.end()) return;
    state.values.erase(found);
    state.dirty = true;
}

void Preferences::DeleteAll() {
    // Loading first matters even though everything is cleared: with `loaded` still false, the next
    // access would read the old values back from the file.
    PreferencesState& state = Loaded();
    state.values.clear();
    state.dirty = true;
}

bool Preferences::Save() {
    PreferencesState& state = Loaded();
    // With nothing changed this succeeds without touching the disk, even when no storage file is
    // set.
    if (!state.dirty) return true;
    if (state.file.empty() || state.fileSystem == nullptr) {
        Log::Warning("Preferences: no storage file set; the preferences were not saved");
        return false;
    }
    if (FileStatus status = WriteReplacing(*state.fileSystem, state.file, Serialize(state.values)); !status) {
        Log::Error("Preferences: could not save the preferences: " + status.Message);
        return false;
    }
    // Cleared only after a complete write, so a later Save tries again after a failure.
    state.dirty = false;
    return true;
}

}  // namespace engine
