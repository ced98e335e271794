/*
 * Lays out text in stages: decode, choose a script and font for each character, then handle one
 * paragraph at a time. Within a paragraph it finds embedding levels, picks line breaks from a
 * first shaping pass, and shapes each line again for its final glyphs. Characters are addressed
 * throughout by their index in the whole decoded text, and glyph clusters use the same index,
 * which is how advances and trailing spaces are traced back to characters. Only the levels and
 * advances arrays count from the paragraph's start.
 */
#include "engine/render/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "engine/render/FontLibrary.h"

namespace engine {

namespace {

// One run of characters that shapes together: same embedding level, font and script.
struct Item {
    // Half-open range [Begin, End) in the whole text, not in the paragraph.
    std::uint32_t Begin = 0;
    std::uint32_t End = 0;
    int Level = 0;
    int Font = 0;
    hb_script_t Script = HB_SCRIPT_COMMON;
};

// These characters have no script of their own; Shape gives them one from their neighbours so that
// a space or comma doesn't split a run.
bool IsNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Includes the ideographic space U+3000. The no-break space is absent, so no line breaks at it.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese text has no spaces: a line may break between any two of its characters.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// The language can select different glyph forms in a font. Everything in Arabic script is shaped
// as Persian, and scripts not listed here as English.
hb_language_t LanguageOf(hb_script_t script) {
    switch (script) {
        case HB_SCRIPT_ARABIC:
            return hb_language_from_string("fa", -1);
        case HB_SCRIPT_HAN:
            return hb_language_from_string("zh-cn", -1);
        default:
            return hb_language_from_string("en", -1);
    }
}

// Keeps the item beside its glyphs because ReorderVisually needs the level after shaping.
struct ShapedItem {
    Item Run;
    std::vector<ShapedGlyph> Glyphs;  // visual order, X relative to the item's start
    float Width = 0;
};

// Shapes one item alone, with X starting at 0; the caller moves the glyphs to their place in the
// line. A font that isn't available at this size gives no glyphs and zero width.
ShapedItem ShapeItem(FontLibrary& fonts, const std::u32string& text, const Item& item, int pixelSize) {
    ShapedItem shaped;
    shaped.Run = item;
    FontLibrary::SizedFont* font = fonts.At(item.Font, pixelSize);
    if (font == nullptr || item.End <= item.Begin) return shaped;
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text goes in as context so that joining looks across the item's edges.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        item.Begin, static_cast<int>(item.End - item.Begin));
    // Odd levels are right-to-left. HarfBuzz returns such glyphs already in left-to-right visual
    // order, so the pen below advances the same way for both directions.
    hb_buffer_set_direction(buffer, (item.Level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, item.Script);
    hb_buffer_set_language(buffer, LanguageOf(item.Script));
    hb_shape(font->Shaper, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    float pen = 0;
    shaped.Glyphs.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        glyph.Font = item.Font;
        glyph.Glyph = infos[i].codepoint;
        glyph.Cluster = infos[i].cluster;
        // Positions arrive in 64ths of a pixel: an advance of 640 is 10 pixels. The offset shifts
        // only the drawn glyph and never the pen. Y is negated because HarfBuzz counts upwards and
        // the layout downwards.
        glyph.X = pen + static_cast<float>(positions[i].x_offset) / 64.0f;
        glyph.Y = -static_cast<float>(positions[i].y_offset) / 64.0f;
        glyph.Advance = static_cast<float>(positions[i].x_advance) / 64.0f;
        pen += glyph.Advance;
        shaped.Glyphs.push_back(glyph);
    }
    shaped.Width = pen;
    hb_buffer_destroy(buffer);
    return shaped;
}

// Reverses, from the highest level down to the lowest odd one, every maximal sequence of items at
// that level or above (rule L2 of the bidirectional algorithm, applied to whole runs).
void ReorderVisually(std::vector<ShapedItem>& items) {
    if (items.empty()) return;
    int highest = 0;
    int lowestOdd = 255;
    for (const auto& item : items) {
        highest = std::max(highest, item.Run.Level);
        if (item.Run.Level & 1) lowestOdd = std::min(lowestOdd, item.Run.Level);
    }
    // With levels A1 B2 C2 D1, level 2 turns B C into C B, then level 1 reverses everything into D
    // B C A. Without an odd level lowestOdd stays 255 and nothing moves.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        std::size_t i = 0;
        while (i < items.size()) {
            if (items[i].Run.Level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < items.size() && items[j].Run.Level >= level) ++j;
            std::reverse(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace

// Bytes C3 A9 give 3 << 6 | 0x29 = U+00E9. The top bits of the first byte set the length; a stray
// continuation byte matches no case and keeps length 0, which makes it invalid.
std::u32string TextShaper::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
            length = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            length = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            length = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            length = 4;
        }
        // The length is checked against the end first, so a sequence cut off by the end of the
        // text is never read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < Minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the next possible start. The
            // overlong pair C0 80 therefore gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Characters is filled even when nothing can be laid out. Without fonts or with a size of 0 or
// less, the result has no lines and zero width and height, whereas an empty text with a usable
// font gets one empty line.
TextLayout TextShaper::Shape(std::string_view utf8, int pixelSize, float wrapWidth) {
    ++_shapeCount;
    TextLayout layout;
    layout.PixelSize = pixelSize;
    layout.Characters = DecodeUtf8(utf8);
    const std::u32string& text = layout.Characters;
    if (_fonts.Empty() || pixelSize <= 0) return layout;

    // Fonts and scripts of every character: neutral characters (spaces, digits, punctuation) go with
    // the script and font of the text before them, or after them at the start.
    const auto n = static_cast<std::uint32_t>(text.size());
    std::vector<hb_script_t> scripts(n, HB_SCRIPT_COMMON);
    std::vector<int> fontOf(n, 0);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_script_t last = HB_SCRIPT_COMMON;
    for (std::uint32_t i = 0; i < n; ++i) {
        const hb_script_t s = hb_unicode_script(unicode, text[i]);
        scripts[i] = IsNeutralScript(s) ? last : s;
        if (!IsNeutralScript(s)) last = s;
    }
    // After the forward pass only characters before the first real script are still neutral. Going
    // backwards lets each take its right neighbour's script, already settled; a text with no real
    // script at all becomes Latin.
    for (std::uint32_t i = n; i-- > 0;) {
        if (IsNeutralScript(scripts[i])) scripts[i] = (i + 1 < n) ? scripts[i + 1] : HB_SCRIPT_LATIN;
    }
    int previousFont = -1;
    for (std::uint32_t i = 0; i < n; ++i) {
        const bool neutral = IsNeutralScript(hb_unicode_script(unicode, text[i]));
        // Only neutral characters pass on the previous font as a preference, so a space or digit
        // can stay in its neighbour's item.
        fontOf[i] = _fonts.FontFor(text[i], neutral ? previousFont : -1);
        previousFont = fontOf[i];
    }

    // Common line metrics over every font the text uses.
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
    {
        std::vector<int> used(fontOf.begin(), fontOf.end());
        // Font 0 always takes part, so an empty text still gets a line height.
        used.push_back(0);
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        for (int f : used) {
            if (auto* sized = _fonts.At(f, pixelSize)) {
                ascent = std::max(ascent, sized->Ascent);
                descent = std::max(descent, sized->Descent);
                if (f == 0) lineHeight = sized->LineHeight;
            }
        }
        // Fallback fonts may be taller than the first one: a line height of 20 with ascent 18 and
        // descent 6 grows to 24. All lines share the result.
        lineHeight = std::max(lineHeight, ascent + descent);
    }
    layout.LineHeight = lineHeight;

    std::uint32_t paragraphStart = 0;
    // The comparison is <= so that a final newline yields an empty last line: "a\n" has length 2
    // and gives paragraphs starting at 0 and 2. An empty text runs once.
    while (paragraphStart <= n) {
        std::uint32_t paragraphEnd = paragraphStart;
        while (paragraphEnd < n && text[paragraphEnd] != U'\n') ++paragraphEnd;
        std::uint32_t contentEnd = paragraphEnd;
        // A carriage return before the newline belongs to no line and is never shaped.
        if (contentEnd > paragraphStart && text[contentEnd - 1] == U'\r') --contentEnd;
        const auto length = static_cast<FriBidiStrIndex>(contentEnd - paragraphStart);

        // Embedding levels of the paragraph; its base direction comes from its first strong character.
        std::vector<FriBidiLevel> levels(static_cast<std::size_t>(length), 0);
        // Neutral on input, which asks FriBidi to detect the direction and write it back here. An
        // empty paragraph skips the call and counts as left-to-right.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (length > 0) {
            std::vector<FriBidiCharType> types(static_cast<std::size_t>(length));
            std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(length));
            const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data() + paragraphStart);
            fribidi_get_bidi_types(chars, length, types.data());
            fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
            // Zero means failure; the paragraph is then laid out plainly from left to right
            // instead of being lost.
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) ==
                0) {
                std::fill(levels.begin(), levels.end(), 0);
                direction = FRIBIDI_PAR_LTR;
            }
        }
        const bool rtl = FRIBIDI_IS_RTL(direction);
        const int baseLevel = rtl ? 1 : 0;
        auto levelAt = [&](std::uint32_t i) { return static_cast<int>(levels[i - paragraphStart]); };

        // Items of a range [begin, end) of the paragraph; trailing spaces take the base level (rule L1).
        auto itemsOf = [&](std::uint32_t begin, std::uint32_t end) {
            // Where a line wraps, its last space may carry the level of a run going against the
            // paragraph. The base level moves it to the line's outer end, where the width
            // correction below expects it.
            std::uint32_t trimmed = end;
            while (trimmed > begin && IsSpace(text[trimmed - 1])) --trimmed;
            std::vector<Item> items;
            for (std::uint32_t i = begin; i < end; ++i) {
                const int level = i >= trimmed ? baseLevel : levelAt(i);
                // A change of level, font or script starts a new item, since HarfBuzz shapes with
                // one of each at a time.
                if (!items.empty() && items.back().Level == level && items.back().Font == fontOf[i] &&
                    items.back().Script == scripts[i]) {
                    items.back().End = i + 1;
                } else {
                    items.push_back(Item{i, i + 1, level, fontOf[i], scripts[i]});
                }
            }
            return items;
        };

        // Line breaks: greedy, using the advances of the paragraph shaped once as a whole.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;
        if (wrapWidth > 0 && length > 0) {
            std::vector<float> advance(static_cast<std::size_t>(length), 0.0f);
            for (const Item& item : itemsOf(paragraphStart, contentEnd)) {
                for (const auto& g : ShapeItem(_fonts, text, item, pixelSize).Glyphs) {
                    // Several glyphs may share a cluster, so they add up. A ligature's advance
                    // lands on its first character and the others keep 0.
                    advance[g.Cluster - paragraphStart] += g.Advance;
                }
            }
            std::uint32_t lineStart = paragraphStart;
            float width = 0;
            std::uint32_t lastBreak = 0;  // a break may come before this character; 0 when none yet
            for (std::uint32_t i = paragraphStart; i < contentEnd; ++i) {
                // A break never comes before a space, so spaces stay at the end of the line they
                // follow.
                const bool canBreakBefore =
                    i > lineStart && (IsSpace(text[i - 1]) || IsIdeographic(text[i]) || IsIdeographic(text[i - 1])) &&
                    !IsSpace(text[i]);
                if (canBreakBefore) lastBreak = i;
                width += advance[i - paragraphStart];
                // Spaces may hang past the limit without forcing a break. At 10 pixels a character
                // and a limit of 50, "abc def" overflows at "e" and breaks before "d". A word
                // without a break point stays whole and sticks out.
                if (width > wrapWidth && !IsSpace(text[i]) && lastBreak > lineStart) {
                    lines.emplace_back(lineStart, lastBreak);
                    lineStart = lastBreak;
                    width = 0;
                    // The characters from the break up to this one move to the new line, so their
                    // advances are counted again: "d" and "e" give 20. No later break was seen
                    // among them, so resetting lastBreak loses nothing.
                    for (std::uint32_t k = lineStart; k <= i; ++k) width += advance[k - paragraphStart];
                    lastBreak = 0;
                }
            }
            lines.emplace_back(lineStart, contentEnd);
        } else {
            lines.emplace_back(paragraphStart, contentEnd);
        }

        for (const auto& [begin, end] : lines) {
            std::vector<ShapedItem> shaped;
            // Items are built anew for each line because a break can cut one in two and changes
            // which spaces are trailing.
            for (const Item& item : itemsOf(begin, end)) shaped.push_back(ShapeItem(_fonts, text, item, pixelSize));
            ReorderVisually(shaped);
            ShapedLine line;
            line.Begin = begin;
            line.End = end;
            line.RightToLeft = rtl;
            float pen = 0;
            // Items are now in visual order, so a running pen turns their own X values into
            // positions on the line.
            for (auto& item : shaped) {
                for (auto g : item.Glyphs) {
                    g.X += pen;
                    line.Glyphs.push_back(g);
                }
                pen += item.Width;
            }
            // Trailing spaces do not count toward the width used for alignment.
            std::uint32_t trimmed = end;
            while (trimmed > begin && IsSpace(text[trimmed - 1])) --trimmed;
            float trailing = 0;
            for (const auto& g : line.Glyphs) {
                if (g.Cluster >= trimmed) trailing += g.Advance;
            }
            line.Width = pen - trailing;
            if (rtl) {
                // The trailing spaces of a right-to-left line sit at its left end: shift them out.
                for (auto& g : line.Glyphs) g.X -= trailing;
            }
            // Uses the number of lines already stored, so it must come before the push. With
            // height 20 and ascent 15 the third baseline is at 55.
            line.Baseline = static_cast<float>(layout.Lines.size()) * lineHeight + ascent;
            layout.Width = std::max(layout.Width, line.Width);
            layout.Lines.push_back(std::move(line));
        }
        paragraphStart = paragraphEnd + 1;
    }
    layout.Height = static_cast<float>(layout.Lines.size()) * lineHeight;
    return layout;
}

}  // namespace engine
