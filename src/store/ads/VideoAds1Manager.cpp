/*
 * Runs one free-keys video from confirmation to payment. The popup's green button leads to ShowAd,
 * whose callback either raises VideoFailedEvent or records the pause, announces the reward and
 * queues the popup that pays the keys.
 */
#include "store/ads/VideoAds1Manager.h"

#include <memory>

#include "engine/platform/Random.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "events/rewards/Reward.h"
#include "localization/Localization.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "store/ads/FreeKeysCooldown.h"

namespace kor {

namespace {

const engine::Sprite* UISprite(UISpriteType type) {
    return UISpriteAssetCollection::IsAvailable() ? UISpriteAssetCollection::Instance()->GetSprite(type) : nullptr;
}

}  // namespace

VideoAds1Manager::VideoAds1Manager(StorageDictionary storage, AdProviderPool& adProviderPool,
                                   CriticalProcesses& criticalProcesses, PopupManager& popupManager,
                                   RoutineRunner& routineRunner, const VideoAds1Properties& properties,
                                   IRewardedVideoPlugin* plugin)
    : BaseVideoAdsManager(std::move(storage), adProviderPool, criticalProcesses, routineRunner, properties, plugin),
      _popupManager(&popupManager) {}

// The green button's handler captures this manager, so the manager must still exist when the
// player confirms.
void VideoAds1Manager::WatchVideoForKeys() {
    auto request = std::make_shared<GenericPopupRequest>(std::string(ConfirmScreenName), false);
    request->SetTexts(Localization::Key("watch_video"),
                      Localization::Format(Localization::Key("watch_video_popup_text_simple"), {Localization::Key("free_keys")}), nullptr)
        .SetIcon(UISprite(UISpriteType::Keys))
        .SetGreenOkButton([this] { OnWatchVideoConfirmed(); }, UISprite(UISpriteType::VideoSmallest))
        .SetRedCancelButton();
    _popupManager->RequestPopup(request);
}

// Reports a video that could not start; one that starts and then fails is reported by
// OnKeysVideoWatched through the same event.
void VideoAds1Manager::OnWatchVideoConfirmed() {
    engine::Log::Info("免费钥匙广告");
    if (!ShowAd(Callback<void(bool, bool)>::Bind(this, &VideoAds1Manager::OnKeysVideoWatched), VideoSource::FreeKeys))
        VideoFailedEvent.Invoke();
}

// The integer Range leaves out its upper end, hence the + 1: a minimum of 1 and a maximum of 3
// draw from Range(1, 4), giving 1, 2 or 3.
Currency VideoAds1Manager::DrawKeys() const {
    const VideoAds1Properties& properties = Properties();
    const float draw = engine::Random::Value();
    if (draw <= properties.GoldKeysChance())
        return Currency::GoldKeyCurrency(engine::Random::Range(properties.MinGoldKeys(), properties.MaxGoldKeys() + 1));
    return Currency::SilverKeyCurrency(engine::Random::Range(properties.MinSilverKeys(), properties.MaxSilverKeys() + 1));
}

void VideoAds1Manager::OnKeysVideoWatched(bool success, bool /*clicked*/) {
    if (!success) {
        VideoFailedEvent.Invoke();
        return;
    }
    // The pause is recorded before the event, so a listener that reads RemainingSeconds already
    // sees it running.
    FreeKeysCooldown::Reset();
    KeysRewardedEvent.Invoke();
    // The reward popup gives the keys when it closes.
    _popupManager->RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(Reward(DrawKeys()), false));
}

}  // namespace kor
