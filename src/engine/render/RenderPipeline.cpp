#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererList.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

DrawRect ToDrawRect(const Rect& pixels, int screenHeight) {
    const int x0 = static_cast<int>(std::lround(pixels.XMin()));
    const int x1 = static_cast<int>(std::lround(pixels.XMax()));
    const int y0 = static_cast<int>(std::lround(static_cast<float>(screenHeight) - pixels.YMax()));
    const int y1 = static_cast<int>(std::lround(static_cast<float>(screenHeight) - pixels.YMin()));
    return {x0, y0, x1 - x0, y1 - y0};
}

DrawRect Intersect(const DrawRect& a, const DrawRect& b) {
    const int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const int x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// `clip` is the screen area the masks above the object leave (draw-list pixels).
void DrawCanvasBranch(GameObject& object, DrawList& list, GraphicDrawContext context, float parentAlpha, int& drawn,
                      DrawRect clip) {
    if (!object.ActiveInHierarchy()) return;
    // The components are looked at in place (no lists made): this runs for every element every frame.
    float alpha = parentAlpha;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.GetComponentAt(i));
        if (group != nullptr && group->IsAlive() && group->IsActiveAndEnabled()) alpha *= group->Alpha();
    }
    context.Alpha = alpha;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i));
        if (graphic == nullptr || !graphic->IsAlive() || !graphic->IsActiveAndEnabled()) continue;
        list.SetColorMode(Material::ModeOf(graphic->GetMaterial()));
        graphic->Draw(list, context);
        ++drawn;
    }
    // A mask clips the children to its rectangle (inside the masks above it).
    DrawRect childClip = clip;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* mask = dynamic_cast<const RectMask*>(&object.GetComponentAt(i));
        if (mask != nullptr && mask->IsAlive() && mask->IsActiveAndEnabled())
            childClip = Intersect(childClip, ToDrawRect(mask->ScreenRect(), context.ScreenHeight));
    }
    const bool clipped = !(childClip.X == clip.X && childClip.Y == clip.Y && childClip.Width == clip.Width &&
                           childClip.Height == clip.Height);
    if (clipped) {
        if (childClip.Width <= 0 || childClip.Height <= 0) return;  // nothing of the children shows
        list.SetClip(childClip);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        DrawCanvasBranch(object.GetChild(i), list, context, alpha, drawn, childClip);
    if (clipped) list.SetClip(clip);
}

}  // namespace

RenderPipeline::RenderPipeline() = default;
RenderPipeline::~RenderPipeline() = default;

FontLibrary& RenderPipeline::Fonts() {
    if (!_fonts) _fonts = std::make_unique<FontLibrary>();
    return *_fonts;
}

TextShaper& RenderPipeline::Shaper() {
    if (!_shaper) _shaper = std::make_unique<TextShaper>(Fonts());
    return *_shaper;
}

void RenderPipeline::Build(DrawList& list, int screenWidth, int screenHeight) {
    list.Reset(screenWidth, screenHeight);
    _renderersDrawn = 0;
    _graphicsDrawn = 0;
    Camera::LiveCameras(_cameras);
    // Black behind everything, unless the first camera clears the whole screen anyway.
    const bool firstClearsAll = !_cameras.empty() && _cameras.front()->ClearFlags() == CameraClearFlags::SolidColor &&
                                _cameras.front()->ViewportRect() == Rect(0, 0, 1, 1);
    if (!firstClearsAll) list.Clear(DrawRect{0, 0, screenWidth, screenHeight}, Color::Black());

    if (!_cameras.empty()) {
        // Already in drawing order: each camera only leaves out what it does not see.
        const std::vector<RendererList::Drawable>& renderers = RendererList::Get().InDrawingOrder();
        for (const Camera* camera : _cameras) {
            const DrawRect viewport = ToDrawRect(camera->PixelRect(), screenHeight);
            if (viewport.Width <= 0 || viewport.Height <= 0) continue;
            if (camera->ClearFlags() == CameraClearFlags::SolidColor) list.Clear(viewport, camera->BackgroundColor());
            list.SetClip(viewport);
            RenderView view;
            view.Source = camera;
            view.WorldToPixels = camera->WorldToPixelMatrix(screenHeight);
            view.VisibleWorld = camera->VisibleWorldRect();
            for (const RendererList::Drawable& renderer : renderers) {
                const Rect& bounds = renderer.Bounds;
                if (bounds.width <= 0 && bounds.height <= 0) continue;
                if (!bounds.Overlaps(view.VisibleWorld)) continue;
                list.SetColorMode(Material::ModeOf(renderer.Item->GetMaterial()));
                renderer.Item->Draw(list, view);
                ++_renderersDrawn;
            }
        }
    }
    list.SetClip(DrawRect{0, 0, screenWidth, screenHeight});
    list.SetColorMode(ColorMode::Tint);

    Canvas::RootCanvases(_canvases);
    if (_canvases.empty()) return;
    GraphicDrawContext context;
    context.ScreenHeight = screenHeight;
    context.Shaper = &Shaper();
    context.Fonts = &Fonts();
    for (Canvas* canvas : _canvases) {
        canvas->UpdateLayout();
        // Groups above the canvas object count too.
        float alpha = 1.0f;
        if (const GameObject* parent = canvas->GetGameObject().Parent()) alpha = CanvasGroup::EffectiveAlpha(*parent);
        DrawCanvasBranch(canvas->GetGameObject(), list, context, alpha, _graphicsDrawn,
                         DrawRect{0, 0, screenWidth, screenHeight});
    }
}

}  // namespace engine
