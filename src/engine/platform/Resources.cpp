/*
 * Turns an asset path into a file under the content folder and reads that file whole. Both loaders
 * go through Find, which checks the path, joins it to the current root and probes for a regular
 * file, so a refused path, a missing file and a failed read all come back as nullopt. The root is
 * the one piece of shared state; it is set and copied out under a mutex, and the disk is read
 * after the lock is released.
 */
#include "engine/platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct RootState {
    std::mutex mutex;
    std::filesystem::path root;  // empty: the default
};

RootState& State() {
    static RootState state;
    return state;
}

std::filesystem::path DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("KOR5_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return KOR5_CONTENT_DIR;
}

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a failed query as false instead of throwing. A folder is not
    // a regular file, so a folder "levels" does not hide "levels.txt".
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here; only bad() tells a read that broke off from a
    // complete one.
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    // Windows-style separators count as separators so that "..\\x" cannot slip through.
    std::size_t start = 0;
    // Checks one segment per turn: "a/.." yields "a", then "..", and is refused, while "a..b" is a
    // single segment and passes.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    if (!IsValidPath(path)) {
        Log::Warning("Resources: refused asset path '" + std::string(path) + "' (it must stay inside the content folder)");
        return std::nullopt;
    }
    const std::filesystem::path base = ContentRoot() / std::filesystem::path(path);
    if (IsRegularFile(base)) return base;
    for (std::string_view extension : Extensions) {
        std::filesystem::path candidate = base;
        // Appends to the name and replaces nothing: "level.1" becomes "level.1.txt".
        candidate += extension;
        if (IsRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    auto data = ReadFile(*file);
    if (!data) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

void Resources::SetContentRoot(std::filesystem::path root) {
    RootState& state = State();
    std::lock_guard lock(state.mutex);
    state.root = std::move(root);
}

std::filesystem::path Resources::ContentRoot() {
    RootState& state = State();
    std::lock_guard lock(state.mutex);
    return state.root.empty() ? DefaultRoot() : state.root;
}

}  // namespace engine
