// A scroll bar that shows while its view scrolls and fades out after: each scroll sets the bar (its
// value and its handle's size, the share of the content in view kept between a minimum and a
// maximum), makes it touchable and plays its fade tweener from the start; when the fade ends the bar
// stops taking touches. Moving the bar itself scrolls the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class ScrollbarTweener final : public engine::Component {
public:
    void Setup(engine::ScrollRect* scrollRect, engine::Scrollbar* scrollBar, tweening::Tweener* tweener,
               engine::CanvasGroup* canvasGroup);
    void SetHandleSizes(float minimum, float maximum) {
        _minHandleSize = minimum;
        _maxHandleSize = maximum;
    }
    void SetStartHidden(bool hidden) { _startHidden = hidden; }

    // The view scrolled to a normalized position.
    void OnScrollRectValueChanged(engine::Vector2 position);
    // The bar was moved (by the player): the view follows, unless this component moves the bar.
    void OnScrollBarValueChanged(float value);

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnTweenerFinished(tweening::Tweener& tweener);
    void ClampHandleSize();

    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::Scrollbar> _scrollBar;
    engine::Handle<tweening::Tweener> _tweener;
    float _minHandleSize = 0;
    float _maxHandleSize = 1;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool _startHidden = true;
    bool _updatingScrollBar = false;
    bool _listening = false;
    int _scrollListener = 0;
    int _barListener = 0;
};

}  // namespace kor
