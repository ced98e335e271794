// A tappable interface element of the start-up scenes: a click on its object calls its handler.
#pragma once

#include "engine/core/Component.h"
#include "engine/events/EventHandlers.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class SceneButton final : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit SceneButton(Callback<void()> onClick) : _onClick(std::move(onClick)) { SetReceivesFrameCalls(false); }

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    Callback<void()> _onClick;
};

}  // namespace kor
