// The currency icons: the game's atlas gives every currency type its four sizes; look-ups by
// currency name, the errors for the unknown type and an unknown size; the collection's table keeps
// the first of two entries of one key and drops absent entries, each reported once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/testing/Harness.h"
#include "presentation/CurrencySpriteAssetCollection.h"

namespace kor {
namespace {

using Entry = CurrencySpriteAssetCollection::CurrencySpriteDictionary;
using Sprites = CurrencySpriteAssetCollection::CurrencySprites;

// Checks how currency icons are found by type or currency and by size, and what is logged when
// none can be given. One test goes through the collection built for the game, and the other two
// build small collections from hand-made tables over a test atlas, where a gem's sprite shows
// which entry answered. This helper counts logged errors, so the tests can tell a silent null from
// a reported one.
std::size_t Errors(const engine::testing::RecordingLog& log) { return log.Count(engine::LogType::Error); }

TEST(CurrencySpriteAssetCollectionTest, TheGamesAtlasHasEveryTypeInFourSizes) {
    engine::testing::Harness harness;
    auto& icons = CurrencySpriteAssetCollection::AddTo(engine::GameObject::Create("CurrencySprites"));
    ASSERT_EQ(CurrencySpriteAssetCollection::Instance(), &icons);

    const CurrencyType types[] = {CurrencyType::Cash,      CurrencyType::Gold,  CurrencyType::XP,
                                  CurrencyType::SilverKey, CurrencyType::GoldKey, CurrencyType::Token,
                                  CurrencyType::Crane,     CurrencyType::FishingRod, CurrencyType::Fish,
                                  CurrencyType::Building};
    // The name is the second half of the sprite name and the pixels are the expected width and
    // height: Cash with the first row must give Cash_Smallest at 32 by 32.
    const struct {
        CurrencySpriteSize size;
        const char* name;
        float pixels;
    } sizes[] = {{CurrencySpriteSize::Smallest, "Smallest", 32},
                 {CurrencySpriteSize::Medium, "Medium", 64},
                 {CurrencySpriteSize::Large, "Large", 96},
                 {CurrencySpriteSize::Special, "Special", 128}};
    for (const CurrencyType type : types) {
        for (const auto& size : sizes) {
            const std::string name = ToString(type) + "_" + size.name;
            SCOPED_TRACE(name);
            const engine::Sprite* sprite = icons.GetCurrencySprite(type, size.size);
            ASSERT_NE(sprite, nullptr);
            // Comparing the name as well as the size catches a sprite put in the slot of another
            // type, which would have the same dimensions.
            EXPECT_EQ(sprite->Name(), name);
            EXPECT_EQ(sprite->Size().x, size.pixels);
            EXPECT_EQ(sprite->Size().y, size.pixels);
        }
    }
    // None of the 40 look-ups, ten types in four sizes, may have logged an error.
    EXPECT_EQ(Errors(harness.Log()), 0u);

    // By currency: the name as currencies map it ("LevelUp" is experience).
    EXPECT_EQ(icons.GetCurrencySprite(Currency::LevelUpCurrency(Decimal(5)), CurrencySpriteSize::Medium),
              icons.GetCurrencySprite(CurrencyType::XP, CurrencySpriteSize::Medium));
    EXPECT_EQ(icons.GetCurrencySprite(Currency::CashCurrency(Decimal(1)), CurrencySpriteSize::Smallest)->Name(),
              "Cash_Smallest");
}

TEST(CurrencySpriteAssetCollectionTest, UnknownTypesSizesAndMissingEntriesGiveNoSprite) {
    engine::testing::Harness harness;
    const auto atlas = std::shared_ptr<const engine::SpriteAtlas>(engine::SpriteAtlas::Load("sprites/test/gems"));
    ASSERT_NE(atlas, nullptr);
    const engine::Sprite* ruby = atlas->GetSprite("ruby");
    // Gold is the only entry, and its second sprite is null. That gives the cases below both a
    // type without an entry and an entry with a gap.
    auto& icons = engine::GameObject::Create("Icons").AddComponent<CurrencySpriteAssetCollection>(
        std::vector<std::optional<Entry>>{Entry(CurrencyType::Gold, Sprites(ruby, nullptr, ruby, ruby))}, atlas);

    struct Case {
        const char* name;
        Currency currency;
        // A plain int, so that a case can hold values outside the enum; it is cast only at the
        // call.
        int size;
        const char* error;  // nullptr: silently none
    };
    // The first two cases fail on the type, the next two on a size outside 0 to 3. The last two
    // ask for a valid type and size that the table simply does not fill, which is no error.
    const Case cases[] = {
        {"unknown name", Currency("Diamonds", Decimal(1)), 0, "No currency sprite available for currencyType: Unknown"},
        {"invalid currency", Currency::Invalid, 1, "No currency sprite available for currencyType: Unknown"},
        {"size beyond Special", Currency::GoldCurrency(Decimal(1)), 4, "No currency sprite available for size: 4"},
        {"negative size", Currency::GoldCurrency(Decimal(1)), -1, "No currency sprite available for size: -1"},
        {"type without entry", Currency::CashCurrency(Decimal(1)), 0, nullptr},
        {"size the entry lacks", Currency::GoldCurrency(Decimal(1)), 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is not cleared between cases, and the first two expect the same text. Only the
        // growth of the count proves that the second one logged an error of its own.
        const std::size_t before = Errors(harness.Log());
        EXPECT_EQ(icons.GetCurrencySprite(c.currency, static_cast<CurrencySpriteSize>(c.size)), nullptr);
        EXPECT_EQ(Errors(harness.Log()), before + (c.error != nullptr ? 1 : 0));
        if (c.error != nullptr) {
            EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, c.error));
        }
    }
    // Shows that the collection does hand out its sprites, so the nulls above do not come from an
    // empty table.
    EXPECT_EQ(icons.GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Large), ruby);
}

TEST(CurrencySpriteAssetCollectionTest, TheFirstEntryOfAKeyWinsAndAbsentEntriesAreDropped) {
    engine::testing::Harness harness;
    const auto atlas = std::shared_ptr<const engine::SpriteAtlas>(engine::SpriteAtlas::Load("sprites/test/gems"));
    ASSERT_NE(atlas, nullptr);
    const engine::Sprite* ruby = atlas->GetSprite("ruby");
    const engine::Sprite* topaz = atlas->GetSprite("topaz");
    const engine::Sprite* emerald = atlas->GetSprite("emerald");
    // Five slots: two are absent and two are for Gold, ruby before topaz. The absent ones stand
    // before valid entries, so dropping them must not end the reading of the table.
    auto& icons = engine::GameObject::Create("Icons").AddComponent<CurrencySpriteAssetCollection>(
        std::vector<std::optional<Entry>>{std::nullopt, Entry(CurrencyType::Gold, Sprites(ruby, ruby, ruby, ruby)),
                                          std::nullopt, Entry(CurrencyType::Cash, Sprites(emerald, emerald, emerald, emerald)),
                                          Entry(CurrencyType::Gold, Sprites(topaz, topaz, topaz, topaz))},
        atlas);

    // Ruby comes from the earlier Gold entry; topaz here would mean that the later one had
    // replaced it.
    EXPECT_EQ(icons.GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Smallest), ruby);
    EXPECT_EQ(icons.GetCurrencySprite(CurrencyType::Cash, CurrencySpriteSize::Special), emerald);
    EXPECT_TRUE(icons.ContainsAsset(CurrencyType::Cash));
    EXPECT_FALSE(icons.ContainsAsset(CurrencyType::XP));
    // A look-up of a key that is not there returns null without an error, as the error count
    // checked below stays at two.
    EXPECT_EQ(icons.GetAsset(CurrencyType::XP), nullptr);
    // Five slots less the two absent ones. The second Gold entry still counts in this list,
    // although look-ups by key never return it.
    EXPECT_EQ(icons.Assets().size(), 3u);
    // The two absent entries share one error instead of giving one each.
    EXPECT_EQ(Errors(harness.Log()), 2u);  // one for the absent entries, one for the duplicate
    // The name in both messages is that of the game object the collection was added to.
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error,
                                       "There were missing elements or null elements in AssetCollection 'Icons'"));
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "Duplicate asset 'Gold' in 'Icons'"));
}

}  // namespace
}  // namespace kor
