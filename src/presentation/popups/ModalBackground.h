// The shared dimmed layer under the top modal popup. It fades in for each modal popup that opens and
// fades out when the last of them has closed (a popup that opens during the fade-out restarts the
// fade-in from its start); it always sits directly below the newest of them, every other popup below
// it. A tap on it goes to that newest popup, which closes when its request is
// dismissable. While it fades out it lets pointers through, as the popups closing over it do.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "presentation/popups/Popup.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class ModalBackground final : public engine::Component {
public:
    // Scene side: the fade, played forwards to show (not owned; without one the background shows and
    // hides at once).
    void SetShowTweener(tweening::Tweener* tweener) { _showTweener = tweener; }

    // Hides the background until a modal popup shows.
    void Initialize();
    // Once per modal request (the same popup may stand in the list more than once).
    void Show(Popup& popup);
    void Hide(Popup& popup);
    // Bound to the background's tap in the scene.
    void OnBackgroundClicked();

    // The popups it is shown for, newest first (not owned).
    const std::vector<engine::Handle<Popup>>& Popups() const { return _popups; }

protected:
    void OnDestroy() override;

private:
    void UpdateOverlay();
    void OnShowTweenerFinished(tweening::Tweener& tweener);
    void BlockPointers(bool block);

    engine::Handle<tweening::Tweener> _showTweener;
    std::vector<engine::Handle<Popup>> _popups;
    bool _subscribed = false;
};

}  // namespace kor
