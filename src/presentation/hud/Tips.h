// The tip that pops up under the city bars: a tap on a bar shows the bar's explanation beside it
// (0 happiness, 1 population, 2 jobs), a second tap on the same bar hides it again, and a tap on
// another bar moves the tip there with that bar's text.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class Tips final : public engine::Component {
public:
    // The text of each bar's tip, by bar index.
    static constexpr const char* HappinessKey = "kaixin";
    static constexpr const char* PopulationKey = "juzhu";
    static constexpr const char* JobsKey = "gongzuo";

    Tips() { SetReceivesFrameCalls(false); }

    // Scene side (not owned): the show animation (played backwards to hide), the tip's text, the
    // bars' rectangles (by index) and the tip's own rectangle.
    void SetParts(tweening::Tweener* tweener, LocalizedText* tips, std::vector<engine::RectTransform*> rectTransforms,
                  engine::RectTransform* tipsTrans);

    void Show(int num);
    bool IsShown() const { return _isshow; }
    int Old() const { return _old; }

private:
    engine::Handle<tweening::Tweener> _tweener;
    engine::Handle<LocalizedText> _tips;
    std::vector<engine::Handle<engine::RectTransform>> _rectTransforms;
    engine::Handle<engine::RectTransform> _tipsTrans;
    int _old = -1;
    bool _isshow = false;
};

}  // namespace kor
