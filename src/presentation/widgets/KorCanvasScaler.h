// Sets the scale factor of the root interface canvas every frame so the interface keeps a useful size
// on phones and tablets: by default it scales with the screen height against 1280 x 720 and then
// shrinks the interface a little on physically large screens (the DPI tells how large). The canvas
// is touched only when a value changes.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"

namespace kor {

class KorCanvasScaler final : public engine::Component {
public:
    enum class ScaleMode : std::int32_t {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2,
        ScaleWithDPIScreenSize = 99,
    };

    static constexpr float LogBase = 2;

    // The canvas to scale (not owned); the one on the same object when none is set.
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }

    ScaleMode UIScaleMode() const { return _uiScaleMode; }
    void SetUIScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }
    engine::Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(engine::Vector2 value) { _referenceResolution = value; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = value; }
    float ReferenceDPI() const { return _referenceDPI; }
    void SetReferenceDPI(float value) { _referenceDPI = value; }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value) { _scaleFactor = value; }
    // Kept for the editor's sake; no computation reads it.
    float LargeScreenMatchWidthOrHeight() const { return _largeScreenMatchWidthOrHeight; }
    void SetLargeScreenMatchWidthOrHeight(float value) { _largeScreenMatchWidthOrHeight = value; }
    float LargeScreenThresholdInches() const { return _largeScreenThresholdInches; }
    void SetLargeScreenThresholdInches(float value) { _largeScreenThresholdInches = value; }
    float MinimumCanvasScale() const { return _minimumCanvasScale; }
    void SetMinimumCanvasScale(float value) { _minimumCanvasScale = value; }
    float LargeScreenDampeningFactor() const { return _largeScreenDampeningFactor; }
    void SetLargeScreenDampeningFactor(float value) { _largeScreenDampeningFactor = value; }

    // The canvas's current scale factor (1 without a canvas).
    float CanvasScaleFactor() const;
    // Recomputes the factor and writes it to the canvas when it changed.
    void Handle();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Canvas* Target();
    float ScreenSizeFactor() const;
    void SetScaleFactorAndPixelsPerUnit(float scaleFactor, float pixelsPerUnit);

    engine::Handle<engine::Canvas> _canvas;
    ScaleMode _uiScaleMode = ScaleMode::ScaleWithDPIScreenSize;
    float _referencePixelsPerUnit = 100;
    engine::Vector2 _referenceResolution{1280, 720};
    float _referenceDPI = 96;
    float _matchWidthOrHeight = 1;
    float _scaleFactor = 1;
    float _largeScreenMatchWidthOrHeight = 1;
    float _largeScreenThresholdInches = 2.69f;
    float _largeScreenDampeningFactor = 0.025f;
    float _minimumCanvasScale = 0.25f;
    float _prevScaleFactor = 1;
    float _prevReferencePixelsPerUnit = 100;
};

}  // namespace kor
