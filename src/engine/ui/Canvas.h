// The root of an interface drawn over the screen (screen-space overlay). Its object's rect transform
// covers the screen: size Screen size / ScaleFactor in canvas units, scaled by ScaleFactor, so world
// space under it is screen pixels (y up). Its elements draw after every camera, in hierarchy order;
// root canvases draw in ascending SortingOrder (then in the order found). A canvas under another
// canvas is part of that canvas.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    float ScaleFactor() const { return _scaleFactor; }
    // Values of 0 or less are refused (kept as they were).
    void SetScaleFactor(float factor);
    // Canvas units per world unit of sprites drawn in it (sliced borders scale by it); default 100.
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixelsPerUnit) { _referencePixelsPerUnit = pixelsPerUnit; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // No canvas above it.
    bool IsRootCanvas() const;
    // The canvas's rect transform (nullptr when its object has a plain transform).
    RectTransform* GetRectTransform() const;

    // Active, enabled root canvases in drawing order (back to front).
    static std::vector<Canvas*> RootCanvases();
    static void RootCanvases(std::vector<Canvas*>& into);
    // Places every root canvas on the screen and lays out its elements.
    static void ForceUpdateCanvases();
    void UpdateLayout();

protected:
    void OnLiveChanged(bool live) final;

private:
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    int _sortingOrder = 0;
};

}  // namespace engine
