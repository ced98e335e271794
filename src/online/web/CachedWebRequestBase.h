// An HTTP GET whose answer is kept in a file cache for a number of days, so that lists and images
// fetched once are read from the device until they expire instead of downloaded on every use. A
// routine yields it and resumes once KeepWaiting turns false; a fresh download is written to the cache
// then. The variants (CachedWebRequest, CachedWebRequestTexture) read the body as text or as an image.
//
// A cache entry is named after a short digest of the address (9 hexadecimal digits), so two addresses
// can share a name. Beside each entry the cache keeps the full address it holds, and an entry of
// another address is a miss: the one address never reads the other's content, it downloads its own
// (which then replaces the entry).
//
// Main thread only. The file system is the device's own unless a test puts another in place.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CustomYieldInstruction.h"
#include "engine/net/HttpRequest.h"

namespace engine {
class FileSystem;
}

namespace kor {

class CachedWebRequestBase : public engine::CustomYieldInstruction {
public:
    // Makes and sends the GET of an address; may return null when no request can be made (no client).
    using RequestMaker = std::function<engine::HttpRequestPtr(const std::string& url)>;

    static constexpr std::string_view CacheFolderName = "Cache";
    static constexpr std::string_view ExpirationDateKeyPrefix = "EXPIRATION_DATE_KEY_";
    // Characters of the digest's hexadecimal text kept from its start and from its end.
    static constexpr std::size_t URLKeyIDSizeA = 6;
    static constexpr std::size_t URLKeyIDSizeB = 3;
    // Beside the entry "abcdef123" the address it holds, in "abcdef123.url".
    static constexpr std::string_view AddressFileSuffix = ".url";

    CachedWebRequestBase(std::string url, const RequestMaker& makeRequest, int expiresInDays);
    // Stops a download still under way.
    ~CachedWebRequestBase() override;
    CachedWebRequestBase(const CachedWebRequestBase&) = delete;
    CachedWebRequestBase& operator=(const CachedWebRequestBase&) = delete;

    // True while the request runs; once it has completed, a fresh download is saved to the cache.
    bool KeepWaiting() override;

    const std::string& Url() const { return _url; }
    // Empty on success.
    const std::string& Error() const { return _error; }
    bool IsDone() const;
    // Whether the answer was read from the cache rather than the network.
    bool LoadedFromCache() const { return _loadFromCache; }

    // The cache holds an entry for exactly this address (a failed check is logged and counts as no).
    static bool IsCached(std::string_view url);
    // No expiry, an unreadable one, or one whose whole days before now are below 0: the entry is
    // used until its expiry lies a full day in the past.
    static bool IsExpired(std::string_view url);
    // Writes the bytes as the address's entry and, when that worked, its expiry (trusted now plus
    // the days). False (and logged) when the entry cannot be written; no expiry is written then.
    static bool Save(std::string_view url, std::span<const std::uint8_t> bytes, int days);

    static std::string ConvertToFileName(std::string_view url);
    static std::string ConvertToFilePath(std::string_view url);
    static std::string GetFilePath(std::string_view fileName);
    static std::string GetExpirationKey(std::string_view fileName);
    static void SaveExpirationDate(std::string_view fileName, int days);

    // Tests: the file system the cache uses (null: the device's own). Not owned.
    static void SetFileSystem(engine::FileSystem* fileSystem);

protected:
    // The body: the downloaded or the cached bytes (empty before done and after an error).
    const std::string& Body() const { return _body; }

private:
    static engine::FileSystem& Files();
    static std::string CacheFolder();

    std::string _url;
    int _expiresInDays;
    engine::HttpRequestPtr _download;  // the network request; null when read from the cache
    bool _loadFromCache = false;
    bool _handled = false;  // the completed download was looked at (and saved)
    std::string _body;
    std::string _error;
};

}  // namespace kor
