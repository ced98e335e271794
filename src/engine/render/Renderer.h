// Base of everything drawn in the world: its sorting layer and order. Cameras draw renderers sorted by
// the layer's value, then the order, then depth (farther from the camera, that is larger world z,
// first), and on a tie in hierarchy order. A disabled renderer or one on an inactive object is not drawn.
// Live renderers are kept in the engine's RendererList.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Rect.h"

namespace engine {

class DrawList;
class Camera;
class Material;

// What a camera sees this frame: world to draw-list pixels (y down) and the visible world rectangle.
struct RenderView {
    const Camera* Source = nullptr;
    Matrix4x4 WorldToPixels;
    Rect VisibleWorld;
};

class Renderer : public Component {
public:
    ~Renderer() override;

    int SortingLayerId() const { return _sortingLayerId; }
    void SetSortingLayerId(int id);
    std::string SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // How its colour meets its texture (not owned; the asset outlives its users); none draws tinted.
    const Material* GetMaterial() const { return _material; }
    void SetMaterial(const Material* material) { _material = material; }

    // The world rectangle the renderer covers (for culling); empty when it draws nothing. The
    // renderer list keeps it until the transform changes or the renderer calls BoundsChanged.
    virtual Rect WorldBounds() const = 0;
    // Adds its triangles in screen pixels (y down, as the draw list wants) for the camera.
    virtual void Draw(DrawList& list, const RenderView& view) const = 0;

protected:
    Renderer();
    Renderer(const Renderer& other);

    void OnLiveChanged(bool live) final;
    // What it draws changed size or place other than through its transform (a new sprite).
    void BoundsChanged();

private:
    friend class RendererList;

    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    const Material* _material = nullptr;
    int _listSlot = -1;         // place in the RendererList, -1 while not live
    std::uint64_t _serial = 0;  // order of creation
};

}  // namespace engine
