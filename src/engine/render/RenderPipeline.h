// Builds one frame's draw list from the loaded scenes, the same way for every backend: each active
// camera in ascending depth clears its viewport and draws the world renderers it sees, sorted by
// sorting layer value, sorting order, then depth (larger z first) and hierarchy order (the engine's
// RendererList keeps them in that order); then the
// root canvases draw their elements over everything in hierarchy order, faded by their canvas groups
// and clipped by their rect masks (unless an element's material draws over masks, see Material); the
// elements come from the engine's GraphicList, already in order.
// Before the screen, each active camera with a target texture draws the renderers it sees into a
// draw list of its own, in texture pixels (TargetPasses), which the backend draws into that texture.
// Owns the fonts (found on first use of text) and the shaper for labels.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/GraphicList.h"

namespace engine {

class Camera;
class Canvas;
class RenderTexture;
class FontLibrary;
class TextShaper;

class RenderPipeline {
public:
    RenderPipeline();
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    // One camera's drawing into its target texture.
    struct TargetPass {
        RenderTexture* Target = nullptr;  // not owned: alive for this frame
        DrawList List;
    };

    void Build(DrawList& list, int screenWidth, int screenHeight);
    // The passes of the last Build, in drawing order (the lists are kept between frames).
    std::span<TargetPass> TargetPasses() { return {_passes.data(), _passCount}; }

    FontLibrary& Fonts();
    TextShaper& Shaper();

    // Statistics of the last Build.
    int RenderersDrawn() const { return _renderersDrawn; }
    int GraphicsDrawn() const { return _graphicsDrawn; }

private:
    // The camera clears its viewport and draws the renderers it sees into the list.
    void DrawCamera(DrawList& list, const Camera& camera, int height);

    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<TextShaper> _shaper;
    // Kept between frames so that a frame allocates nothing.
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _targetCameras;
    std::vector<TargetPass> _passes;
    std::size_t _passCount = 0;
    std::vector<Canvas*> _canvases;
    // Per node of the interface's element list (GraphicList) while a canvas draws.
    struct NodeState {
        bool Known = false;
        float Alpha = 1.0f;
        DrawRect Clip, ClipAbove;
    };
    std::vector<NodeState> _nodeState;
    std::vector<GraphicList::Element> _elements;
    int _renderersDrawn = 0;
    int _graphicsDrawn = 0;
};

}  // namespace engine
