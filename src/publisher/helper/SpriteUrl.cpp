/*
 * Every picture takes one path: SetUrl starts the Load coroutine, and Load passes the cached bytes
 * and later the downloaded ones to SetSprite. SetSprite builds the new texture and sprite
 * completely before it gives up the old ones. The component owns both objects while the image or
 * renderer holds a plain pointer, so they must be detached before they are freed.
 */
#include "publisher/helper/SpriteUrl.h"

#include <exception>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "publisher/MyGameSever.h"
#include "publisher/helper/FileUtil.h"
#include "publisher/helper/HttpHelper.h"
#include "publisher/helper/MD5.h"
#include "publisher/helper/logger.h"

namespace kor::SDKHelp {
namespace {

// The picture as a 16-bit RGBA 4444 texture keeps it: four bits a channel.
std::uint8_t FourBits(std::uint8_t value) {
    // Repeating the high four bits fills the whole range again: 171 (0xAB) becomes 170 (0xAA), 15
    // becomes 0, and 0 and 255 stay as they are.
    const std::uint8_t high = value >> 4;
    return static_cast<std::uint8_t>(high << 4 | high);
}

}  // namespace

void SpriteUrl::Start() {
    PERSISTENT_DATA_PATH = FileUtil::FormatPath(engine::Application::PersistentDataPath().string());
    if (PERSISTENT_DATA_PATH.empty() || PERSISTENT_DATA_PATH.back() != '/') PERSISTENT_DATA_PATH += '/';
    ImageCachePath = PERSISTENT_DATA_PATH + "ImageCache/";
    SetUrl(HttpHelper::url_base() + std::string(DefaultPicture));
}

void SpriteUrl::SetUrl(const std::string& url) {
    m_Image = GetComponent<engine::Image>();
    m_Renderer = GetComponent<engine::SpriteRenderer>();
    // With no target the call changes nothing: the address and a running download stay.
    if (m_Image == nullptr && m_Renderer == nullptr) return;
    _url = url;
    // SetUrl can run before Start has filled the shared paths.
    if (ImageCachePath.empty()) {
        PERSISTENT_DATA_PATH = FileUtil::FormatPath(engine::Application::PersistentDataPath().string()) + "/";
        ImageCachePath = PERSISTENT_DATA_PATH + "ImageCache/";
    }
    // The old coroutine must end first, or its late answer would cover the new picture. Its
    // request is still in _www, where the new Load aborts it.
    if (_loading.IsRunning()) StopCoroutine(_loading);
    _loading = StartCoroutine(Load(Data{url, ImageCachePath + MD5::GetMd5String(url)}));
}

void SpriteUrl::FreeWWW() {
    if (_www && !_www->IsDone()) _www->Abort();
    _www.reset();
}

void SpriteUrl::FreeTexture() {
    // A sprite that something else has put on the component since is left alone.
    if (m_Image != nullptr && m_Image->GetSprite() == _sprite.get()) m_Image->SetSprite(nullptr);
    if (m_Renderer != nullptr && m_Renderer->GetSprite() == _sprite.get()) m_Renderer->SetSprite(nullptr);
    _sprite.reset();
    m_Texture.reset();
}

void SpriteUrl::Destroy() {
    FreeWWW();
    FreeTexture();
}

// The data is taken by value because the coroutine goes on after SetUrl has returned.
engine::Routine SpriteUrl::Load(Data data) {
    FreeWWW();
    if (FileUtil::FileExist(data.cache)) {
        if (const auto cached = FileUtil::GetFileBuffer(data.cache)) SetSprite(*cached, data.cache);
    }
    engine::HttpClient* client = HttpClient != nullptr ? HttpClient : MyGameSever::Instance().BoundHttpClient();
    if (client == nullptr) {
        logger::error("SetSpriteUrl WWW is error : no HTTP client");
        co_return;
    }
    _www = engine::HttpRequest::Get(data.url);
    client->Send(_www);
    // The coroutine waits on its own pointer, which stays set when FreeWWW clears _www.
    const engine::HttpRequestPtr www = _www;
    while (!www->IsDone()) co_yield engine::NextFrame();
    if (www->IsNetworkError() || www->IsHttpError()) {
        const std::string error = www->IsHttpError() ? "HTTP " + std::to_string(www->StatusCode()) : www->Error();
        logger::error("SetSpriteUrl WWW is error : " + error);
        FreeWWW();
        co_return;
    }
    const std::span<const std::uint8_t> body = www->Response().Bytes();
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    FreeWWW();
    FileUtil::CreateFile(data.cache, std::span<const std::uint8_t>(bytes));
    SetSprite(bytes, data.cache);
}

void SpriteUrl::SetSprite(std::span<const std::uint8_t> bytes, const std::string& key) {
    try {
        std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromEncoded(bytes, key);
        if (!texture) throw std::runtime_error("not a picture (" + std::to_string(bytes.size()) + " bytes)");
        std::vector<engine::Color32> pixels = texture->Pixels();
        for (engine::Color32& pixel : pixels) {
            pixel.r = FourBits(pixel.r);
            pixel.g = FourBits(pixel.g);
            pixel.b = FourBits(pixel.b);
            pixel.a = FourBits(pixel.a);
        }
        texture->SetPixels(pixels);
        texture->Apply();
        std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(texture.get(), engine::Vector2{0.0f, 0.0f});
        if (!sprite) throw std::runtime_error("no sprite for the picture");
        // Reached only when decoding and sprite creation have succeeded; an exception before this
        // goes to the catch with the old picture untouched.
        FreeTexture();
        // Moving the pointer does not move the texture object, so the sprite made from it stays
        // valid.
        m_Texture = std::move(texture);
        _sprite = std::move(sprite);
        if (m_Image != nullptr)
            m_Image->SetSprite(_sprite.get());
        else if (m_Renderer != nullptr)
            m_Renderer->SetSprite(_sprite.get());
    } catch (const std::exception& error) {
        logger::error("SetSpriteUrl is error : " + std::string(error.what()));
    }
}

}  // namespace kor::SDKHelp
