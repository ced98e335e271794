#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

struct SortEntry {
    const Renderer* Item;
    int LayerValue;
    int Order;
    float Depth;
    int Index;
};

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
    float alpha = parentAlpha;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->IsActiveAndEnabled()) alpha *= group->Alpha();
    }
    context.Alpha = alpha;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled()) continue;
        graphic->Draw(list, context);
        ++drawn;
    }
    // A mask clips the children to its rectangle (inside the masks above it).
    DrawRect childClip = clip;
    for (const RectMask* mask : object.GetComponents<RectMask>()) {
        if (mask->IsActiveAndEnabled()) childClip = Intersect(childClip, ToDrawRect(mask->ScreenRect(), context.ScreenHeight));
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
    std::vector<Camera*> cameras;
    for (Camera* camera : Object::FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Black behind everything, unless the first camera clears the whole screen anyway.
    const bool firstClearsAll = !cameras.empty() && cameras.front()->ClearFlags() == CameraClearFlags::SolidColor &&
                                cameras.front()->ViewportRect() == Rect(0, 0, 1, 1);
    if (!firstClearsAll) list.Clear(DrawRect{0, 0, screenWidth, screenHeight}, Color::Black());

    std::vector<const Renderer*> renderers;
    if (!cameras.empty()) {
        for (Renderer* renderer : Object::FindObjectsOfType<Renderer>()) {
            if (renderer->IsActiveAndEnabled()) renderers.push_back(renderer);
        }
    }
    std::vector<SortEntry> visible;
    visible.reserve(renderers.size());
    for (const Camera* camera : cameras) {
        const DrawRect viewport = ToDrawRect(camera->PixelRect(), screenHeight);
        if (viewport.Width <= 0 || viewport.Height <= 0) continue;
        if (camera->ClearFlags() == CameraClearFlags::SolidColor) list.Clear(viewport, camera->BackgroundColor());
        list.SetClip(viewport);
        RenderView view;
        view.Source = camera;
        view.WorldToPixels = camera->WorldToPixelMatrix(screenHeight);
        view.VisibleWorld = camera->VisibleWorldRect();
        visible.clear();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const Renderer* renderer = renderers[i];
            const Rect bounds = renderer->WorldBounds();
            if (bounds.width <= 0 && bounds.height <= 0) continue;
            if (!bounds.Overlaps(view.VisibleWorld)) continue;
            visible.push_back(SortEntry{renderer, SortingLayer::GetLayerValueFromId(renderer->SortingLayerId()),
                                        renderer->SortingOrder(), renderer->GetTransform().Position().z,
                                        static_cast<int>(i)});
        }
        std::sort(visible.begin(), visible.end(), [](const SortEntry& a, const SortEntry& b) {
            if (a.LayerValue != b.LayerValue) return a.LayerValue < b.LayerValue;
            if (a.Order != b.Order) return a.Order < b.Order;
            if (a.Depth != b.Depth) return a.Depth > b.Depth;
            return a.Index < b.Index;
        });
        for (const SortEntry& entry : visible) entry.Item->Draw(list, view);
        _renderersDrawn += static_cast<int>(visible.size());
    }
    list.SetClip(DrawRect{0, 0, screenWidth, screenHeight});

    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    if (canvases.empty()) return;
    GraphicDrawContext context;
    context.ScreenHeight = screenHeight;
    context.Shaper = &Shaper();
    context.Fonts = &Fonts();
    for (Canvas* canvas : canvases) {
        canvas->UpdateLayout();
        // Groups above the canvas object count too.
        float alpha = 1.0f;
        if (const GameObject* parent = canvas->GetGameObject().Parent()) alpha = CanvasGroup::EffectiveAlpha(*parent);
        DrawCanvasBranch(canvas->GetGameObject(), list, context, alpha, _graphicsDrawn,
                         DrawRect{0, 0, screenWidth, screenHeight});
    }
}

}  // namespace engine
