/*
 * Turns font patterns and file paths into an ordered chain of open fonts, then serves sized faces
 * and glyph bitmaps from it. The constructor resolves each pattern through fontconfig and appends
 * the file found; FontFor picks a chain index for a character, At opens that index at a pixel
 * size, and Rendered draws a glyph with the face At returns. The chain index ties the caches
 * together, so fonts are appended and not moved or removed while the library lives. Faces read
 * straight from mapped file memory, which therefore has to outlive them.
 */
#include "engine/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The language named by a fontconfig pattern text (":lang=xx"), empty when it names none.
std::string PatternLanguage(const std::string& pattern) {
    // The text ":lang=" is six characters long. In "sans-serif:lang=zh-cn" it is found at 10, so
    // the value starts at 16 and, with no later colon, runs to the end: "zh-cn".
    const auto at = pattern.find(":lang=");
    if (at == std::string::npos) return {};
    const auto start = at + 6;
    const auto end = pattern.find(':', start);
    return pattern.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// fontconfig keeps one process-wide configuration. It is loaded while any font library exists and
// released (FcFini) with the last one; kept to the end of the process it would stay allocated.
int& FontconfigUsers() {
    static int users = 0;
    return users;
}

// Borrowed from fontconfig: no reference is taken, so callers must not destroy it.
FcConfig* Fontconfig() { return FcConfigGetCurrent(); }

// An empty Path means that nothing suitable was found.
struct Match {
    std::string Path;
    int Index = 0;
};

// Best match of a pattern; empty when the match does not cover `language` (fontconfig always returns
// some font, even one without a single glyph of the language).
Match MatchPattern(FcPattern* pattern, const std::string& language, char32_t mustHave) {
    FcConfig* config = Fontconfig();
    // Both substitutions edit the pattern in place and have to come before FcFontMatch, which
    // expects a completed pattern. The pattern still belongs to the caller, who destroys it.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    Match found;
    if (match == nullptr) return found;
    bool accepted = true;
    // The language set belongs to the match and is not freed here. Only FcLangDifferentLang
    // rejects, so a font that has the language for another territory is accepted.
    if (!language.empty()) {
        FcLangSet* languages = nullptr;
        accepted =
            FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
            FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language.c_str())) != FcLangDifferentLang;
    }
    // Zero asks for no particular character, as the constructor does; FindWithFontconfig passes
    // the character it needs.
    if (accepted && mustHave != 0) {
        FcCharSet* chars = nullptr;
        accepted =
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, mustHave);
    }
    // The file name also points into the match, so it is copied into Path before FcPatternDestroy.
    // A match without an index keeps face 0.
    FcChar8* file = nullptr;
    int index = 0;
    if (accepted && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found.Path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.Index = index;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

// Order decides which font wins a character that several cover. If both Persian patterns resolve
// to the same face, AddFile drops the second.
std::vector<std::string> FontLibrary::DefaultPatterns() {
    return {"sans-serif:lang=en", "Noto Sans Arabic:lang=fa", "sans-serif:lang=fa", "sans-serif:lang=zh-cn"};
}

FontLibrary::FontLibrary(std::vector<std::string> patterns) {
    // Counted before FreeType starts: the early return below still leaves a constructed object,
    // whose destructor lowers the count again.
    if (FontconfigUsers()++ == 0) FcInit();
    if (FT_Init_FreeType(&_freetype) != 0) {
        // AddFile tests for this null, so the chain stays empty after a failed start.
        _freetype = nullptr;
        Log::Error("FontLibrary: FreeType could not start; no text will be drawn");
        return;
    }
    for (const auto& text : patterns) {
        // A leading slash marks a file path, opened at face 0; anything else is parsed as a
        // pattern.
        if (!text.empty() && text.front() == '/') {
            AddFile(text, 0);
            continue;
        }
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
        if (pattern == nullptr) {
            Log::Warning("FontLibrary: unreadable font pattern " + text);
            continue;
        }
        const Match match = MatchPattern(pattern, PatternLanguage(text), 0);
        FcPatternDestroy(pattern);
        if (match.Path.empty()) continue;  // no font of that language here: fallback search covers it
        AddFile(match.Path, match.Index);
    }
    if (_fonts.empty()) Log::Error("FontLibrary: no font found; texts will not be drawn");
}

// The order matters: sized fonts and probes go first, then the FreeType library, and the mappings
// last, because a face may read its bytes until it is done.
FontLibrary::~FontLibrary() {
    for (auto& [key, sized] : _sized) {
        hb_font_destroy(sized->Shaper);
        FT_Done_Face(sized->Face);
    }
    _sized.clear();
    for (auto& file : _fonts) FT_Done_Face(file.Probe);
    if (_freetype != nullptr) FT_Done_FreeType(_freetype);
    for (auto& [path, mapped] : _mapped) munmap(const_cast<unsigned char*>(mapped.Bytes), mapped.Size);
    _mapped.clear();
    if (--FontconfigUsers() == 0) FcFini();
}

std::vector<std::string> FontLibrary::Files() const {
    std::vector<std::string> files;
    for (const auto& f : _fonts) files.push_back(f.Path);
    return files;
}

const FontLibrary::MappedFile* FontLibrary::Map(const std::string& path) {
    // Map entries stay in place when others are added, so the returned pointer remains valid until
    // the destructor clears the map.
    if (auto it = _mapped.find(path); it != _mapped.end()) return &it->second;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* bytes = MAP_FAILED;
    // An empty file is not mapped, since mmap refuses length zero; it ends as a failure like an
    // unreadable one. Failures are not stored, so the next call tries again.
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        bytes = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    if (bytes == MAP_FAILED) return nullptr;
    return &_mapped.emplace(path, MappedFile{static_cast<const unsigned char*>(bytes), static_cast<std::size_t>(info.st_size)})
                .first->second;
}

// Each call makes a new face over the shared bytes, which FreeType does not copy. The caller owns
// the face and must finish it with FT_Done_Face.
FT_FaceRec_* FontLibrary::OpenFace(const std::string& path, int index) {
    const MappedFile* file = Map(path);
    if (file == nullptr) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(_freetype, file->Bytes, static_cast<FT_Long>(file->Size), index, &face) != 0) return nullptr;
    return face;
}

// False means that nothing was added: FreeType is missing, the same path and index are already in
// the chain, or the file cannot be opened. Two faces of one collection count as different fonts.
bool FontLibrary::AddFile(const std::string& path, int index) {
    if (_freetype == nullptr) return false;
    for (const auto& f : _fonts) {
        if (f.Path == path && f.Index == index) return false;
    }
    FT_Face face = OpenFace(path, index);
    if (face == nullptr) {
        Log::Warning("FontLibrary: cannot open font " + path);
        return false;
    }
    _fonts.push_back(FontFile{path, index, face});
    _coverage.clear();  // a new font may cover characters that fell back to font 0 before
    return true;
}

// Glyph index 0 is FreeType's answer for a character the font lacks. The range check also lets
// FontFor pass its default of -1.
bool FontLibrary::HasGlyph(int font, char32_t c) const {
    if (font < 0 || font >= FontCount()) return false;
    return FT_Get_Char_Index(_fonts[font].Probe, c) != 0;
}

int FontLibrary::FindWithFontconfig(char32_t c) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    // The character is required as well as requested, because fontconfig returns its nearest font
    // even when that font lacks it.
    const Match match = MatchPattern(pattern, {}, c);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    if (match.Path.empty()) return -1;
    AddFile(match.Path, match.Index);
    // The chain is searched instead of trusting AddFile's result, since the match may have been
    // there already. HasGlyph then confirms that the opened face really maps the character.
    for (int i = 0; i < FontCount(); ++i) {
        if (_fonts[i].Path == match.Path && _fonts[i].Index == match.Index) return HasGlyph(i, c) ? i : -1;
    }
    return -1;
}

int FontLibrary::FontFor(char32_t c, int preferred) {
    // Tested before the cache and not stored, so that the cached answer does not depend on the
    // surrounding text. A space with preferred font 2 stays in 2, while another caller may get 0.
    if (HasGlyph(preferred, c)) return preferred;
    if (auto it = _coverage.find(c); it != _coverage.end()) return it->second;
    int found = -1;
    for (int i = 0; i < FontCount() && found < 0; ++i) {
        if (HasGlyph(i, c)) found = i;
    }
    // Controls and line breaks have no glyph in any font; asking fontconfig for them is useless.
    if (found < 0 && c >= 0x20) found = FindWithFontconfig(c);
    if (found < 0) found = 0;
    // Written after the search because AddFile empties this map. The fallback 0 is stored too,
    // which spares an uncovered character another fontconfig search until a font is added.
    _coverage[c] = found;
    return found;
}

FontLibrary::SizedFont* FontLibrary::At(int font, int pixelSize) {
    if (font < 0 || font >= FontCount() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(font, pixelSize);
    if (auto it = _sized.find(key); it != _sized.end()) return it->second.get();
    // The size is a property of the face, so each pixel size needs a face of its own and the probe
    // is left alone.
    FT_Face face = OpenFace(_fonts[font].Path, _fonts[font].Index);
    if (face == nullptr) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto sized = std::make_unique<SizedFont>();
    sized->Face = face;
    // The HarfBuzz font takes a reference of its own on the face; the destructor drops both.
    sized->Shaper = hb_ft_font_create_referenced(face);
    sized->PixelSize = pixelSize;
    // FreeType gives these metrics in 1/64 pixel, with the descender negative below the baseline.
    // Ascender 1216, descender -320 and height 1472 become 19, 5 and 23; the line height is then
    // raised to 24 so that lines do not overlap.
    sized->Ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    sized->Descent = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    sized->LineHeight =
        std::max(static_cast<float>(face->size->metrics.height) / 64.0f, sized->Ascent + sized->Descent);
    SizedFont* result = sized.get();
    _sized.emplace(key, std::move(sized));
    return result;
}

const FontLibrary::GlyphBitmap* FontLibrary::Rendered(int font, int pixelSize, std::uint32_t glyph) {
    // Font in the top 16 bits, size in the next 16, glyph in the low 32: font 1 at size 20 with
    // glyph 5 is (1 << 48) | (20 << 32) | 5.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(font)) << 48) |
                              (static_cast<std::uint64_t>(static_cast<std::uint16_t>(pixelSize)) << 32) | glyph;
    if (auto it = _rendered.find(key); it != _rendered.end()) return it->second.get();
    SizedFont* sized = At(font, pixelSize);
    if (sized == nullptr) return nullptr;
    FT_Face face = sized->Face;
    std::unique_ptr<GlyphBitmap> bitmap;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // The face has a single glyph slot that the next load overwrites, hence the copy. Bitmaps
        // that are not 8-bit grey do not get here and count as not renderable.
        const FT_Bitmap& source = face->glyph->bitmap;
        bitmap = std::make_unique<GlyphBitmap>();
        bitmap->Left = face->glyph->bitmap_left;
        bitmap->Top = face->glyph->bitmap_top;
        bitmap->Width = static_cast<int>(source.width);
        bitmap->Height = static_cast<int>(source.rows);
        bitmap->Pixels.resize(static_cast<std::size_t>(bitmap->Width) * static_cast<std::size_t>(bitmap->Height));
        for (unsigned int row = 0; row < source.rows; ++row) {
            // Source rows lie pitch bytes apart, which may exceed the width, while Pixels is
            // packed. With width 5 and pitch 8, row 2 is read from byte 16 and written at 10.
            const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
            std::copy(line, line + source.width, bitmap->Pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap->Width);
        }
    }
    // A glyph that cannot be rendered is remembered too (as none), so it is not tried every time.
    const GlyphBitmap* result = bitmap.get();
    _rendered.emplace(key, std::move(bitmap));
    return result;
}

}  // namespace engine
