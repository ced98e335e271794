// The fonts text is drawn with: a chain of font files found with fontconfig (Latin, Persian/Arabic and
// Simplified Chinese by default), each opened with FreeType and HarfBuzz at the pixel sizes asked for.
// A character takes the first font of the chain that has a glyph for it; a character that no font of
// the chain covers makes fontconfig look for one more font that does. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

class FontLibrary {
public:
    // One font file opened at one pixel size (FreeType face plus HarfBuzz font). Owned by the library.
    struct SizedFont {
        FT_FaceRec_* Face = nullptr;
        hb_font_t* Shaper = nullptr;
        int PixelSize = 0;
        float Ascent = 0;   // pixels above the baseline
        float Descent = 0;  // pixels below the baseline (positive)
        float LineHeight = 0;
    };

    // One glyph rendered as 8-bit coverage at one pixel size: the bitmap and where it sits from the pen
    // position on the baseline (Left to the right, Top up).
    struct GlyphBitmap {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Pixels;  // Width * Height, rows top to bottom
    };

    // The fontconfig patterns of the default chain, in fallback order.
    static std::vector<std::string> DefaultPatterns();

    // Patterns in fontconfig syntax ("sans-serif:lang=fa"); a match is taken only when it covers the
    // pattern's language. Font files may also be given directly (absolute paths).
    explicit FontLibrary(std::vector<std::string> patterns = DefaultPatterns());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The chain's files, in fallback order (fontconfig additions at the end).
    std::vector<std::string> Files() const;
    int FontCount() const { return static_cast<int>(_fonts.size()); }
    bool Empty() const { return _fonts.empty(); }

    // Index of the font for a character; `preferred` is kept when it has the glyph (keeps neutral
    // characters such as spaces and digits in the font of the text around them). 0 when nothing covers it.
    int FontFor(char32_t c, int preferred = -1);
    bool HasGlyph(int font, char32_t c) const;

    // The font at a pixel size, opened on first use; nullptr when the index is out of range.
    SizedFont* At(int font, int pixelSize);

    // The glyph rendered at the size, kept after the first time (hinting and rendering a glyph costs
    // far more than copying it: every later label with that glyph copies it). nullptr when the font
    // cannot render it.
    const GlyphBitmap* Rendered(int font, int pixelSize, std::uint32_t glyph);

private:
    struct FontFile {
        std::string Path;
        int Index = 0;                 // face index inside a collection file (.ttc)
        FT_FaceRec_* Probe = nullptr;  // unsized face used for coverage queries
    };

    // A font file mapped into memory once, which every face of it (its probe, each pixel size) reads:
    // FreeType opening a face by path maps the whole file again for each, and each mapping it reads
    // counts in the process's resident memory (two fonts at a score of sizes held 7 MB).
    struct MappedFile {
        const unsigned char* Bytes = nullptr;
        std::size_t Size = 0;
    };
    const MappedFile* Map(const std::string& path);
    // A face of the font file (sized later by the caller), or nullptr.
    FT_FaceRec_* OpenFace(const std::string& path, int index);

    bool AddFile(const std::string& path, int index);
    int FindWithFontconfig(char32_t c);

    FT_LibraryRec_* _freetype = nullptr;
    std::vector<FontFile> _fonts;
    std::map<std::string, MappedFile> _mapped;  // unmapped after every face is done
    std::map<std::pair<int, int>, std::unique_ptr<SizedFont>> _sized;
    std::unordered_map<char32_t, int> _coverage;
    // Key: font, pixel size and glyph packed into one number.
    std::unordered_map<std::uint64_t, std::unique_ptr<GlyphBitmap>> _rendered;
};

}  // namespace engine
