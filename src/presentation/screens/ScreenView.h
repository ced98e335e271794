// The stack of analytics screen names: popups, the tutorial dialog, the welcome view, the islands
// and the world map push and pop the name of what they show. The name on top, or the bottom name set
// by the island or the world map when nothing is pushed ("none" when there is neither), is reported
// whenever it changes. The report goes to the analytics facade, which sits above this library: the
// composition root sets the reporter.
//
// Process-wide and static, like the screen it describes. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/messaging/Callback.h"

namespace kor {

// A push, a successful pop and a new bottom name go through Update(), which works out the current
// name and reports it when it differs from the last one. RemoveBottomScreenView, Reset and
// SetReporter skip that step, so a reporter set late hears nothing until the next change. Names
// are matched by exact text, so a pop has to pass the same text as the push.
class ScreenView {
public:
    using Reporter = Callback<void(std::string_view screenName)>;

    // The members are static and share one stack, so there is nothing an instance could hold.
    ScreenView() = delete;

    // The screen under all pushed ones (the island or the world map).
    static void SetBottomScreenView(std::string name);
    // Clears the bottom name when it is this one; the reported name stays until the next change.
    static void RemoveBottomScreenView(std::string_view name);
    // The same name may be on the stack several times and then needs as many pops. Nothing is
    // reported when the new top equals the name reported last. The constants below are string
    // views, so a caller must build a std::string from one explicitly, while the pop takes it as
    // it is.
    static void PushScreenView(std::string name);
    // Removes the first occurrence of the old name (if any), then pushes the new one.
    static void UpdateScreenView(std::string_view oldScreenName, std::string newScreenName);
    // Removes the first occurrence of the name; reports when one was removed.
    static void PopScreenView(std::string_view name);

    // The name reported last (none before the first report).
    static const std::optional<std::string>& CurrentScreenView() { return State().Current; }
    // Receives every change of the current name (may be empty).
    static void SetReporter(Reporter reporter) { State().Report = std::move(reporter); }
    // Back to the empty stack, no bottom name and nothing reported (a new game scene, tests).
    static void Reset();

    // Stands in when nothing is pushed and the bottom name is unset or empty. An empty pushed name
    // is not replaced: it is reported as an empty text.
    static constexpr std::string_view ScreenNone = "none";
    static constexpr std::string_view ScreenWelcomeScene = "welcome_scene";
    static constexpr std::string_view ScreenTutorialDialog = "tutorial_dialog";
    static constexpr std::string_view ScreenWorldMap = "worldmap";
    static constexpr std::string_view ScreenWorldmapVisiting = "worldmap_visiting";
    // {0} is a placeholder that this class does not fill: it stores and reports a text as given.
    // The caller formats the name first and has to pop the formatted text, since "island_{0}"
    // would not match a pushed "island_3".
    static constexpr std::string_view ScreenIslandFormat = "island_{0}";
    // With 3 for {0} this gives "island_visiting_3", a different name from "island_3", so a pop of
    // one does not remove the other.
    static constexpr std::string_view ScreenIslandVisitingFormat = "island_visiting_{0}";
    static constexpr std::string_view ScreenVideoAdColony = "video_adcolony";
    static constexpr std::string_view ScreenVideoVungle = "video_vungle";
    static constexpr std::string_view ScreenVideoAdMob = "video_admob";
    static constexpr std::string_view ScreenInterstitialAdMob = "interstitial_admob";
    // SettingsPopup::ScreenName holds the same text as a constant of its own; a change to one does
    // not reach the other.
    static constexpr std::string_view ScreenPopupSettings = "settings";
    static constexpr std::string_view ScreenPopupBuyExpansion = "buy_expansion";
    static constexpr std::string_view ScreenPopupDailyReward = "daily_reward";
    static constexpr std::string_view ScreenPopupDailyRewardCollect = "daily_reward_collect";
    static constexpr std::string_view ScreenPopupLevelUp = "level_up";
    static constexpr std::string_view ScreenPopupCrossPromo = "cross_promo";
    // The text says currencies where the constant says reward; the text is what gets reported.
    static constexpr std::string_view ScreenPopupReceiveReward = "receive_currencies";
    static constexpr std::string_view ScreenPopupKeyDeals = "key_deals";
    static constexpr std::string_view ScreenPopupFishingMinigame = "fishing_minigame";
    static constexpr std::string_view ScreenPopupWheelOfFortune = "wheel_of_fortune";
    static constexpr std::string_view ScreenPopupMoreCashGold = "more_cash_gold";
    static constexpr std::string_view ScreenPopupCraneOffer = "crane_offer";
    static constexpr std::string_view ScreenPopupFlyingStartDeal = "flying_start_deal";
    static constexpr std::string_view ScreenPopupUnavailableSurface = "unavailable_surface";
    static constexpr std::string_view ScreenPopupWatchKeyVideoConfirm = "watch_key_video_confirm";
    static constexpr std::string_view ScreenPopupExpansionChestLocked = "expansion_chest_locked";
    static constexpr std::string_view ScreenPopupCityAdvisor = "city_advisor";
    static constexpr std::string_view ScreenPopupCraneHire = "crane_hire";
    static constexpr std::string_view ScreenPopupLanguageConfirm = "language_confirm";
    static constexpr std::string_view ScreenPopupTutorialQuitConfirm = "tutorial_quit_confirm";
    static constexpr std::string_view ScreenPopupPurchaseLoading = "purchase_loading";
    static constexpr std::string_view ScreenPopupPurchaseFailed = "purchase_failed";
    static constexpr std::string_view ScreenPopupPurchaseConsumed = "purchase_consumed";
    static constexpr std::string_view ScreenPopupQuitGameConfirm = "quit_game_confirm";
    static constexpr std::string_view ScreenPopupUpdateAvailable = "update_available";
    static constexpr std::string_view ScreenPopupBuildingWarehouse = "building_warehouse";
    static constexpr std::string_view ScreenPopupBuildingWarehouseBuySlotConfirm = "building_warehouse_buy_slot_confirm";
    static constexpr std::string_view ScreenPopupRoadBuilding = "road_building";
    static constexpr std::string_view ScreenPopupRoadBuildingConfirm = "road_building_confirm";
    static constexpr std::string_view ScreenPopupCommunityWalkerBalloon = "community_walker_balloon";
    static constexpr std::string_view ScreenPopupResidentialWalkerBalloon = "residential_walker_balloon";
    static constexpr std::string_view ScreenPopupUnemployedWalkerBalloon = "unemployed_walker_balloon";
    static constexpr std::string_view ScreenPopupUpgradeWalkerBalloon = "upgrade_walker_balloon";
    // The same text as ScreenPopupOneTimeOfferBuilding below. Pops compare text, not constants, so
    // the two are indistinguishable if both are pushed bare.
    static constexpr std::string_view ScreenPopupBuilding = "building";
    static constexpr std::string_view ScreenPopupBuildConfirm = "build_confirm";
    static constexpr std::string_view ScreenPopupBuildingDemolishConfirm = "building_demolish_confirm";
    static constexpr std::string_view ScreenPopupBuildingCantUpgrade = "building_cant_upgrade";
    static constexpr std::string_view ScreenPopupGSLogin = "gs_login";
    static constexpr std::string_view ScreenPopupGSLoginSuccess = "gs_login_success";
    static constexpr std::string_view ScreenPopupGSRegister = "gs_register";
    static constexpr std::string_view ScreenPopupGSRegisterSuccess = "gs_register_success";
    static constexpr std::string_view ScreenPopupGSError = "gs_error";
    static constexpr std::string_view ScreenPopupLogoutConfirm = "logout_confirm";
    static constexpr std::string_view ScreenPopupLinkConfirm = "link_confirm";
    static constexpr std::string_view ScreenPopupLinkDevice = "link_device";
    static constexpr std::string_view ScreenPopupLinkDeviceSuccess = "link_device_success";
    static constexpr std::string_view ScreenPopupLinkGetCode = "link_get_code";
    static constexpr std::string_view ScreenPopupLinkUseCode = "link_use_code";
    // ScreenPopupOneTimeOfferTreasureChest has this text too, so only the filled one-time-offer
    // name tells the two screens apart.
    static constexpr std::string_view ScreenPopupTreasureChest = "treasure_chest";
    static constexpr std::string_view ScreenPopupTreasureChestContents = "treasure_chest_contents";
    static constexpr std::string_view ScreenPopupBuyChestConfirm = "buy_chest_confirm";
    // Spelled cloud_storage, while the three conflict names after it start with cloudstorage. A
    // filter on one prefix does not find the other.
    static constexpr std::string_view ScreenPopupCloudStorageConflict = "cloud_storage_conflict";
    static constexpr std::string_view ScreenPopupCloudStorageConflictConfirm = "cloudstorage_conflict_confirm";
    static constexpr std::string_view ScreenPopupCloudStorageConflictGameVersion = "cloudstorage_conflict_game_version";
    static constexpr std::string_view ScreenPopupCloudStorageConflictError = "cloudstorage_conflict_error";
    static constexpr std::string_view ScreenPopupRatingRequest = "rating_request";
    static constexpr std::string_view ScreenPopupRatingLike = "rating_like";
    static constexpr std::string_view ScreenPopupRatingDislike = "rating_dislike";
    // Needs its {0} filled before the push. Moving from one filled name to another fits
    // UpdateScreenView, which does not report the screen underneath in between.
    static constexpr std::string_view ScreenPopupShopFormat = "shop_{0}";
    static constexpr std::string_view ScreenPopupBWPMenuFormat = "bwp_{0}";
    static constexpr std::string_view ScreenPopupFriendDeclineConfirm = "friend_decline_confirm";
    static constexpr std::string_view ScreenPopupFriendRequestSentSuccess = "friend_request_sent_success";
    static constexpr std::string_view ScreenPopupFriendInviteCodeError = "friend_invite_code_error";
    static constexpr std::string_view ScreenPopupGiftError = "gift_error";
    static constexpr std::string_view ScreenPopupNewsletterSuccess = "newsletter_success";
    static constexpr std::string_view ScreenPopupNewsletterError = "newsletter_error";
    // With "treasure_chest" for {0} this becomes "one_time_offer_treasure_chest".
    static constexpr std::string_view ScreenPopupOneTimeOfferFormat = "one_time_offer_{0}";
    static constexpr std::string_view ScreenPopupOneTimeOfferTreasureChest = "treasure_chest";
    static constexpr std::string_view ScreenPopupOneTimeOfferBuilding = "building";
    // A complete name with no placeholder, unlike the two words above it, which lack the
    // one_time_offer prefix.
    static constexpr std::string_view ScreenPopupOneTimeOfferConfirmClose = "one_time_offer_confirm_close";
    // With "fishing" for {0} this becomes "special_quest_fishing"; the fishing minigame popup has
    // a separate name, "fishing_minigame".
    static constexpr std::string_view ScreenPopupSpecialQuestFormat = "special_quest_{0}";
    static constexpr std::string_view ScreenPopupSpecialQuestFishing = "fishing";
    // The four words below are bare endings: "airship" for {0} gives "speedup_airship".
    static constexpr std::string_view ScreenPopupSpeedupFormat = "speedup_{0}";
    static constexpr std::string_view ScreenPopupSpeedupBuildingUpgrade = "building_upgrade";
    static constexpr std::string_view ScreenPopupSpeedupBuildingConstruction = "building_construction";
    static constexpr std::string_view ScreenPopupSpeedupBuildingDemolish = "building_demolish";
    static constexpr std::string_view ScreenPopupSpeedupAirship = "airship";
    // Two placeholders, and both need a value: "local" and "top" give "leaderboards_local_top".
    // The order matters, as "leaderboards_top_local" would be another name.
    static constexpr std::string_view ScreenPopupLeaderboardsFormat = "leaderboards_{0}_{1}";
    static constexpr std::string_view ScreenPopupLeaderboardsLocal = "local";
    static constexpr std::string_view ScreenPopupLeaderboardsGlobal = "global";
    static constexpr std::string_view ScreenPopupLeaderboardsAroundMe = "around_me";
    static constexpr std::string_view ScreenPopupLeaderboardsTop = "top";
    // The prefix is quests, in the plural, so "daily" gives "quests_daily".
    static constexpr std::string_view ScreenPopupQuestFormat = "quests_{0}";
    static constexpr std::string_view ScreenPopupQuestDaily = "daily";
    static constexpr std::string_view ScreenPopupQuestOngoing = "ongoing";

private:
    // The whole state of the class. Reset clears the names but leaves the reporter, so it need not
    // be set again afterwards.
    struct Stack {
        // The last element is the top. Removal searches from the front, so of two equal names the
        // older one goes: with "building", "shop_a", "building", a pop of "building" leaves that
        // name on top and reports nothing.
        std::vector<std::string> ScreenViews;
        // Kept apart from the pushed names, so setting it while something is pushed changes
        // nothing in the report until the stack runs empty.
        std::optional<std::string> BottomScreenView;
        // Holds the last name worked out, even when no reporter was set to receive it. Without a
        // value the next Update() reports whatever it finds, "none" included.
        std::optional<std::string> Current;
        Reporter Report;
    };
    // Hands out a reference to a function-local static, created on the first call, so it is ready
    // even for callers that run during static initialisation.
    static Stack& State();
    // Works out the name again from the stack, so callers need not know whether their change
    // touched the top.
    static void Update();
};

}  // namespace kor
