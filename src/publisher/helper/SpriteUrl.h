// A picture from the publisher's second server shown on its object's interface image, or else its
// sprite renderer, with a file cache: the cached copy shows at once, the download replaces it and the
// cache when it arrives, and a failed download leaves the cached picture on screen. The cache file is
// named by the MD5 of the address. Nothing in the game attaches it.
// The HTTP client is not owned; without one set before the first frame, the publisher client's.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace kor::SDKHelp {

class SpriteUrl : public engine::Component {
public:
    static constexpr std::string_view DefaultPicture = "/gonglue.jpg";

    struct Data {
        std::string url;
        std::string cache;
    };

    // The data folder with "/" separators and a final "/", and the picture cache under it.
    inline static std::string PERSISTENT_DATA_PATH;
    inline static std::string ImageCachePath;

    engine::HttpClient* HttpClient = nullptr;  // not owned

    void Start() override;
    void OnDestroy() override { Destroy(); }

    void SetUrl(const std::string& url);
    void FreeWWW();
    void FreeTexture();
    void Destroy();
    // Shows encoded picture bytes; a failure is logged and the picture shown stays.
    void SetSprite(std::span<const std::uint8_t> bytes, const std::string& key);

    const std::string& url() const { return _url; }
    const engine::Texture2D* Texture() const { return m_Texture.get(); }
    const engine::Sprite* ShownSprite() const { return _sprite.get(); }
    // A download runs.
    bool IsLoading() const { return _loading.IsRunning(); }

private:
    engine::Routine Load(Data data);

    std::string _url;
    engine::HttpRequestPtr _www;
    engine::Coroutine _loading;
    std::unique_ptr<engine::Texture2D> m_Texture;
    std::unique_ptr<engine::Sprite> _sprite;
    engine::Image* m_Image = nullptr;              // of this object; not owned
    engine::SpriteRenderer* m_Renderer = nullptr;  // of this object; not owned
};

}  // namespace kor::SDKHelp
