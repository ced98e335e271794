/*
 * Answers a GET from a file cache when it can and from the network otherwise. The constructor
 * decides: a readable, unexpired entry fills the body at once, anything else starts a download.
 * KeepWaiting, polled by the waiting routine, takes over the finished download and saves it. An
 * entry consists of a content file, a file with its full address and an expiry date in the
 * preferences; the first two are compared or read by address, the date by the shared short name.
 */
#include "online/web/CachedWebRequestBase.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/Sha256.h"
#include "foundation/values/TimeSpan.h"

namespace kor {

namespace {

engine::FileSystem* g_fileSystem = nullptr;  // not owned; null: the device's own

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Closes the file even after a failed write and reports the first failure. A failed close counts
// too, since data may only reach the disk then.
engine::FileStatus WriteWhole(engine::FileSystem& files, const std::string& path, std::span<const std::uint8_t> bytes) {
    std::unique_ptr<engine::File> file;
    engine::FileStatus status = files.OpenWrite(path, file);
    if (!status) return status;
    status = file->Write(bytes);
    engine::FileStatus closed = file->Close();
    return status ? closed : status;
}

}  // namespace

void CachedWebRequestBase::SetFileSystem(engine::FileSystem* fileSystem) { g_fileSystem = fileSystem; }

engine::FileSystem& CachedWebRequestBase::Files() { return g_fileSystem ? *g_fileSystem : engine::FileSystem::Real(); }

CachedWebRequestBase::CachedWebRequestBase(std::string url, const RequestMaker& makeRequest, int expiresInDays)
    : _url(std::move(url)), _expiresInDays(expiresInDays) {
    // Both checks are needed: IsCached proves that the entry belongs to this address, IsExpired
    // only looks at the date kept under the short name.
    if (IsCached(_url) && !IsExpired(_url)) {
        std::vector<std::uint8_t> data;
        const std::string path = ConvertToFilePath(_url);
        if (engine::FileStatus status = Files().ReadFile(path, data)) {
            _body.assign(data.begin(), data.end());
            _loadFromCache = true;
            // Leaves without a download, so KeepWaiting returns false on its first call.
            return;
        } else {
            // The entry went away or cannot be read: the network still has it.
            engine::Log::Warning("Error reading " + path + " from the cache: " + status.Message);
        }
    }
    if (makeRequest) _download = makeRequest(_url);
    // With no request there is nothing to wait for: IsDone is true at once, the body stays empty
    // and the error tells why.
    if (!_download) _error = "No request could be made for " + _url;
}

CachedWebRequestBase::~CachedWebRequestBase() {
    if (_download && !_download->IsDone()) _download->Abort();
}

// Only reports the state. The body of a finished download is filled in by KeepWaiting, so it can
// still be empty while this is already true.
bool CachedWebRequestBase::IsDone() const { return _loadFromCache || !_download || _download->IsDone(); }

bool CachedWebRequestBase::KeepWaiting() {
    if (_loadFromCache || !_download) return false;
    if (!_download->IsDone()) return true;
    // Later calls stop here, so the result is taken over and saved only once.
    if (_handled) return false;
    _handled = true;
    if (_download->Result() != engine::HttpResult::Success) {
        _error = _download->Error().empty() ? "The request failed" : _download->Error();
        return false;
    }
    _body = _download->Text();
    // The result is ignored on purpose of the flow: a failed save costs only the cache entry, the
    // body is still delivered.
    Save(_url, AsBytes(_body), _expiresInDays);
    return false;
}

// Turns each hash byte into two digits, high half first (0x3f gives "3f"). SHA-256 has 32 bytes,
// so 64 digits, of which the first 6 and the last 3 make the 9-character name.
std::string CachedWebRequestBase::ConvertToFileName(std::string_view url) {
    static constexpr char Digits[] = "0123456789abcdef";
    const std::vector<std::uint8_t> hash = Sha256::HashToBytes(AsBytes(url));
    std::string hex;
    hex.reserve(hash.size() * 2);
    for (std::uint8_t byte : hash) {
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0x0f];
    }
    return hex.substr(0, URLKeyIDSizeA) + hex.substr(hex.size() - URLKeyIDSizeB);
}

std::string CachedWebRequestBase::CacheFolder() {
    return engine::FileSystem::Combine(engine::Application::TemporaryCachePath().string(), CacheFolderName);
}

std::string CachedWebRequestBase::GetFilePath(std::string_view fileName) {
    return engine::FileSystem::Combine(CacheFolder(), fileName);
}

std::string CachedWebRequestBase::ConvertToFilePath(std::string_view url) { return GetFilePath(ConvertToFileName(url)); }

std::string CachedWebRequestBase::GetExpirationKey(std::string_view fileName) {
    return std::string(ExpirationDateKeyPrefix) + std::string(fileName);
}

void CachedWebRequestBase::SaveExpirationDate(std::string_view fileName, int days) {
    const DateTime expiry = AntiCheatDateTime::UtcNow().AddDays(days);
    engine::Preferences::SetString(GetExpirationKey(fileName), expiry.ToRoundTripString());
}

bool CachedWebRequestBase::IsCached(std::string_view url) {
    const std::string path = ConvertToFilePath(url);
    try {
        engine::FileSystem& files = Files();
        if (!files.FileExists(path)) return false;
        std::vector<std::uint8_t> address;
        // A content file without a readable address file counts as a miss, because nothing tells
        // whose content it is.
        if (!files.ReadFile(path + std::string(AddressFileSuffix), address)) return false;
        return std::string_view(reinterpret_cast<const char*>(address.data()), address.size()) == url;
    } catch (const std::exception& error) {
        engine::Log::Warning("Error checking download exists in cache: " + path + "\n" + error.what());
        return false;
    }
}

// A missing or unreadable date counts as expired, which leads to a new download. An expiry 23
// hours ago gives 0 days and is still good; one 25 hours ago gives -1 and is expired.
bool CachedWebRequestBase::IsExpired(std::string_view url) {
    const std::string key = GetExpirationKey(ConvertToFileName(url));
    if (!engine::Preferences::HasKey(key)) return true;
    DateTime expiry;
    if (!DateTime::TryParseRoundTrip(engine::Preferences::GetString(key), expiry)) return true;
    // Days() cuts towards zero: 0.9 days past the expiry still counts as 0.
    return (expiry - AntiCheatDateTime::UtcNow()).Days() < 0;
}

bool CachedWebRequestBase::Save(std::string_view url, std::span<const std::uint8_t> bytes, int days) {
    const std::string fileName = ConvertToFileName(url);
    const std::string path = GetFilePath(fileName);
    engine::FileSystem& files = Files();
    engine::FileStatus status = files.CreateFolder(CacheFolder());
    // The address first: an entry whose address file is missing or another's is never read, so a
    // write that stops half-way leaves a miss, not another address's content under this one.
    if (status) status = files.Delete(path + std::string(AddressFileSuffix));
    // On a first save there is no address file to delete, which is no failure.
    if (status.Error == engine::FileError::Missing) status = engine::FileStatus::Success();
    // Each step runs only if the one before succeeded. The address file comes last and makes the
    // entry valid, so it must not be written before the content is complete.
    if (status) status = WriteWhole(files, path, bytes);
    if (status) status = WriteWhole(files, path + std::string(AddressFileSuffix), AsBytes(url));
    if (!status) {
        engine::Log::Warning("Cannot save " + std::string(url) + " to: " + path + "\n" + status.Message);
        return false;
    }
    // Comes after both files, so a failed save does not extend the life of whatever was stored
    // under this name.
    SaveExpirationDate(fileName, days);
    return true;
}

}  // namespace kor
