// The splash scene's skip control: a click on its element calls its handler (the splash loader's
// SkipAnimation).
#pragma once

#include "engine/core/Component.h"
#include "engine/events/EventHandlers.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class SplashSkipButton final : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit SplashSkipButton(Callback<void()> onClick) : _onClick(std::move(onClick)) { SetReceivesFrameCalls(false); }

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    Callback<void()> _onClick;
};

}  // namespace kor
