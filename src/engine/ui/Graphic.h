// Base of the visible interface elements (images, labels): a colour, whether pointers hit it, and its
// drawing into the frame's draw list. An element draws when it is active and enabled, sits under an
// active root canvas and has a rect transform.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"

namespace engine {

class Canvas;
class DrawList;
class FontLibrary;
class Material;
class RectTransform;
class TextShaper;

struct GraphicDrawContext {
    int ScreenHeight = 0;
    float Alpha = 1.0f;  // of the canvas groups above the element
    TextShaper* Shaper = nullptr;
    FontLibrary* Fonts = nullptr;
};

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // A tint on top of the colour that controls set to show their state (pressed, disabled, ...),
    // so the colour itself stays free for the element's own look and its animations.
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }
    // What is drawn: the colour times the state tint.
    Color DrawColor() const { return _color * _stateTint; }
    // How the colour meets the texture (not owned; the asset outlives its users); none draws tinted.
    const Material* GetMaterial() const { return _material; }
    void SetMaterial(const Material* material) { _material = material; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas above (or on) the element.
    Canvas* GetCanvas() const;

    // The screen point (pixels, y up) hits the element; by default anywhere in its rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;
    virtual void Draw(DrawList& list, const GraphicDrawContext& context) = 0;

    // Screen (y up) to draw-list pixels (y down).
    static Vector2 ToDrawPixels(Vector3 world, int screenHeight) {
        return {world.x, static_cast<float>(screenHeight) - world.y};
    }

protected:
    Graphic();
    // A copy is a new element: its own serial, not yet in the list.
    Graphic(const Graphic& other);
    ~Graphic() override;

    void OnLiveChanged(bool live) final;

private:
    friend class GraphicList;

    Color _color;
    Color _stateTint;
    bool _raycastTarget = true;
    const Material* _material = nullptr;
    int _listSlot = -1;         // place in the GraphicList, -1 while not live
    std::uint64_t _serial = 0;  // order of creation: the order of components on one object
};

}  // namespace engine
