/*
 * Turns an image's settings into textured quads or fans in a draw list. Draw picks one of three
 * paths: nine parts for a bordered sliced sprite, wrapped quads for a simple image with a texture
 * offset, and otherwise the outline from VisibleOutline. Shapes are worked out in the rectangle's
 * local space with y up, then taken through the world matrix and ToDrawPixels, while texture
 * coordinates run downwards. Draw checks for a missing rect transform before it calls DrawOffset
 * or DrawSliced, which use it unchecked.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Where a ray from `from` (inside or on the rectangle) at `degrees` leaves the rectangle.
Vector2 ExitPoint(const Rect& r, Vector2 from, float degrees) {
    const Vector2 d{std::cos(degrees * DegreesToRadians), std::sin(degrees * DegreesToRadians)};
    // Directions such as cos(90 degrees) come out as tiny values rather than 0. Without this
    // margin, one on the wrong side of zero could give a distance of 0 and stop the ray where it
    // starts.
    constexpr float Epsilon = 1e-6f;
    float t = std::numeric_limits<float>::max();
    if (d.x > Epsilon) t = std::min(t, (r.XMax() - from.x) / d.x);
    if (d.x < -Epsilon) t = std::min(t, (r.XMin() - from.x) / d.x);
    if (d.y > Epsilon) t = std::min(t, (r.YMax() - from.y) / d.y);
    if (d.y < -Epsilon) t = std::min(t, (r.YMin() - from.y) / d.y);
    return from + d * t;
}

// The part of the rectangle swept from `start` by `sweep` degrees (negative: clockwise) around
// `centre`, as a fan: the centre, then points along the rectangle's edge in sweep order.
std::vector<Vector2> RadialFan(const Rect& r, Vector2 centre, float start, float sweep) {
    std::vector<Vector2> fan{centre, ExitPoint(r, centre, start)};
    const float direction = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::abs(sweep);
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 c : {Vector2{r.XMin(), r.YMin()}, Vector2{r.XMax(), r.YMin()}, Vector2{r.XMax(), r.YMax()},
                      Vector2{r.XMin(), r.YMax()}}) {
        const Vector2 offset = c - centre;
        // A radial 90 fill is centred on a corner, and that corner has no direction from itself.
        if (std::abs(offset.x) < 1e-6f && std::abs(offset.y) < 1e-6f) continue;
        const float angle = std::atan2(offset.y, offset.x) / DegreesToRadians;
        // Progress is the angle travelled from the start in the sweep's direction, brought into 0
        // to 360. Counter-clockwise from 90, a corner at -135 gives -225 and so 135.
        float progress = std::fmod((angle - start) * direction, 360.0f);
        if (progress < 0) progress += 360.0f;
        // Corners at the very start or end are left out, because the exit points already stand
        // there.
        if (progress > 1e-4f && progress < span - 1e-4f) corners.emplace_back(progress, c);
    }
    // The corners were tested in a fixed order; the fan needs them in the order the sweep passes
    // them.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& corner : corners) fan.push_back(corner.second);
    fan.push_back(ExitPoint(r, centre, start + sweep));
    return fan;
}

}  // namespace

// Keeps the amount within 0 to 1, so a sweep can't exceed its full angle.
void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

std::vector<Vector2> Image::VisibleOutline() const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return {};
    const Rect r = rect->GetRect();
    // An empty rectangle has no outline, which also keeps Draw from dividing by a zero width or
    // height.
    if (r.width == 0 || r.height == 0) return {};
    // The corners go top left, top right, bottom right, bottom left, with y up.
    auto quad = [](float x0, float y0, float x1, float y1) {
        return std::vector<Vector2>{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    };
    if (_type != ImageType::Filled) return quad(r.XMin(), r.YMin(), r.XMax(), r.YMax());
    if (_fillAmount <= 0) return {};
    const float a = _fillAmount;
    // Keeps the table index within 0 to 3 whatever was set: an origin of 5 acts as 1. The straight
    // fills use the lowest bit alone, as they have two origins.
    const int origin = _fillOrigin & 3;
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.width * a;
            return (_fillOrigin & 1) ? quad(r.XMax() - w, r.YMin(), r.XMax(), r.YMax())
                                     : quad(r.XMin(), r.YMin(), r.XMin() + w, r.YMax());
        }
        case FillMethod::Vertical: {
            const float h = r.height * a;
            return (_fillOrigin & 1) ? quad(r.XMin(), r.YMax() - h, r.XMax(), r.YMax())
                                     : quad(r.XMin(), r.YMin(), r.XMax(), r.YMin() + h);
        }
        case FillMethod::Radial90: {
            // A full fill is the plain rectangle, so the radial methods return four corners
            // instead of a fan.
            if (a >= 1) return quad(r.XMin(), r.YMin(), r.XMax(), r.YMax());
            // The direction from each corner to the middle of its quarter turn. The sweep starts
            // 45 degrees to one side: from the bottom left, clockwise runs from 90 to 0 and
            // counter-clockwise from 0 to 90.
            static constexpr float Inward[] = {45, -45, -135, 135};
            const Vector2 centres[] = {
                {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
            const float n = Inward[origin];
            return _fillClockwise ? RadialFan(r, centres[origin], n + 45, -90 * a)
                                  : RadialFan(r, centres[origin], n - 45, 90 * a);
        }
        case FillMethod::Radial180: {
            if (a >= 1) return quad(r.XMin(), r.YMin(), r.XMax(), r.YMax());
            // The direction from each edge's middle straight into the rectangle, with the half
            // turn reaching 90 degrees to either side. From the bottom, clockwise starts at 180,
            // passes 90 and ends at 0 when full.
            static constexpr float Inward[] = {90, 0, -90, 180};
            const Vector2 c = r.Center();
            const Vector2 centres[] = {{c.x, r.YMin()}, {r.XMin(), c.y}, {c.x, r.YMax()}, {r.XMax(), c.y}};
            const float n = Inward[origin];
            return _fillClockwise ? RadialFan(r, centres[origin], n + 90, -180 * a)
                                  : RadialFan(r, centres[origin], n - 90, 180 * a);
        }
        case FillMethod::Radial360: {
            if (a >= 1) return quad(r.XMin(), r.YMin(), r.XMax(), r.YMax());
            static constexpr float Start[] = {-90, 0, 90, 180};
            return RadialFan(r, r.Center(), Start[origin], (_fillClockwise ? -360.0f : 360.0f) * a);
        }
    }
    return {};
}

void Image::Draw(DrawList& list, const GraphicDrawContext& context) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    Color color = DrawColor();
    color.a *= context.Alpha;
    if (color.a <= 0) return;
    // DrawSliced returns false for a sprite without a border, or no sprite; the image is then
    // drawn as one stretched rectangle below.
    if (_type == ImageType::Sliced && DrawSliced(list, context, color.ToColor32())) return;
    if (_type == ImageType::Simple && !(_textureOffset == Vector2{})) {
        DrawOffset(list, context, color.ToColor32());
        return;
    }
    const std::vector<Vector2> outline = VisibleOutline();
    if (outline.size() < 3) return;
    const Rect r = rect->GetRect();
    const Rect uv = _sprite != nullptr ? _sprite->UV() : Rect(0, 0, 1, 1);
    const Matrix4x4& m = rect->LocalToWorldMatrix();
    const Color32 tint = color.ToColor32();
    std::vector<DrawVertex> vertices;
    vertices.reserve(outline.size());
    for (Vector2 p : outline) {
        const Vector2 pixel = ToDrawPixels(m.MultiplyPoint({p.x, p.y, 0}), context.ScreenHeight);
        // Coordinates are measured against the whole rectangle, not the visible part, so a fill
        // cuts the sprite rather than squeezing it. On a rectangle 100 wide, a point 50 from the
        // left reads the middle of the sprite at any fill amount.
        const float u = uv.x + (p.x - r.XMin()) / r.width * uv.width;
        // The v axis is flipped: YMax reads the top of the sprite.
        const float v = uv.y + (r.YMax() - p.y) / r.height * uv.height;
        vertices.push_back(DrawVertex{pixel.x, pixel.y, tint, u, v});
    }
    const Texture2D* texture = _sprite != nullptr ? _sprite->GetTexture() : nullptr;
    if (vertices.size() == 4) {
        const DrawVertex quad[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
        list.AddQuad(texture, quad);
    } else {
        list.AddFan(texture, vertices.data(), static_cast<int>(vertices.size()));
    }
}

void Image::DrawOffset(DrawList& list, const GraphicDrawContext& context, Color32 tint) {
    const RectTransform* rect = GetRectTransform();
    const Rect r = rect->GetRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Rect uv = _sprite != nullptr ? _sprite->UV() : Rect(0, 0, 1, 1);
    // Subtracting the floor keeps the fraction and works for negative offsets too: 1.25 becomes
    // 0.25 and -0.25 becomes 0.75.
    const float sx = _textureOffset.x - std::floor(_textureOffset.x);
    const float sy = _textureOffset.y - std::floor(_textureOffset.y);
    // Along each axis the rectangle shows the sprite from the offset to its end, then from its start
    // up to the offset: one or two spans (fractions of the rectangle and of the sprite).
    struct Span {
        float from, to, texFrom, texTo;
    };
    // Returns how many spans it filled. A shift of 0.25 shows the sprite from 0.25 to 1 on the
    // first 0.75 of the rectangle, then 0 to 0.25 on the rest.
    auto spans = [](float shift, Span (&out)[2]) {
        if (shift <= 0) {
            out[0] = {0, 1, 0, 1};
            return 1;
        }
        out[0] = {0, 1 - shift, shift, 1};
        out[1] = {1 - shift, 1, 0, shift};
        return 2;
    };
    Span xs[2], ys[2];
    const int nx = spans(sx, xs);
    const int ny = spans(sy, ys);
    const Matrix4x4& m = rect->LocalToWorldMatrix();
    const Texture2D* texture = _sprite != nullptr ? _sprite->GetTexture() : nullptr;
    auto corner = [&](float fx, float fy, float tu, float tv) {
        // fy and tv count from the top, as the texture does.
        const Vector2 p =
            ToDrawPixels(m.MultiplyPoint({r.XMin() + fx * r.width, r.YMax() - fy * r.height, 0}), context.ScreenHeight);
        return DrawVertex{p.x, p.y, tint, uv.x + tu * uv.width, uv.y + tv * uv.height};
    };
    // Each pair of spans makes one quad: one, two or four in all. No quad reads beyond the
    // sprite's own UV rectangle, so repeating doesn't depend on the texture wrapping.
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const Span& a = xs[i];
            const Span& b = ys[j];
            const DrawVertex quad[4] = {corner(a.from, b.from, a.texFrom, b.texFrom), corner(a.to, b.from, a.texTo, b.texFrom),
                                        corner(a.to, b.to, a.texTo, b.texTo), corner(a.from, b.to, a.texFrom, b.texTo)};
            list.AddQuad(texture, quad);
        }
    }
}

bool Image::DrawSliced(DrawList& list, const GraphicDrawContext& context, Color32 tint) {
    if (_sprite == nullptr || _sprite->Border().IsZero()) return false;
    const RectTransform* rect = GetRectTransform();
    const Rect r = rect->GetRect();
    // Returns true though nothing is drawn: the image has been dealt with, and Draw must not go on
    // to the plain path.
    if (r.width <= 0 || r.height <= 0) return true;
    const SpriteBorder& border = _sprite->Border();
    // Converts border pixels to local units. With a default of 100, a sprite at 200 pixels per
    // unit and a multiplier of 1, a 10 pixel border is 5 units wide.
    const float unitsPerPixel = Sprite::DefaultPixelsPerUnit / _sprite->PixelsPerUnit() / _pixelsPerUnitMultiplier;
    float left = border.Left * unitsPerPixel, right = border.Right * unitsPerPixel;
    float bottom = border.Bottom * unitsPerPixel, top = border.Top * unitsPerPixel;
    // Borders of 30 and 30 on a width of 40 are scaled by 2/3 to 20 each, which leaves no width
    // for the middle column. Each axis shrinks on its own.
    if (left + right > r.width) {
        const float shrink = r.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > r.height) {
        const float shrink = r.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    // Positions (local, y up) and texture coordinates (v down) of the four lines of each axis.
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMax(), r.YMax() - top, r.YMin() + bottom, r.YMin()};
    const Rect uv = _sprite->UV();
    const Rect px = _sprite->TextureRect();
    // Uses the border in sprite pixels, not the shrunken size, so a corner that was made smaller
    // still shows its whole piece of the sprite.
    const float us[4] = {uv.x, uv.x + uv.width * (border.Left / px.width), uv.x + uv.width * (1 - border.Right / px.width),
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * (border.Top / px.height),
                         uv.y + uv.height * (1 - border.Bottom / px.height), uv.y + uv.height};
    const Matrix4x4& m = rect->LocalToWorldMatrix();
    // Whole pixels: the nine parts then meet exactly (a renderer that copies each part to a whole-pixel
    // rectangle would otherwise leave a gap or an overlap of one pixel between neighbours).
    auto corner = [&](int i, int j) {
        const Vector2 p = ToDrawPixels(m.MultiplyPoint({xs[i], ys[j], 0}), context.ScreenHeight);
        return DrawVertex{std::round(p.x), std::round(p.y), tint, us[i], vs[j]};
    };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips parts without area, such as the column of a zero border or a middle squeezed
            // out by shrinking. The y lines run from top to bottom, hence the reversed
            // subtraction.
            if (xs[i + 1] - xs[i] <= 0 || ys[j] - ys[j + 1] <= 0) continue;
            const DrawVertex quad[4] = {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)};
            list.AddQuad(_sprite->GetTexture(), quad);
        }
    }
    return true;
}

}  // namespace engine
