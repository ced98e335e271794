// The minigame popup's reel button: a touch going down on it reels in (the catch happens on the
// touch, not on its release) while the minigame allows a tap; otherwise it is drawn greyed out.
#pragma once

#include <memory>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/EventHandlers.h"
#include "foundation/messaging/Callback.h"

namespace engine {
class Image;
}

namespace kor {

class FishingMinigame;

class FishingMinigamePopupReelButton : public engine::Component, public engine::IPointerDownHandler {
public:
    FishingMinigamePopupReelButton() { SetReceivesFrameCalls(false); }

    // The face and the icon on it (not owned; the button's own children).
    void SetParts(engine::Image* image, engine::Image* icon) {
        _image = image;
        _icon = icon;
    }
    // Follows the minigame's permission to tap (not owned; the popup deinitialises first).
    void Initialize(FishingMinigame& minigame);
    void Deinitialize();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    // The touch's effect, also for the play script and tests.
    void Press();
    bool Greyed() const { return _greyed; }

protected:
    void OnDestroy() override { Deinitialize(); }

private:
    void OnCanCatchChanged(bool canCatch);

    engine::Image* _image = nullptr;
    engine::Image* _icon = nullptr;
    // The minigame, while it lives (the game may be released before the scene at its end).
    FishingMinigame* Minigame() const { return _minigameAlive.expired() ? nullptr : _minigame; }

    FishingMinigame* _minigame = nullptr;  // not owned
    std::weak_ptr<const bool> _minigameAlive;
    bool _greyed = true;
    Callback<void(bool)> _canCatchHandler{
        Callback<void(bool)>::Bind(this, &FishingMinigamePopupReelButton::OnCanCatchChanged)};
};

}  // namespace kor
