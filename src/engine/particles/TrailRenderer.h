// Draws the path its object has travelled as a ribbon: every frame the object's world position is
// added as a point once it lies at least MinVertexDistance from the last one, and each point lives
// Time seconds of scaled frame time. The ribbon is StartWidth wide at the object and narrows (or
// widens) to EndWidth at its oldest point, coloured from StartColor to EndColor along the same way.
// Clear drops the whole path (an object that jumps to a new place leaves no streak behind).
#pragma once

#include <deque>

#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds > 0 ? seconds : 0; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance > 0 ? distance : 0; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    // While off, no points are added; the old ones still fade.
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }

    void Clear();
    // Points of the path, oldest first (the object's current place is drawn as the newest end).
    int PositionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const { return _points[static_cast<std::size_t>(index)].Position; }

    Rect WorldBounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 Position;
        double BornAt = 0;  // on the trail's own clock
    };

    float _time = 1.0f;
    float _minVertexDistance = 0.1f;
    float _startWidth = 1.0f;
    float _endWidth = 0.0f;
    Color _startColor = Color::White();
    Color _endColor = Color(1, 1, 1, 0);
    bool _emitting = true;
    double _clock = 0;
    std::deque<Point> _points;
};

}  // namespace engine
