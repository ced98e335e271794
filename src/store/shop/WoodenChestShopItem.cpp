/*
 * Keeps the tile in step with the chest manager in two ways: the manager's change event runs
 * UpdateState, and Update refreshes the countdown between events. Both work only while the tile is
 * visible, because SetVisible starts and stops them. Initialize has to come first, since without a
 * manager SetVisible(true) starts nothing.
 */
#include "store/shop/WoodenChestShopItem.h"

#include <utility>

#include "engine/core/Time.h"
#include "events/chests/TreasureChestManager.h"
#include "localization/Localization.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

namespace {
// The countdown shows the time left once per this many real seconds.
constexpr float TickSeconds = 1.0f;
}  // namespace

// The handler is bound to this object, so it must not stay subscribed once the object is gone.
WoodenChestShopItem::~WoodenChestShopItem() { StopListening(); }

void WoodenChestShopItem::Initialize(TreasureChestManager& treasureChestManager, std::function<void()> onClick) {
    // Has to run before _manager is replaced, because the handler is removed from the manager held
    // at that moment. Listening resumes with the next SetVisible(true).
    StopListening();
    _manager = &treasureChestManager;
    ShopItem::Initialize(std::move(onClick), Localization::Key("rewards.collect"));
    const bool video = _manager->ShouldWatchVideoToOpenWoodenChest();
    _activeOpenButton = video ? _parts.OpenWithVideoButton : _parts.OpenInstantlyButton;
    if (_parts.OpenWithVideoButton != nullptr) _parts.OpenWithVideoButton->GetGameObject().SetActive(video);
    if (_parts.OpenInstantlyButton != nullptr) _parts.OpenInstantlyButton->GetGameObject().SetActive(!video);
}

void WoodenChestShopItem::SetVisible(bool visible) {
    ShopItem::SetVisible(visible);
    if (visible && _manager != nullptr) {
        // The flag keeps a repeated SetVisible(true) from subscribing twice, while the state is
        // still refreshed.
        if (!_listening) _manager->ChestOpenableChangedEvent += _openableHandler;
        _listening = true;
        UpdateState();
    } else {
        StopTimer();
        StopListening();
    }
}

// Two separate answers are used: the buttons, banner and picture follow whether the chest can be
// opened, the countdown follows whether the wait has expired.
void WoodenChestShopItem::UpdateState() {
    if (_manager == nullptr) return;
    _openable = _manager->CanOpenChest(TreasureChestType::Wooden);
    if (_parts.OpenNowBanner != nullptr) _parts.OpenNowBanner->SetActive(_openable);
    if (_activeOpenButton != nullptr) _activeOpenButton->SetInteractable(_openable);
    if (_parts.FrameButton != nullptr) _parts.FrameButton->SetInteractable(_openable);
    if (_parts.ChestImage != nullptr)
        _parts.ChestImage->SetMaterial(
            MaterialAssetCollection::Find(_openable ? MaterialType::UIClip : MaterialType::UIClipGreyscale));
    const bool expired = _manager->WoodenChestTimeExpired();
    if (_parts.TimerGroup != nullptr) _parts.TimerGroup->SetActive(!expired);
    // Stopped first so that the expired branch leaves no countdown running; otherwise it restarts
    // with a full second ahead.
    StopTimer();
    if (expired) {
        ShowPrice(Localization::Key("rewards.collect"));
        return;
    }
    _timerRunning = true;
    _sinceTick = 0;
    ShowTimeRemaining();
}

// The same text goes to the timer and to the price's place.
void WoodenChestShopItem::ShowTimeRemaining() {
    if (_manager == nullptr) return;
    ILocalizedStringPtr remaining = Localization::FullTimeSpan(_manager->WoodenChestTimeRemaining(), false);
    if (_parts.TimerText != nullptr) _parts.TimerText->SetText(remaining->Translate());
    ShowPrice(remaining);
}

void WoodenChestShopItem::Update() {
    if (!_timerRunning) return;
    // Unscaled time keeps the countdown independent of game speed. With 0.7 gathered and a frame
    // of 2.5 seconds, the sum is 3.2: the text is refreshed once and 0.2 carries over.
    _sinceTick += engine::Time::UnscaledDeltaTime();
    if (_sinceTick < TickSeconds) return;
    // One showing per second, however many seconds the frame took.
    while (_sinceTick >= TickSeconds) _sinceTick -= TickSeconds;
    ShowTimeRemaining();
}

void WoodenChestShopItem::StopTimer() {
    _timerRunning = false;
}

// Can be called repeatedly: the flag makes a second call, such as the destructor's after
// OnDestroy, do nothing.
void WoodenChestShopItem::StopListening() {
    if (_listening && _manager != nullptr) _manager->ChestOpenableChangedEvent -= _openableHandler;
    _listening = false;
}

void WoodenChestShopItem::OnDestroy() {
    StopListening();
    ShopItem::OnDestroy();
}

}  // namespace kor
