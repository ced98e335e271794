// One tab of a tab bar: its background shows whether it is the active tab; hiding a tab hides its
// object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace kor {

class TabButtonView final : public engine::Component {
public:
    TabButtonView() { SetReceivesFrameCalls(false); }

    void Setup(engine::Image* background, const engine::Sprite* inactiveSprite, const engine::Sprite* activeSprite);

    bool IsActive() const { return _isActive; }
    // The background switches to the active or the inactive sprite.
    void SetIsActive(bool active);
    bool IsVisible() const { return GetGameObject().ActiveSelf(); }
    void SetIsVisible(bool visible) { GetGameObject().SetActive(visible); }

private:
    const engine::Sprite* _inactiveTabBackgroundSprite = nullptr;
    const engine::Sprite* _activeTabBackgroundSprite = nullptr;
    engine::Handle<engine::Image> _tabBackground;
    bool _isActive = false;
};

}  // namespace kor
