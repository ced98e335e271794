// The free wooden chest in the shop: openable (at once, or through a video in saves that need one)
// when its wait is over; until then greyed, with the time left counting down once per real second
// while the tile shows.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/messaging/Callback.h"
#include "store/shop/ChestShopItem.h"

namespace kor {

class InteractableButton;
class TreasureChestManager;

class WoodenChestShopItem final : public ChestShopItem {
public:
    struct Parts {
        engine::GameObject* OpenNowBanner = nullptr;
        InteractableButton* OpenInstantlyButton = nullptr;
        InteractableButton* OpenWithVideoButton = nullptr;
        engine::GameObject* TimerGroup = nullptr;
        engine::Text* TimerText = nullptr;
        // The tile's own button: a tap on the tile opens the chest too, so it waits like the open buttons.
        engine::Selectable* FrameButton = nullptr;
        engine::Image* ChestImage = nullptr;
    };

    ~WoodenChestShopItem() override;

    void SetParts(Parts parts) { _parts = parts; }
    // The manager is not owned and outlives the item.
    void Initialize(TreasureChestManager& treasureChestManager, std::function<void()> onClick);
    void SetVisible(bool visible) override;
    TreasureChestType ChestType() const override { return TreasureChestType::Wooden; }

    bool Openable() const { return _openable; }
    // The countdown runs (shown and waiting).
    bool TimerRunning() const { return _timerRunning; }
    // The open button of this save (the video one when a video is needed).
    InteractableButton* ActiveOpenButton() const { return _activeOpenButton; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateState();
    void ShowTimeRemaining();
    void StopTimer();
    void StopListening();

    Parts _parts;
    TreasureChestManager* _manager = nullptr;  // not owned
    InteractableButton* _activeOpenButton = nullptr;  // not owned: one of the parts
    bool _openable = false;
    bool _listening = false;
    bool _timerRunning = false;
    float _sinceTick = 0;
    Callback<void()> _openableHandler{Callback<void()>::Bind(this, &WoodenChestShopItem::UpdateState)};
};

}  // namespace kor
