/*
 * Keeps one random key in a file and seals or opens texts with it. Encrypt and Decrypt both start
 * at Key(), which tries ReadKey and, failing that, puts a new key file in place and reads it back.
 * The key is not cached in the object, so each call goes to the file again.
 */
#include "engine/platform/SecureKeyStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/AesGcm.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {
namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;

std::optional<std::string> ReadKey(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    struct stat info {};
    // Checked and narrowed through the open descriptor, so the mode belongs to the very file that
    // is read below.
    if (::fstat(file, &info) == 0 && (info.st_mode & 0777) != OwnerOnly) ::fchmod(file, OwnerOnly);
    std::string key(AesGcm::KeySize, '\0');
    const ssize_t read = ::read(file, key.data(), key.size());
    ::close(file);
    // A file shorter than KeySize bytes gives no key rather than one padded with zeros.
    if (read != static_cast<ssize_t>(key.size())) return std::nullopt;
    return key;
}

}  // namespace

SecureKeyStore SecureKeyStore::ForApplication() { return SecureKeyStore(Application::PersistentDataPath() / FolderName); }

std::optional<std::string> SecureKeyStore::Key() const {
    const std::filesystem::path path = KeyPath();
    if (auto key = ReadKey(path)) return key;
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // Written under a temporary name and linked into place, so that two starts racing for the first
    // key agree on one and a half-written key is never read.
    const std::filesystem::path temporary = _folder / ("tmp_" + SecureRandom::NewGuid());
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, OwnerOnly);
    if (file < 0) {
        Log::Error("SecureKeyStore: cannot create the key file in " + _folder.string());
        return std::nullopt;
    }
    const std::string key = SecureRandom::Bytes(AesGcm::KeySize);
    // fsync comes before the link, so the final name does not appear before the key's bytes are
    // flushed.
    const bool written = ::write(file, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(file) == 0;
    ::close(file);
    // link fails when the name exists, where a rename would replace the key another start has
    // already used.
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    // Saved at once, since close or unlink may overwrite errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    // EEXIST: another start made the key first; its key is the one.
    if (!linked && !(written && linkError == EEXIST)) {
        Log::Error("SecureKeyStore: cannot write the key file in " + _folder.string());
        return std::nullopt;
    }
    // Read back rather than returning the local `key`, because the file in place may be the other
    // start's.
    return ReadKey(path);
}

std::optional<std::string> SecureKeyStore::Encrypt(std::string_view plain) const {
    const std::optional<std::string> key = Key();
    if (!key) return std::nullopt;
    return AesGcm::Seal(*key, plain);
}

std::optional<std::string> SecureKeyStore::Decrypt(std::string_view sealed) const {
    const std::optional<std::string> key = Key();
    if (!key) return std::nullopt;
    return AesGcm::Open(*key, sealed);
}

}  // namespace engine
