#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

Text::Text() = default;
Text::~Text() = default;

std::size_t Text::CharacterCount() const {
    std::size_t count = 0;
    // Every byte that does not continue a UTF-8 sequence starts a character (as the decoder reads it).
    for (const char c : _text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool Text::EnsureLayout(TextShaper& shaper, FontLibrary& fonts) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return false;
    // Canvas units to screen pixels: the element's world scale.
    const float scale = std::abs(rect->LossyScale().x) > 0 ? std::abs(rect->LossyScale().x) : 1.0f;
    const Rect r = rect->GetRect();
    const float alignX = static_cast<float>(static_cast<int>(_alignment) % 3) * 0.5f;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale));
    const int wrapWidth = static_cast<int>(std::floor(r.width * scale));
    const int height = static_cast<int>(std::floor(r.height * scale));
    // Only a changed text, size, width, height, fit or alignment is shaped and rasterised again.
    if (_texture && _key.Text == _text && _key.AlignX == alignX && _key.PixelSize == pixelSize &&
        _key.WrapWidth == wrapWidth && _key.Height == height && _key.Fit == _fit)
        return true;
    if (pixelSize <= 0) return false;
    _scale = scale;
    Key key{_text, pixelSize, wrapWidth, height, _fit, alignX};
    _layout = Fitted(shaper, key.Text, pixelSize, wrapWidth, height, scale);
    const AlphaImage coverage = TextRasterizer::Rasterize(_layout, fonts, key.AlignX);
    _texture = std::make_unique<Texture2D>(coverage.Width, coverage.Height, "text");
    _texture->SetFilter(FilterMode::Point);
    std::vector<Color32> pixels(coverage.Pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32{255, 255, 255, coverage.Pixels[i]};
    _texture->SetPixels(pixels);
    _texture->Apply();
    _key = std::move(key);
    return true;
}

namespace {

// The block's height as TextBlockSize counts it, in pixels.
float BlockHeight(const TextLayout& layout) {
    if (layout.Lines.empty()) return 0;
    return static_cast<float>(layout.Lines.size() - 1) * layout.LineHeight + static_cast<float>(layout.PixelSize);
}

}  // namespace

TextLayout Text::Fitted(TextShaper& shaper, const std::string& text, int pixelSize, int wrapWidth, int height,
                        float scale) const {
    const int smallest = static_cast<int>(std::lround(static_cast<float>(_fit.MinFontSize) * scale));
    if (_fit.MinFontSize <= 0 || smallest >= pixelSize || wrapWidth <= 0)
        return shaper.Shape(text, pixelSize, static_cast<float>(wrapWidth));
    // Sizes tried from the largest down, a few percent apart (each try shapes the text once).
    std::vector<int> sizes;
    for (int size = pixelSize; size > smallest; size -= std::max(1, size / 16)) sizes.push_back(size);
    sizes.push_back(smallest);
    const auto fits = [&](const TextLayout& layout, bool oneLine) {
        const std::size_t lines = layout.Lines.size();
        if (oneLine ? lines > 1 : (_fit.MaxLines > 0 && lines > static_cast<std::size_t>(_fit.MaxLines))) return false;
        return layout.Width <= static_cast<float>(wrapWidth) && BlockHeight(layout) <= static_cast<float>(height);
    };
    // One line, shrunk as far as it needs (not for a paragraph)...
    if (!_fit.WrapFirst) {
        for (const int size : sizes) {
            TextLayout layout = shaper.Shape(text, size);
            if (fits(layout, true)) return layout;
        }
    }
    // ...then wrapped, at the largest size whose lines fit.
    for (const int size : sizes) {
        TextLayout layout = shaper.Shape(text, size, static_cast<float>(wrapWidth));
        if (fits(layout, false)) return layout;
    }
    return shaper.Shape(text, smallest, static_cast<float>(wrapWidth));
}

float Text::ShownFontSize() const {
    if (!_texture || _layout.PixelSize <= 0) return static_cast<float>(_fontSize);
    return static_cast<float>(_layout.PixelSize) / _scale;
}

Vector2 Text::TextBlockSize() const {
    if (!_texture) return {};
    return {_layout.Width / _scale, BlockHeight(_layout) / _scale};
}

const TextLayout& Text::ForceLayout() {
    static FontLibrary fonts;
    static TextShaper shaper(fonts);
    if (!EnsureLayout(shaper, fonts)) _layout = TextLayout{};
    return _layout;
}

void Text::Draw(DrawList& list, const GraphicDrawContext& context) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || context.Shaper == nullptr || context.Fonts == nullptr || _text.empty()) return;
    Color color = DrawColor();
    color.a *= context.Alpha;
    if (color.a <= 0) return;
    if (!EnsureLayout(*context.Shaper, *context.Fonts)) return;
    const float scale = std::abs(rect->LossyScale().x) > 0 ? std::abs(rect->LossyScale().x) : 1.0f;
    const Rect r = rect->GetRect();
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    const float alignX = static_cast<float>(column) * 0.5f;
    // The text block inside the rectangle, in local units.
    const float textureWidth = static_cast<float>(_texture->Width());
    const float textureHeight = static_cast<float>(_texture->Height());
    const float w = textureWidth / scale;
    const float h = textureHeight / scale;
    const float x0 = r.XMin() + (r.width - w) * alignX;
    const float yTop = r.YMax() - (r.height - h) * (static_cast<float>(row) * 0.5f);
    const Matrix4x4& m = rect->LocalToWorldMatrix();
    // Whole pixels keep the glyphs sharp (the texture maps one to one onto the screen).
    const Vector2 origin = ToDrawPixels(m.MultiplyPoint({x0, yTop, 0}), context.ScreenHeight);
    const Vector2 snap{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};

    // One piece of the text block (texture pixels px0..px1, py0..py1), moved by `shift` (local units).
    auto piece = [&](float px0, float py0, float px1, float py1, Vector2 shift, Color32 tint) {
        auto corner = [&](float px, float py) {
            const float x = x0 + px / scale + shift.x;
            const float y = yTop - py / scale + shift.y;
            const Vector2 p = ToDrawPixels(m.MultiplyPoint({x, y, 0}), context.ScreenHeight) + snap;
            return DrawVertex{p.x, p.y, tint, px / textureWidth, py / textureHeight};
        };
        const DrawVertex quad[4] = {corner(px0, py0), corner(px1, py0), corner(px1, py1), corner(px0, py1)};
        list.AddQuad(_texture.get(), quad);
    };
    // The whole text moved by `shift`: one quad, or one per character when characters are offset.
    auto drawText = [&](Vector2 shift, Color32 tint) {
        if (_characterOffsets.empty()) {
            piece(0, 0, textureWidth, textureHeight, shift, tint);
            return;
        }
        for (std::size_t lineIndex = 0; lineIndex < _layout.Lines.size(); ++lineIndex) {
            const ShapedLine& line = _layout.Lines[lineIndex];
            // Each line sits in the block as the rasteriser placed it.
            const float left = std::round((_layout.Width - line.Width) * alignX);
            const float top = std::clamp(static_cast<float>(lineIndex) * _layout.LineHeight, 0.0f, textureHeight);
            const float bottom = std::clamp(top + _layout.LineHeight, 0.0f, textureHeight);
            for (std::size_t g = 0; g < line.Glyphs.size();) {
                // Glyphs of one cluster (a letter and its marks) move together.
                const ShapedGlyph& first = line.Glyphs[g];
                float end = first.X + first.Advance;
                std::size_t next = g + 1;
                while (next < line.Glyphs.size() && line.Glyphs[next].Cluster == first.Cluster) {
                    end = std::max(end, line.Glyphs[next].X + line.Glyphs[next].Advance);
                    ++next;
                }
                // The line's outer pieces reach the block's edges, so ink past the first or last
                // advance is never cut off.
                const float px0 = g == 0 ? 0.0f : std::clamp(left + first.X, 0.0f, textureWidth);
                const float px1 = next == line.Glyphs.size() ? textureWidth : std::clamp(left + end, 0.0f, textureWidth);
                if (px1 > px0) {
                    const Vector2 offset =
                        first.Cluster < _characterOffsets.size() ? _characterOffsets[first.Cluster] : Vector2{};
                    piece(px0, top, px1, bottom, {shift.x + offset.x, shift.y + offset.y}, tint);
                }
                g = next;
            }
        }
    };

    // Effects first, so the label lies on top of its shadow and outline.
    for (const Shadow* effect : GetGameObject().GetComponents<Shadow>()) {
        if (!effect->IsActiveAndEnabled()) continue;
        Color effectColor = effect->EffectColor();
        if (effect->UseGraphicAlpha()) effectColor.a *= color.a;
        if (effectColor.a <= 0) continue;
        const Color32 tint = effectColor.ToColor32();
        for (int i = 0; i < effect->CopyCount(); ++i) drawText(effect->CopyOffset(i), tint);
    }
    drawText({0, 0}, color.ToColor32());
}

}  // namespace engine
