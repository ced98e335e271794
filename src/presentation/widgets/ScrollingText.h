// A label that does not fit its view scrolls back and forth: at constant speed to its end, a pause,
// back to its start, a pause, and so on (no pause before the first move). It measures itself after
// every frame and starts or stops as the text changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "localization/ScrollingTextContent.h"

namespace kor {

class ScrollingText final : public engine::Component, public ScrollingTextContent {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    void Setup(engine::RectTransform* view, engine::RectTransform* content);
    // The label shown (LocalizedText gives the one it shows).
    void SetContent(engine::RectTransform* content) override { _content = content; }
    void SetScrollSpeed(float unitsPerSecond) { _scrollSpeed = unitsPerSecond; }
    void SetPauseDuration(float seconds) { _pauseDuration = seconds; }
    void SetDirection(Direction direction) { _direction = direction; }

    // The content is longer than the view.
    bool ShouldScroll() const { return _contentSize > _viewSize; }
    void StartScrolling();
    // Back to 0 along the direction.
    void StopScrolling();
    bool IsScrolling() const { return _scrollRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float Along(const engine::RectTransform& rect) const;
    void SetContentCoordinate(float value);
    engine::Routine ScrollRoutine();

    engine::Handle<engine::RectTransform> _view;
    engine::Handle<engine::RectTransform> _content;
    float _scrollSpeed = 10;
    float _pauseDuration = 2;
    Direction _direction = Direction::Horizontal;
    float _contentSize = 0;
    float _viewSize = 0;
    engine::Coroutine _scrollRoutine;
};

}  // namespace kor
