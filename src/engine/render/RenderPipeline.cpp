/*
 * Builds a frame's draw lists from the live cameras and canvases. Cameras with a target texture
 * are drawn first, each into a pass of its own; the screen's cameras follow in the main list, and
 * the root canvases go on top. DrawCamera serves both kinds of camera, while Build itself walks
 * the canvases and works out the alpha and clip each graphic inherits. Clip and colour mode are
 * state held by the draw list, so they are set before each draw and put back between stages.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererList.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// Flips y from bottom-up to top-down: on a screen 100 high, y 10 to 30 becomes top 70, height 20.
// Edges are rounded rather than sizes, so neighbours meet without a gap: x 0 to 10.4 and 10.4 to
// 20.8 become 0 to 10 and 10 to 21.
DrawRect ToDrawRect(const Rect& pixels, int screenHeight) {
    const int x0 = static_cast<int>(std::lround(pixels.XMin()));
    const int x1 = static_cast<int>(std::lround(pixels.XMax()));
    const int y0 = static_cast<int>(std::lround(static_cast<float>(screenHeight) - pixels.YMax()));
    const int y1 = static_cast<int>(std::lround(static_cast<float>(screenHeight) - pixels.YMin()));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameRect(const DrawRect& a, const DrawRect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Rectangles that do not meet give size 0, not a negative one: x 0 to 10 against 20 to 25 starts
// at 20 with width 0. Build relies on this to recognise a graphic that is masked away.
DrawRect Intersect(const DrawRect& a, const DrawRect& b) {
    const int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const int x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

RenderPipeline::RenderPipeline() = default;
// FontLibrary and TextShaper are complete types here, which deleting them through a unique_ptr
// requires.
RenderPipeline::~RenderPipeline() = default;

// Created on first request; Build asks only when there is a root canvas, so a frame without one
// does not load fonts on its account.
FontLibrary& RenderPipeline::Fonts() {
    if (!_fonts) _fonts = std::make_unique<FontLibrary>();
    return *_fonts;
}

// The shaper is constructed on the font library, so asking for it creates the library first.
TextShaper& RenderPipeline::Shaper() {
    if (!_shaper) _shaper = std::make_unique<TextShaper>(Fonts());
    return *_shaper;
}

// The height is that of the surface drawn to, screen or target texture, since both the y flip and
// the matrix depend on it. An empty viewport returns early and leaves the list's clip as it was.
void RenderPipeline::DrawCamera(DrawList& list, const Camera& camera, int height) {
    const DrawRect viewport = ToDrawRect(camera.PixelRect(), height);
    if (viewport.Width <= 0 || viewport.Height <= 0) return;
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) list.Clear(viewport, camera.BackgroundColor());
    list.SetClip(viewport);
    RenderView view;
    view.Source = &camera;
    view.WorldToPixels = camera.WorldToPixelMatrix(height);
    view.VisibleWorld = camera.VisibleWorldRect();
    // Already in drawing order: each camera only leaves out what it does not see.
    for (const RendererList::Drawable& renderer : RendererList::Get().InDrawingOrder()) {
        const Rect& bounds = renderer.Bounds;
        // Only bounds empty in both directions are skipped; a flat renderer 5 wide and 0 high
        // still goes on to the visibility test.
        if (bounds.width <= 0 && bounds.height <= 0) continue;
        if (!bounds.Overlaps(view.VisibleWorld)) continue;
        list.SetColorMode(Material::ModeOf(renderer.Item->GetMaterial()));
        renderer.Item->Draw(list, view);
        // Counts draws, not distinct renderers: one seen by two cameras adds two, and target
        // passes count as well.
        ++_renderersDrawn;
    }
}

void RenderPipeline::Build(DrawList& list, int screenWidth, int screenHeight) {
    list.Reset(screenWidth, screenHeight);
    _renderersDrawn = 0;
    _graphicsDrawn = 0;
    Camera::LiveTargetCameras(_targetCameras);
    _passCount = 0;
    for (const Camera* camera : _targetCameras) {
        RenderTexture* target = camera->TargetTexture();
        if (target == nullptr || target->Width() <= 0 || target->Height() <= 0) continue;
        // Pass entries are kept between frames and reused, and only the first _passCount belong to
        // this one: after a frame with three targets, a frame with one leaves two old entries
        // behind it. The reference is taken after the growth, which may move the entries.
        if (_passes.size() <= _passCount) _passes.emplace_back();
        TargetPass& pass = _passes[_passCount++];
        pass.Target = target;
        pass.List.Reset(target->Width(), target->Height());
        DrawCamera(pass.List, *camera, target->Height());
        // Undoes the camera's viewport clip, so anything added to this pass later may cover the
        // whole target.
        pass.List.SetClip(DrawRect{0, 0, target->Width(), target->Height()});
    }
    Camera::LiveCameras(_cameras);
    // Black behind everything, unless the first camera clears the whole screen anyway.
    const bool firstClearsAll = !_cameras.empty() && _cameras.front()->ClearFlags() == CameraClearFlags::SolidColor &&
                                _cameras.front()->ViewportRect() == Rect(0, 0, 1, 1);
    if (!firstClearsAll) list.Clear(DrawRect{0, 0, screenWidth, screenHeight}, Color::Black());

    for (const Camera* camera : _cameras) DrawCamera(list, *camera, screenHeight);
    // The last camera leaves its viewport and its last renderer's colour mode in the list; neither
    // should carry over into the interface.
    list.SetClip(DrawRect{0, 0, screenWidth, screenHeight});
    list.SetColorMode(ColorMode::Tint);

    Canvas::RootCanvases(_canvases);
    if (_canvases.empty()) return;
    GraphicDrawContext context;
    context.ScreenHeight = screenHeight;
    context.Shaper = &Shaper();
    context.Fonts = &Fonts();
    const DrawRect screen{0, 0, screenWidth, screenHeight};
    GraphicList& graphics = GraphicList::Get();
    for (Canvas* canvas : _canvases) {
        // Layout runs before the elements are fetched and the mask rectangles measured, so both
        // are read after its changes.
        canvas->UpdateLayout();
        // A copy: a graphic that goes live or stops while the others draw changes the list only.
        const std::span<const GraphicList::Element> under = graphics.ElementsUnder(canvas->GetGameObject());
        if (under.empty()) continue;
        _elements.assign(under.begin(), under.end());
        const std::vector<GraphicList::Node>& nodes = graphics.Nodes();
        const int canvasNode = graphics.NodeOf(canvas->GetGameObject());
        // Groups above the canvas object count too: nearest first, as CanvasGroup::EffectiveAlpha multiplies.
        float above = 1.0f;
        // Walks from the canvas object's parent up to the root, whose parent is negative. The
        // canvas's own groups are left out because the node walk below applies them.
        for (int n = nodes[static_cast<std::size_t>(canvasNode)].Parent; n >= 0; n = nodes[static_cast<std::size_t>(n)].Parent)
            for (const CanvasGroup* group : nodes[static_cast<std::size_t>(n)].Groups) above *= group->Alpha();
        // Cleared for each canvas, because the results build on this canvas's value of above. The
        // size covers all nodes, as node indices are not local to a canvas.
        _nodeState.assign(nodes.size(), NodeState{});
        // A node's alpha and clip, worked out once per canvas from the canvas down: the alpha of its
        // parent times its groups' in component order, the clip its parent leaves cut by its masks.
        auto state = [&](auto& self, int n) -> const NodeState& {
            // The vector is not resized during the recursion, so this reference stays valid while
            // the parent is worked out.
            NodeState& s = _nodeState[static_cast<std::size_t>(n)];
            if (s.Known) return s;
            const GraphicList::Node& node = nodes[static_cast<std::size_t>(n)];
            float alpha = above;
            DrawRect clip = screen;
            // Recursion stops where the parent lies under no root canvas; such a node starts from
            // above and the full screen. With above 0.5, a canvas group of 0.5 and a child group
            // of 0.8, the child ends at 0.2.
            if (node.Parent >= 0 && nodes[static_cast<std::size_t>(node.Parent)].RootCanvas >= 0) {
                const NodeState& parent = self(self, node.Parent);
                alpha = parent.Alpha;
                clip = parent.Clip;
            }
            // Kept before the node's own masks cut the clip, for the elements that sit on the
            // masked node itself.
            s.ClipAbove = clip;
            for (const CanvasGroup* group : node.Groups) alpha *= group->Alpha();
            for (const RectMask* mask : node.Masks) clip = Intersect(clip, ToDrawRect(mask->ScreenRect(), screenHeight));
            s.Alpha = alpha;
            s.Clip = clip;
            // Set last, once alpha and both clips are final; siblings then reuse this parent
            // without measuring its masks again.
            s.Known = true;
            return s;
        };
        for (const GraphicList::Element& element : _elements) {
            const NodeState& s = state(state, element.NodeIndex);
            Graphic* graphic = element.Item;
            const Material* material = graphic->GetMaterial();
            // A node's own masks clip its children, not its own elements; a material that is not
            // clipped by masks draws over all of them.
            const DrawRect& clip = !Material::ClipsToMaskOf(material) ? screen : element.OwnNode ? s.ClipAbove : s.Clip;
            // Under a mask that leaves nothing of the screen nothing is drawn.
            if ((clip.Width <= 0 || clip.Height <= 0) && !SameRect(clip, screen)) continue;
            list.SetClip(clip);
            list.SetColorMode(Material::ModeOf(material));
            // Inherited alpha travels in the context, which all graphics share, so it has to be
            // replaced before each Draw.
            context.Alpha = s.Alpha;
            graphic->Draw(list, context);
            // Graphics skipped for an empty clip are not counted.
            ++_graphicsDrawn;
        }
        // The next canvas starts without the last graphic's mask clip, and so does whatever is
        // added to the list after Build.
        list.SetClip(screen);
    }
}

}  // namespace engine
