// The desktop's key store: one random key per installation in a file of its own outside the saves
// ("Installation/store.key" in the persistent data folder), readable and writable by the user only
// (mode 0600), made on first use. Secrets kept on the device are sealed with it (AES-256-GCM), so a
// copied save or preferences file does not carry them readable. A key file another user may read is
// narrowed to 0600 before use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SecureKeyStore {
public:
    static constexpr std::string_view FolderName = "Installation";
    static constexpr std::string_view KeyFileName = "store.key";

    // The store of the application's persistent data folder.
    static SecureKeyStore ForApplication();
    explicit SecureKeyStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // The sealed text of `plain` (binary); nullopt when the key cannot be had (logged).
    std::optional<std::string> Encrypt(std::string_view plain) const;
    // The plain text; nullopt for a text sealed with another key, a damaged one, or no key.
    std::optional<std::string> Decrypt(std::string_view sealed) const;

    std::filesystem::path KeyPath() const { return _folder / KeyFileName; }

private:
    // Reads the key, or makes and writes a new one when there is none.
    std::optional<std::string> Key() const;

    std::filesystem::path _folder;
};

}  // namespace engine
