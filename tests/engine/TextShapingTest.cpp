// Fonts found with fontconfig, shaping of Latin, Chinese and Persian text (right to left, joined
// letters, mixed directions), wrapping and the coverage image of a shaped text; a font file is
// mapped into memory once whatever the sizes drawn from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextShaper.h"

namespace {

using namespace engine;

class TextShapingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontLibrary(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    // The glyph drawing the character at `cluster` (its first glyph when several).
    static const ShapedGlyph* GlyphOf(const ShapedLine& line, std::uint32_t cluster) {
        for (const auto& g : line.Glyphs) {
            if (g.Cluster == cluster) return &g;
        }
        return nullptr;
    }

    static FontLibrary* fonts;
    TextShaper shaper{*fonts};
};

FontLibrary* TextShapingTest::fonts = nullptr;

TEST_F(TextShapingTest, EveryLanguageOfTheGameHasAFont) {
    ASSERT_FALSE(fonts->Empty());
    struct Case {
        const char* language;
        char32_t sample;
    };
    for (const Case c : {Case{"English", U'A'}, Case{"Simplified Chinese", U'你'}, Case{"Persian", U'گ'},
                         Case{"Persian (peh)", U'پ'}, Case{"Persian digits", U'۴'}}) {
        SCOPED_TRACE(c.language);
        EXPECT_TRUE(fonts->HasGlyph(fonts->FontFor(c.sample), c.sample));
    }
    // Latin and Chinese come from different fonts: the Chinese one is a fallback.
    EXPECT_NE(fonts->FontFor(U'A'), fonts->FontFor(U'你'));
}

// The mappings of a file in the process's address space.
int MappingsOf(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) ++count;
    }
    return count;
}

TEST_F(TextShapingTest, AFontFileIsMappedOnceWhateverTheSizesDrawn) {
    FontLibrary library;
    ASSERT_FALSE(library.Empty());
    const std::string path = library.Files()[0];
    const int before = MappingsOf(path);  // the suite's own library maps it too
    for (int size = 10; size < 40; size += 3) {
        ASSERT_NE(library.At(0, size), nullptr);
        ASSERT_NE(library.Rendered(0, size, 36), nullptr);
    }
    EXPECT_GE(before, 1);
    EXPECT_EQ(MappingsOf(path), before) << "each size reads the mapping made when the font was found";
}

TEST_F(TextShapingTest, LatinRunsLeftToRightInLogicalOrder) {
    const TextLayout layout = shaper.Shape("Hello", 20);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const ShapedLine& line = layout.Lines[0];
    EXPECT_FALSE(line.RightToLeft);
    ASSERT_EQ(line.Glyphs.size(), 5u);
    for (std::size_t i = 1; i < line.Glyphs.size(); ++i) {
        EXPECT_EQ(line.Glyphs[i].Cluster, i);
        EXPECT_GT(line.Glyphs[i].X, line.Glyphs[i - 1].X);
    }
    EXPECT_GT(layout.Width, 20.0f);
    EXPECT_GE(layout.Height, 20.0f);
}

TEST_F(TextShapingTest, PersianRunsRightToLeftWithJoinedLetters) {
    const TextLayout layout = shaper.Shape("سلام دنیا", 24);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const ShapedLine& line = layout.Lines[0];
    EXPECT_TRUE(line.RightToLeft);
    // The first character (seen) is drawn at the right end, the last (alef) at the left end.
    const ShapedGlyph* first = GlyphOf(line, 0);
    const ShapedGlyph* last = GlyphOf(line, 8);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    for (const auto& g : line.Glyphs) {
        EXPECT_LE(g.X, first->X);
        EXPECT_GE(g.X, last->X);
    }
    // Joined: the seen at the start of a word takes its initial form, not the form it has alone,
    // and lam followed by alef becomes one ligature (one glyph for two characters).
    const TextLayout alone = shaper.Shape("س", 24);
    ASSERT_EQ(alone.Lines[0].Glyphs.size(), 1u);
    EXPECT_NE(first->Glyph, alone.Lines[0].Glyphs[0].Glyph);
    const auto clusterOfAlef =
        std::count_if(line.Glyphs.begin(), line.Glyphs.end(), [](const ShapedGlyph& g) { return g.Cluster == 2; });
    EXPECT_EQ(clusterOfAlef, 0);
    EXPECT_EQ(line.Glyphs.size(), 8u);  // nine characters, lam-alef drawn as one
}

TEST_F(TextShapingTest, MixedDirectionsKeepEachRunInItsOwnOrder) {
    // A Latin word and digits inside a Persian sentence: the sentence runs right to left, the word
    // and the number read left to right within it.
    const std::string text = "قیمت 250 gold است";
    const TextLayout layout = shaper.Shape(text, 20);
    const ShapedLine& line = layout.Lines[0];
    EXPECT_TRUE(line.RightToLeft);
    const std::u32string chars = layout.Characters;
    const auto at = [&](char32_t c) { return static_cast<std::uint32_t>(chars.find(c)); };
    const ShapedGlyph* qaf = GlyphOf(line, 0);
    const ShapedGlyph* two = GlyphOf(line, at(U'2'));
    const ShapedGlyph* zero = GlyphOf(line, at(U'0'));
    const ShapedGlyph* g = GlyphOf(line, at(U'g'));
    const ShapedGlyph* d = GlyphOf(line, at(U'd'));
    const ShapedGlyph* alef = GlyphOf(line, at(U'ا'));
    ASSERT_TRUE(qaf && two && zero && g && d && alef);
    EXPECT_LT(two->X, zero->X);  // 2 before 0 left to right
    EXPECT_LT(g->X, d->X);
    EXPECT_GT(qaf->X, two->X);  // the first Persian word right of the number
    EXPECT_GT(two->X, d->X);    // the number (earlier) right of the later Latin word
    EXPECT_GT(d->X, alef->X);   // the last Persian word at the left end
}

TEST_F(TextShapingTest, LatinSentenceWithAPersianWordStaysLeftToRight) {
    const TextLayout layout = shaper.Shape("Say سلام now", 20);
    const ShapedLine& line = layout.Lines[0];
    EXPECT_FALSE(line.RightToLeft);
    const ShapedGlyph* s = GlyphOf(line, 0);
    const ShapedGlyph* seen = GlyphOf(line, 4);
    const ShapedGlyph* meem = GlyphOf(line, 7);
    const ShapedGlyph* n = GlyphOf(line, 9);
    ASSERT_TRUE(s && seen && meem && n);
    EXPECT_LT(s->X, meem->X);
    EXPECT_LT(meem->X, seen->X);  // the Persian word itself right to left
    EXPECT_LT(seen->X, n->X);
}

TEST_F(TextShapingTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    const TextLayout latin = shaper.Shape("one two three four five six", 20, 90);
    ASSERT_GT(latin.Lines.size(), 2u);
    for (const auto& line : latin.Lines) {
        EXPECT_LE(line.Width, 90.0f);
        // Lines begin at a word, never inside one.
        EXPECT_TRUE(line.Begin == 0 || latin.Characters[line.Begin - 1] == U' ');
    }
    const TextLayout chinese = shaper.Shape("你好世界你好世界", 20, 70);
    EXPECT_GE(chinese.Lines.size(), 2u);
    for (const auto& line : chinese.Lines) EXPECT_LE(line.Width, 70.0f);
    // A single word wider than the width stays whole on its own line.
    const TextLayout longWord = shaper.Shape("extraordinarily", 20, 30);
    EXPECT_EQ(longWord.Lines.size(), 1u);
}

TEST_F(TextShapingTest, LineBreaksStartNewLinesAndEmptyTextHasNone) {
    const TextLayout layout = shaper.Shape("first\nsecond\r\nthird", 18);
    ASSERT_EQ(layout.Lines.size(), 3u);
    EXPECT_GT(layout.Lines[1].Baseline, layout.Lines[0].Baseline);
    EXPECT_FLOAT_EQ(layout.Height, 3 * layout.LineHeight);
    const TextLayout empty = shaper.Shape("", 18);
    ASSERT_EQ(empty.Lines.size(), 1u);
    EXPECT_TRUE(empty.Lines[0].Glyphs.empty());
    EXPECT_FLOAT_EQ(empty.Width, 0.0f);
}

TEST_F(TextShapingTest, InvalidUtf8BecomesReplacementCharacters) {
    const std::u32string decoded = TextShaper::DecodeUtf8("a\xC3(b\xE2\x82\xAC\xF0\x9F\x98\x80\xED\xA0\x80");
    const std::u32string expected = {U'a', 0xFFFD, U'(', U'b', 0x20AC, 0x1F600, 0xFFFD, 0xFFFD, 0xFFFD};
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(TextShaper::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
}

TEST_F(TextShapingTest, RasterisedPersianInkSitsWhereItsGlyphsAre) {
    const TextLayout layout = shaper.Shape("سلام دنیا", 24);
    const AlphaImage image = TextRasterizer::Rasterize(layout, *fonts, 0);
    ASSERT_EQ(image.Width, static_cast<int>(std::ceil(layout.Width)));
    auto inkInColumns = [&](int from, int to) {
        int ink = 0;
        for (int y = 0; y < image.Height; ++y) {
            for (int x = std::max(0, from); x < std::min(image.Width, to); ++x) ink += image.At(x, y) > 128 ? 1 : 0;
        }
        return ink;
    };
    // Ink across the whole width, and none to the right of the first letter's glyph box.
    EXPECT_GT(inkInColumns(0, image.Width / 3), 10);
    EXPECT_GT(inkInColumns(image.Width * 2 / 3, image.Width), 10);
    const ShapedGlyph* first = GlyphOf(layout.Lines[0], 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(inkInColumns(static_cast<int>(first->X + first->Advance) + 2, image.Width), 0);
}

}  // namespace
