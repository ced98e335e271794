// The backend calls of island visiting: the upload of the player's own islands as a file of the
// backend's file store, and the pull of another player's islands, answered either with the address
// of that player's file (downloaded, then read as save text) or with the payload inline. It keeps at
// most one upload and one download, the latest started; Release stops both without a callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"
#include "online/visiting/IslandsVisitingData.h"

namespace engine {
class HttpClient;
}

namespace kor {

class GameSparksException;
class GameSparksJsonSchema;
class GameSparksDownloadProcess;
class GameSparksUploadProcess;
class KorGameSparksInstance;
class LikeRegistrar;
class RoutineRunner;

class GameSparksIslandVisiting {
public:
    using ErrorCallback = std::function<void(const GameSparksException& error)>;
    using PullCallback = std::function<void(IslandsVisitingData data)>;

    static constexpr std::string_view UploadType = "IslandsData";
    static constexpr std::string_view FileName = "islandsData";
    static constexpr std::string_view IslandsDataKey = "IslandsData";
    static constexpr std::string_view DownloadUrlKey = "DownloadUrl";

    // None is owned; all outlive this client. Without an HTTP client every transfer fails.
    GameSparksIslandVisiting(KorGameSparksInstance& instance, RoutineRunner& runner, engine::HttpClient* httpClient);
    ~GameSparksIslandVisiting();
    GameSparksIslandVisiting(const GameSparksIslandVisiting&) = delete;
    GameSparksIslandVisiting& operator=(const GameSparksIslandVisiting&) = delete;

    // Uploads the islands dictionary's save text; exactly one callback, unless released first.
    void PushIslandData(const StorageDictionary& islands, std::function<void()> onSuccess, ErrorCallback onError);
    // Pulls the player's islands; the payload's like count goes to the like registrar (not owned).
    void PullIslandData(LikeRegistrar& likeRegistrar, const std::string& userId, PullCallback onSuccess,
                        ErrorCallback onError);
    void Release();

    // "DownloadUrl", "DisplayName" and "Likes", all required: the file form of a pull's reply.
    static const GameSparksJsonSchema& NewIslandsDataSchema();
    // The payload of a downloaded file: its save text read (unreadable text: nothing but the two
    // values added), then the reply's "Likes" and "DisplayName" set in it.
    static GSData PayloadFromFile(std::string_view saveText, std::int32_t likes, const std::string& displayName);

private:
    void Build(LikeRegistrar& likeRegistrar, const std::string& userId, const GSData& payload,
               const PullCallback& onSuccess, const ErrorCallback& onError);

    KorGameSparksInstance* _instance;  // not owned
    RoutineRunner* _runner;            // not owned
    engine::HttpClient* _httpClient;   // not owned; may be null
    std::unique_ptr<GameSparksUploadProcess> _uploadProcess;
    std::unique_ptr<GameSparksDownloadProcess> _downloadProcess;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
