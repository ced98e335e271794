#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() = default;
Text::~Text() = default;

void Text::Draw(DrawList& list, const GraphicDrawContext& context) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || context.Shaper == nullptr || context.Fonts == nullptr || _text.empty()) return;
    Color color = GetColor();
    color.a *= context.Alpha;
    if (color.a <= 0) return;
    // Canvas units to screen pixels: the element's world scale.
    const float scale = std::abs(rect->LossyScale().x) > 0 ? std::abs(rect->LossyScale().x) : 1.0f;
    const Rect r = rect->GetRect();
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    Key key{_text, static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale)),
            static_cast<int>(std::floor(r.width * scale)), column * 0.5f};
    if (key.PixelSize <= 0) return;
    if (!_texture || !(key == _key)) {
        _layout = context.Shaper->Shape(key.Text, key.PixelSize, static_cast<float>(key.WrapWidth));
        const AlphaImage coverage = TextRasterizer::Rasterize(_layout, *context.Fonts, key.AlignX);
        _texture = std::make_unique<Texture2D>(coverage.Width, coverage.Height, "text");
        _texture->SetFilter(FilterMode::Point);
        std::vector<Color32> pixels(coverage.Pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32{255, 255, 255, coverage.Pixels[i]};
        _texture->SetPixels(pixels);
        _texture->Apply();
        _key = std::move(key);
    }
    // The text block inside the rectangle, in local units.
    const float w = static_cast<float>(_texture->Width()) / scale;
    const float h = static_cast<float>(_texture->Height()) / scale;
    const float x0 = r.XMin() + (r.width - w) * (static_cast<float>(column) * 0.5f);
    const float yTop = r.YMax() - (r.height - h) * (static_cast<float>(row) * 0.5f);
    const Matrix4x4& m = rect->LocalToWorldMatrix();
    // Whole pixels keep the glyphs sharp (the texture maps one to one onto the screen).
    const Vector2 origin = ToDrawPixels(m.MultiplyPoint({x0, yTop, 0}), context.ScreenHeight);
    const Vector2 offset{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
    const Color32 tint = color.ToColor32();
    auto corner = [&](float x, float y, float u, float v) {
        const Vector2 p = ToDrawPixels(m.MultiplyPoint({x, y, 0}), context.ScreenHeight) + offset;
        return DrawVertex{p.x, p.y, tint, u, v};
    };
    const DrawVertex quad[4] = {corner(x0, yTop, 0, 0), corner(x0 + w, yTop, 1, 0), corner(x0 + w, yTop - h, 1, 1),
                                corner(x0, yTop - h, 0, 1)};
    list.AddQuad(_texture.get(), quad);
}

}  // namespace engine
