// The web picture: downloaded from the second server on loopback onto its object's sprite, kept in
// the file cache under the MD5 of its address, shown from the cache at once, and left on screen when
// a later download fails.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devserver/second/SecondServer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HangLimit.h"
#include "engine/testing/Harness.h"
#include "publisher/helper/FileUtil.h"
#include "publisher/helper/HttpHelper.h"
#include "publisher/helper/MD5.h"
#include "publisher/helper/SpriteUrl.h"

namespace kor::testing {
namespace {

using SDKHelp::SpriteUrl;

class SpriteUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(_second.Start(), 0);
        engine::Settings::SetOverride(SDKHelp::HttpHelper::UrlBaseSetting, _second.Url());
    }
    void TearDown() override {
        engine::Settings::ClearOverrides();
        _second.Stop();
    }

    // A PNG of one colour.
    std::vector<std::uint8_t> Picture(int width, int height, engine::Color32 colour) {
        engine::PixelImage image;
        image.Width = width;
        image.Height = height;
        image.Pixels.assign(static_cast<std::size_t>(width * height), colour);
        const auto file = engine::Application::PersistentDataPath() / "picture.png";
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(engine::ImageCodec::SavePng(image, file));
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    SpriteUrl& Show(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        _renderers.push_back(&object.AddComponent<engine::SpriteRenderer>());
        SpriteUrl& picture = object.AddComponent<SpriteUrl>();
        picture.HttpClient = &_http;
        return picture;
    }
    void StepUntilLoaded(const SpriteUrl& picture) {
        _harness.Step(1);
        const engine::testing::HangDeadline deadline;
        while (picture.IsLoading()) {
            ASSERT_FALSE(deadline.Passed()) << "the picture's download did not end";
            _harness.Step(1, 0.0f);
        }
    }

    engine::testing::Harness _harness;
    devserver::SecondServer _second;
    engine::HttpClient _http;
    std::vector<engine::SpriteRenderer*> _renderers;
};

TEST_F(SpriteUrlTest, ADownloadedPictureIsShownAndCachedAndAFailedOneKeepsTheCachedPicture) {
    _second.SetPicture(Picture(3, 2, engine::Color32(255, 0, 0x80)));
    SpriteUrl& first = Show("Guide");
    StepUntilLoaded(first);
    const std::string url = _second.Url() + std::string(SpriteUrl::DefaultPicture);
    EXPECT_EQ(first.url(), url);
    ASSERT_NE(first.ShownSprite(), nullptr);
    EXPECT_EQ(_renderers[0]->GetSprite(), first.ShownSprite());
    EXPECT_EQ(first.Texture()->Width(), 3);
    EXPECT_EQ(first.Texture()->Height(), 2);
    // Four bits a channel, as the 16-bit texture keeps it; the pivot at the bottom-left corner.
    EXPECT_EQ(first.Texture()->GetPixel(1, 1).b, 0x88);
    EXPECT_EQ(first.Texture()->GetPixel(1, 1).r, 0xff);
    EXPECT_EQ(first.ShownSprite()->Pivot().x, 0.0f);
    EXPECT_EQ(first.ShownSprite()->Pivot().y, 0.0f);
    const std::string cache = SpriteUrl::ImageCachePath + SDKHelp::MD5::GetMd5String(url);
    EXPECT_TRUE(SDKHelp::FileUtil::FileExist(cache));
    EXPECT_TRUE(SpriteUrl::ImageCachePath.ends_with("/ImageCache/"));

    // The server loses the picture: the next one shows the cached copy at once and keeps it.
    _second.SetPicture(std::nullopt);
    SpriteUrl& second = Show("Guide2");
    _harness.Step(1);
    ASSERT_NE(second.ShownSprite(), nullptr);
    EXPECT_TRUE(second.IsLoading());
    StepUntilLoaded(second);
    ASSERT_NE(second.ShownSprite(), nullptr);
    EXPECT_EQ(second.Texture()->Width(), 3);
    EXPECT_EQ(_renderers[1]->GetSprite(), second.ShownSprite());
    EXPECT_TRUE(_harness.Log().Contains("SetSpriteUrl WWW is error : HTTP 404"));
    EXPECT_EQ(_second.PictureRequests(), 2);

    // Bytes that are no picture leave the shown one and say why.
    const std::uint8_t junk[] = {1, 2, 3};
    second.SetSprite(junk, "junk");
    EXPECT_EQ(second.Texture()->Width(), 3);
    EXPECT_TRUE(_harness.Log().Contains("SetSpriteUrl is error : not a picture (3 bytes)"));
}

TEST_F(SpriteUrlTest, AnObjectWithNeitherImageNorRendererLoadsNothing) {
    engine::GameObject& object = engine::GameObject::Create("Bare");
    SpriteUrl& picture = object.AddComponent<SpriteUrl>();
    picture.HttpClient = &_http;
    _harness.Step(3);
    EXPECT_TRUE(picture.url().empty());
    EXPECT_FALSE(picture.IsLoading());
    EXPECT_EQ(_second.PictureRequests(), 0);
}

}  // namespace
}  // namespace kor::testing
