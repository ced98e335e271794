/*
 * Returns the GUID stored in a folder, or makes a new one and stores it through a temporary file
 * renamed into place, so the final name never refers to a file still being written. When storing
 * fails, the new GUID is returned anyway, and a later call that finds no valid file makes a
 * different one.
 */
#include "engine/platform/InstallationId.h"

#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/platform/SecureKeyStore.h"

namespace engine {
namespace {

// Upper-case hex digits are refused, so a file holding them counts as invalid and its identifier
// is replaced.
bool IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string InstallationId::ForApplication() {
    return Get(Application::PersistentDataPath() / SecureKeyStore::FolderName);
}

std::string InstallationId::Get(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FileName;
    {
        std::ifstream file(path);
        std::string text;
        if (file && std::getline(file, text) && IsGuid(text)) return text;
    }
    const std::string id = SecureRandom::NewGuid();
    std::error_code error;
    // The error is not checked here: without the folder, the stream below fails to open and the
    // flush test catches it.
    std::filesystem::create_directories(folder, error);
    // The fresh GUID in the name keeps simultaneous callers from writing to the same temporary
    // file.
    const std::filesystem::path temporary = folder / ("tmp_" + id);
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << id << '\n';
        if (!file.flush()) {
            Log::Warning("InstallationId: cannot keep the installation's identifier in " + folder.string());
            return id;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Log::Warning("InstallationId: cannot keep the installation's identifier in " + folder.string());
    }
    return id;
}

}  // namespace engine
