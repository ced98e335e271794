// How the two handles around an anchor of a spline relate to each other.
#pragma once

namespace kor::Splines {

enum class BezierControlPointMode {
    Free = 0,      // independent
    Aligned = 1,   // collinear, each keeps its length
    Mirrored = 2,  // collinear and of equal length
};

// The coordinate space a triple of control points is stored in.
enum class BezierPointSpace {
    Local = 0,  // relative to the spline's transform
    World = 1,  // scene space
};

}  // namespace kor::Splines
