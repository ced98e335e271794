// Keeps an element that follows something on screen (a panel hung under an island of the world map)
// inside its root canvas: after every update the element is moved by as much as it sticks out past
// the canvas's edges, less the margins kept clear (the heads-up display's band at the top). Elements
// of one group move as one, by the shift their union needs, so panels that stand side by side stay
// side by side. An element larger than the room left keeps its top left corner inside.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace kor::kit {

class KeepOnScreen final : public engine::Component {
public:
    struct Margins {
        float Left = 0, Bottom = 0, Right = 0, Top = 0;
    };

    KeepOnScreen() = default;
    explicit KeepOnScreen(Margins margins, std::string group = {}) : _margins(margins), _group(std::move(group)) {}
    ~KeepOnScreen() override;

    // Moves the element (and its group) inside the canvas now; also called after each update.
    void Apply();
    // The shift it has now (canvas units of its parent), for tests.
    engine::Vector2 Shift() const { return _shift; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Apply(); }

private:
    // Its rectangle as placed without the shift, in world units: false without a rectangle or canvas.
    bool BaseBounds(float& left, float& bottom, float& right, float& top) const;
    void SetShift(engine::Vector2 worldShift);

    Margins _margins;
    std::string _group;
    engine::Vector2 _shift;
};

}  // namespace kor::kit
