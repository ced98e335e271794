/*
 * Works out a scale factor for a root canvas each frame and passes it on through a small cache.
 * Handle picks the formula by mode, from a fixed factor, the screen's pixel size or the DPI, and
 * the last step forwards only values that differ from those written before. Disabling goes through
 * the same step to bring the canvas back to factor 1 and 100 pixels per unit, so the cache records
 * the reset as well.
 */
#include "presentation/widgets/KorCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "foundation/utilities/KorGameConstants.h"

namespace kor {

engine::Canvas* KorCanvasScaler::Target() {
    if (!_canvas) _canvas = GetComponent<engine::Canvas>();
    return _canvas.Get();
}

float KorCanvasScaler::CanvasScaleFactor() const {
    const engine::Canvas* canvas = _canvas.Get();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

void KorCanvasScaler::OnEnable() { Handle(); }
void KorCanvasScaler::Update() { Handle(); }
void KorCanvasScaler::OnDisable() { SetScaleFactorAndPixelsPerUnit(1, 100); }

float KorCanvasScaler::ScreenSizeFactor() const {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // The two ratios are blended as logarithms, which gives a geometric mix: 2560 x 720 against
    // 1280 x 720 has logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41, where a plain
    // average would give 1.5. A match of 1 leaves only the height.
    const float logWidth = std::log2(width / _referenceResolution.x);
    const float logHeight = std::log2(height / _referenceResolution.y);
    return std::pow(LogBase, logWidth + (logHeight - logWidth) * match);
}

void KorCanvasScaler::Handle() {
    engine::Canvas* canvas = Target();
    // Screen-space overlay is the only render mode of the engine's canvases.
    if (canvas == nullptr || !canvas->IsRootCanvas()) return;
    float factor = 1;
    switch (_uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            factor = _scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize:
            factor = ScreenSizeFactor();
            break;
        case ScaleMode::ConstantPhysicalSize:
            factor = KorGameConstants::CurrentDPI() / _referenceDPI * _scaleFactor;
            break;
        case ScaleMode::ScaleWithDPIScreenSize: {
            const float s = ScreenSizeFactor();
            const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
            const float width = static_cast<float>(engine::Screen::Width());
            const float height = static_cast<float>(engine::Screen::Height());
            // The match also picks the side that is measured: at 1 it is the height, so 1080
            // pixels at 300 DPI count as 3.6 inches.
            const float inches = (width + (height - width) * match) / KorGameConstants::CurrentDPI();
            // Each inch past the threshold takes off a fixed share: with the defaults, 3.6 inches
            // give 1 - 0.91 * 0.025, about 0.977.
            const float d = inches > _largeScreenThresholdInches
                                ? 1 - (inches - _largeScreenThresholdInches) * _largeScreenDampeningFactor
                                : 1;
            // The minimum bounds the whole product, because d keeps falling with size and can drop
            // below zero.
            factor = std::max(_minimumCanvasScale, s * d);
            break;
        }
        default:
            return;
    }
    SetScaleFactorAndPixelsPerUnit(factor, _referencePixelsPerUnit);
}

void KorCanvasScaler::SetScaleFactorAndPixelsPerUnit(float scaleFactor, float pixelsPerUnit) {
    engine::Canvas* canvas = Target();
    if (canvas == nullptr) return;
    // An exact comparison is enough, since unchanged inputs give the same float again.
    if (scaleFactor != _prevScaleFactor) {
        canvas->SetScaleFactor(scaleFactor);
        _prevScaleFactor = scaleFactor;
    }
    if (pixelsPerUnit != _prevReferencePixelsPerUnit) {
        canvas->SetReferencePixelsPerUnit(pixelsPerUnit);
        _prevReferencePixelsPerUnit = pixelsPerUnit;
    }
}

}  // namespace kor
