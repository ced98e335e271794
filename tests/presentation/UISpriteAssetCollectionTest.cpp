// The shared interface icons: the game's pictures give every member its icon; a member without a
// picture yields none; the named sprites of the library are loaded once and a missing name is
// reported once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/UISpriteAssetCollection.h"

namespace kor {
namespace {

// Each test builds its own harness first and reads the outcome from returned sprite pointers and
// from the harness's log. The first two add the collection to a new game object and look icons up
// by enum value, while the third works on SpriteLibrary objects directly. Lookups that must
// succeed come before the deliberately wrong ones, so an error count of zero can be checked before
// the failures add to it.
TEST(UISpriteAssetCollectionTest, EveryMemberHasItsIcon) {
    engine::testing::Harness harness;
    auto& icons = UISpriteAssetCollection::AddTo(engine::GameObject::Create("UISprites"));
    ASSERT_EQ(UISpriteAssetCollection::Instance(), &icons);
    for (const EnumMember& member : EnumNames<UISpriteType>::Members) {
        const engine::Sprite* sprite = icons.GetSprite(static_cast<UISpriteType>(member.Value));
        // This is an assertion because the next line reads the sprite's name through the pointer.
        ASSERT_NE(sprite, nullptr) << member.Name;
        // The picture's name follows the enum member's spelling, so WoodenChest must give
        // "ui/WoodenChest"; renaming a member means renaming its picture.
        EXPECT_EQ(sprite->Name(), "ui/" + std::string(member.Name));
    }
    // An unknown value gives null without an error, unlike the chest and balloon lookups in the
    // next test.
    EXPECT_EQ(icons.GetSprite(static_cast<UISpriteType>(24)), nullptr);
    EXPECT_EQ(harness.Log().Count(engine::LogType::Error), 0u);
}

TEST(UISpriteAssetCollectionTest, ChestsAndWalkerBalloonsShowTheirIcons) {
    engine::testing::Harness harness;
    auto& icons = UISpriteAssetCollection::AddTo(engine::GameObject::Create("UISprites"));
    const std::pair<TreasureChestType, UISpriteType> chests[] = {
        {TreasureChestType::Wooden, UISpriteType::WoodenChest},
        {TreasureChestType::Silver, UISpriteType::SilverChest},
        {TreasureChestType::Gold, UISpriteType::GoldChest},
        {TreasureChestType::Platinum, UISpriteType::PlatinumChest},
    };
    for (const auto& [chest, sprite] : chests) EXPECT_EQ(icons.GetChestSprite(chest), icons.GetSprite(sprite)) << ToString(chest);
    // Five balloon kinds share the exclamation icon; the other four have one each.
    const std::pair<WalkerBalloonType, UISpriteType> balloons[] = {
        {WalkerBalloonType::Upgrade, UISpriteType::ExclamationBalloonIcon},
        {WalkerBalloonType::Community, UISpriteType::ExclamationBalloonIcon},
        {WalkerBalloonType::Residential, UISpriteType::ExclamationBalloonIcon},
        {WalkerBalloonType::Unemployed, UISpriteType::ExclamationBalloonIcon},
        {WalkerBalloonType::Advisor, UISpriteType::ExclamationBalloonIcon},
        {WalkerBalloonType::Cash, UISpriteType::CashBalloonIcon},
        {WalkerBalloonType::XP, UISpriteType::XpBalloonIcon},
        {WalkerBalloonType::SilverKey, UISpriteType::SilverKeyBalloonIcon},
        {WalkerBalloonType::FishingRod, UISpriteType::FishingRodBalloonIcon},
    };
    for (const auto& [balloon, sprite] : balloons) {
        // Without this check two null pointers would compare equal and a missing icon would pass.
        ASSERT_NE(icons.GetSprite(sprite), nullptr);
        EXPECT_EQ(icons.GetWalkerBalloonSprite(balloon), icons.GetSprite(sprite)) << ToString(balloon);
    }
    EXPECT_EQ(harness.Log().Count(engine::LogType::Error), 0u);

    // Values outside the tables give null and log one error each, taking the count from 0 to 2.
    // The message carries the raw number.
    EXPECT_EQ(icons.GetChestSprite(static_cast<TreasureChestType>(7)), nullptr);
    EXPECT_EQ(icons.GetWalkerBalloonSprite(static_cast<WalkerBalloonType>(12)), nullptr);
    EXPECT_EQ(harness.Log().Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "No sprite available for chest type '7'."));
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "No sprite available for walker balloon type '12'."));
}

TEST(UISpriteAssetCollectionTest, TheLibraryLoadsOnceAndReportsAMissingNameOnce) {
    engine::testing::Harness harness;
    SpriteLibrary sprites;
    const engine::Sprite* pine = sprites.Get("tiles/sceneryPine");
    ASSERT_NE(pine, nullptr);
    // The same pointer must come back, which shows that the second request reuses the first
    // sprite.
    EXPECT_EQ(sprites.Get("tiles/sceneryPine"), pine);
    EXPECT_EQ(pine->PixelsPerUnit(), SpriteLibrary::PixelsPerUnit);
    // The manifest's pivot: the bottom corner of the footprint, 12 px above the canvas' bottom edge.
    EXPECT_NEAR(pine->Pivot().y, 12.0f / pine->Size().y, 1e-4f);

    // Clearing the log leaves just the lookups below to be counted.
    harness.Log().Clear();
    EXPECT_EQ(sprites.Get("tiles/noSuchTile"), nullptr);
    EXPECT_EQ(sprites.Get("tiles/noSuchTile"), nullptr);
    // A name that steps out of the folder also gives null; the count below searches for the other
    // name, so it ignores any report about this one.
    EXPECT_EQ(sprites.Get("../outside"), nullptr);
    std::size_t reports = 0;
    for (const auto& entry : harness.Log().Entries())
        if (entry.text.find("No sprite 'tiles/noSuchTile'") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);

    SpriteLibrary manual;
    // Reading has to get past a comment, a line without numbers and an entry starting with 0.
    manual.ReadManifest("# comment\nx/a.png 200 100 50 25\nbroken line\nx/b.png 0 10 1 1\n");
    EXPECT_FALSE(manual.Contains("x/a"));  // a pivot alone is no picture
}

}  // namespace
}  // namespace kor
