/*
 * Shows, moves and hides one shared tip for several bars. Show decides from the last bar index and
 * the shown flag whether a tap hides the tip or shows it with new text and height.
 */
#include "presentation/hud/Tips.h"

#include "localization/Localization.h"

namespace kor {

void Tips::SetParts(tweening::Tweener* tweener, LocalizedText* tips, std::vector<engine::RectTransform*> rectTransforms,
                    engine::RectTransform* tipsTrans) {
    _tweener = tweener;
    _tips = tips;
    _rectTransforms.clear();
    // One handle is stored per entry, so the positions in the list still match the bar numbers.
    for (engine::RectTransform* rect : rectTransforms) _rectTransforms.emplace_back(rect);
    _tipsTrans = tipsTrans;
}

void Tips::Show(int num) {
    tweening::Tweener* tweener = _tweener.Get();
    // Only a repeat on the bar being shown hides the tip: three taps on bar 1 show, hide and show
    // it.
    if (num == _old && _isshow) {
        if (tweener != nullptr) tweener->PlayReverse();
        _isshow = false;
        return;
    }
    if (LocalizedText* text = _tips.Get()) {
        switch (num) {
            case 0: text->SetLocalizedString(Localization::Key(HappinessKey)); break;
            case 1: text->SetLocalizedString(Localization::Key(PopulationKey)); break;
            case 2: text->SetLocalizedString(Localization::Key(JobsKey)); break;
            default: text->SetLocalizedString(Localization::EmptyLocalizedString()); break;
        }
    }
    // Beside the bar: the tip keeps its own x and takes the bar's height.
    engine::RectTransform* tip = _tipsTrans.Get();
    // A number without a rectangle leaves the tip at its last height; from 3 up or below 0 its
    // text is also empty.
    if (tip != nullptr && num >= 0 && static_cast<std::size_t>(num) < _rectTransforms.size()) {
        if (const engine::RectTransform* bar = _rectTransforms[static_cast<std::size_t>(num)].Get())
            tip->SetAnchoredPosition({tip->GetTransform().LocalPosition().x, bar->GetTransform().LocalPosition().y});
    }
    _isshow = true;
    _old = num;
    if (tweener != nullptr) tweener->Play();
}

}  // namespace kor
