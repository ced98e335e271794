/*
 * Keeps a record of where an object has been and turns it into a strip of quads. LateUpdate moves
 * a private clock on, drops expired points from the front of the deque and may add the current
 * position at the back, so the points stay in order of birth. WorldBounds and Draw only read that
 * deque, and both need two points before there is anything to show.
 */
#include "engine/particles/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Renderers skip the frame calls by default; a trail records its path every frame.
TrailRenderer::TrailRenderer() { SetReceivesFrameCalls(true); }

void TrailRenderer::Clear() {
    if (_points.empty()) return;
    _points.clear();
    BoundsChanged();
}

void TrailRenderer::LateUpdate() {
    _clock += Time::DeltaTime();
    const std::size_t before = _points.size();
    while (!_points.empty() && _clock - _points.front().BornAt >= _time) _points.pop_front();
    bool changed = _points.size() != before;
    if (_emitting) {
        const Vector3 here = GetTransform().Position();
        // An empty path takes its first point at once. Later ones are measured from the newest
        // stored point, not from the last frame's place, so slow movement adds up until it is far
        // enough.
        bool far = _points.empty();
        if (!far) {
            const Vector3 d = here - _points.back().Position;
            far = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= _minVertexDistance;
        }
        if (far) {
            _points.push_back({here, _clock});
            changed = true;
        }
    }
    if (changed) BoundsChanged();
}

Rect TrailRenderer::WorldBounds() const {
    if (_points.size() < 2) return {};
    // The ribbon reaches half its width to each side of the path, and a width between the two ends
    // is never larger than the larger one.
    const float reach = std::max(std::abs(_startWidth), std::abs(_endWidth)) * 0.5f;
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest(), yMax = xMax;
    for (const Point& p : _points) {
        xMin = std::min(xMin, p.Position.x);
        yMin = std::min(yMin, p.Position.y);
        xMax = std::max(xMax, p.Position.x);
        yMax = std::max(yMax, p.Position.y);
    }
    return Rect::MinMax(xMin - reach, yMin - reach, xMax + reach, yMax + reach);
}

void TrailRenderer::Draw(DrawList& list, const RenderView& view) const {
    if (_points.size() < 2 || _time <= 0) return;
    // Width and colour by how far along its life a point is: 0 at the object, 1 when it goes.
    auto life = [this](const Point& p) { return std::clamp(static_cast<float>((_clock - p.BornAt) / _time), 0.0f, 1.0f); };
    auto edge = [&](std::size_t i, Vector3 across, DrawVertex& left, DrawVertex& right) {
        const float t = life(_points[i]);
        const float half = (_startWidth + (_endWidth - _startWidth) * t) * 0.5f;
        const Color32 tint = Lerp(_startColor, _endColor, t).ToColor32();
        const Vector3 a = view.WorldToPixels.MultiplyPoint(_points[i].Position + across * half);
        const Vector3 b = view.WorldToPixels.MultiplyPoint(_points[i].Position - across * half);
        left = DrawVertex{a.x, a.y, tint, 0, t};
        right = DrawVertex{b.x, b.y, tint, 1, t};
    };
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        const Vector3 d = _points[i + 1].Position - _points[i].Position;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Two points can differ in z alone; their length in the plane is 0 and would be divided by
        // below.
        if (length <= 0) continue;
        // The direction turned by a quarter: a step of (3, 4) has length 5 and gives (-0.8, 0.6).
        const Vector3 across{-d.y / length, d.x / length, 0};
        DrawVertex corners[4];
        edge(i, across, corners[0], corners[3]);
        edge(i + 1, across, corners[1], corners[2]);
        list.AddQuad(nullptr, corners);
    }
}

}  // namespace engine
