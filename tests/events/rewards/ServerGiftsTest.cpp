// The web service's gifts: given once each, only under a user id seen at an earlier pull, never
// again under that id (also when the server drops a gift and sends it later), shown in the reward
// popup and kept across a restart while their popup is open; rewards handed in by other features.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "buildings/BuildModeTestSupport.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "events/rewards/RewardProperties.h"
#include "events/rewards/ServerGifts.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/IServerProperties.h"

namespace kor::testing {
namespace {

Currencies C(const char* text) { return Currencies::Parse(text); }

// The web service as the gifts see it: the last answer, the user id, the pull-completed event.
class FakeWebService final : public IServerProperties {
public:
    const PropertyMap& Properties() const override { return _properties; }
    std::int64_t UserId() const override { return _userId; }
    void Answer(std::int64_t userId, PropertyMap properties) {
        _userId = userId;
        _properties = std::move(properties);
        PullRequestCompletedEvent.Invoke(_properties);
    }
    void Set(std::int64_t userId, PropertyMap properties) {
        _userId = userId;
        _properties = std::move(properties);
    }

private:
    PropertyMap _properties;
    std::int64_t _userId = -1;
};

class ServerGiftsTest : public BuildModeTest {
protected:
    void SetUp() override {
        BuildModeTest::SetUp();
        _limits = std::make_unique<RewardProperties>(
            PropertiesDictionary(Parser::ParsePropertyFileFormat("rewards.maxAmountFromOutside=5000\n")),
            RewardProperties::BaseKeyName);
        Popups().PopupOpenedEvent += PopupManager::PopupOpenedEventHandler(
            [this](const PopupRequestPtr& request) { _opened.push_back(request); });
    }
    void TearDown() override {
        _gifts.reset();
        Popups().ClearAllPopups();
        BuildModeTest::TearDown();
    }

    static StorageDictionary Storage() { return StorageController::GameRoot().GetStorageDict("ServerGifts"); }
    void Start() { _gifts = std::make_unique<ServerGifts>(Storage(), _web, Popups(), *_tiles, *_limits); }
    // Saves and ends the game (the popup views go with it), then starts the next one on the save.
    void Restart() {
        _gifts->Serialize();
        _gifts.reset();
        Popups().ClearAllPopups();
        _opened.clear();
        Start();
    }
    // The rewards of the reward popups opened since the last call.
    std::vector<Reward> TakeOpened() {
        std::vector<Reward> rewards;
        for (const PopupRequestPtr& request : _opened)
            rewards.push_back(std::static_pointer_cast<ReceiveRewardPopupRequest>(request)->GetReward());
        _opened.clear();
        return rewards;
    }
    // Collects in the top reward popup as the player does: the popup gives and reports the reward.
    void CollectTop() {
        const auto request = std::static_pointer_cast<ReceiveRewardPopupRequest>(Popups().TopPopup());
        ASSERT_NE(request, nullptr);
        request->OnCollect()(request->GetReward());
        Popups().ClosePopup(request, true);
    }
    std::set<std::string> StoredConsumed(std::int64_t userId) const {
        const std::vector<std::string> keys =
            Storage().GetStorageDict(ServerGifts::ConsumedGiftsByUserKey).GetList<std::string>(std::to_string(userId));
        return {keys.begin(), keys.end()};
    }

    std::unique_ptr<RewardProperties> _limits;
    FakeWebService _web;
    std::unique_ptr<ServerGifts> _gifts;
    std::vector<PopupRequestPtr> _opened;
};

TEST_F(ServerGiftsTest, GiftSequence) {
    using Map = IServerProperties::PropertyMap;
    struct Step {
        const char* what;
        std::int64_t userId;
        Map answer;
        std::vector<const char*> shown;  // the rewards of the popups that open, in order
    };
    const std::vector<Step> steps{
        {"first start with id 42: the gifts there are seen, not given", 42,
         {{"gift.1", "G10"}, {"gift.2", "C500"}, {"userId", "42"}}, {}},
        {"a new gift in the next pull", 42, {{"gift.1", "G10"}, {"gift.2", "C500"}, {"gift.3", "SK2"}}, {"SilverKey,2"}},
        {"the server drops gift.1", 42, {{"gift.2", "C500"}, {"gift.3", "SK2"}}, {}},
        {"and sends it again: never given twice under one id", 42,
         {{"gift.1", "G10"}, {"gift.2", "C500"}, {"gift.3", "SK2"}}, {}},
        {"another user id: its gifts are seen, not given", 43, {{"gift.1", "G10"}, {"gift.4", "G1"}}, {}},
        {"a gift of 43 then", 43, {{"gift.1", "G10"}, {"gift.4", "G1"}, {"gift.5", "C7"}}, {"Cash,7"}},
        {"no user id: nothing is given and the owner is forgotten", -1, {{"gift.6", "G2"}}, {}},
        {"back to 42: a new owner again, its own keys are kept", 42, {{"gift.1", "G10"}, {"gift.7", "G3"}}, {}},
        {"42's next pull gives only what 42 never had", 42,
         {{"gift.1", "G10"}, {"gift.3", "SK2"}, {"gift.7", "G3"}, {"gift.8", "G4"}}, {"Gold,4"}},
    };
    _web.Set(steps[0].userId, steps[0].answer);
    Start();
    EXPECT_TRUE(TakeOpened().empty()) << steps[0].what;
    _gifts->Serialize();
    EXPECT_EQ(Storage().Get<std::int64_t>(ServerGifts::OwnerIdKey, 0), 42);
    EXPECT_EQ(StoredConsumed(42), (std::set<std::string>{"gift.1", "gift.2"}));

    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Step& step = steps[i];
        _web.Answer(step.userId, step.answer);
        const std::vector<Reward> shown = TakeOpened();
        ASSERT_EQ(shown.size(), step.shown.size()) << step.what;
        for (std::size_t k = 0; k < shown.size(); ++k)
            EXPECT_EQ(shown[k].GetCurrencies(), C(step.shown[k])) << step.what;
        EXPECT_EQ(_gifts->OwnerId(), step.userId) << step.what;
        while (Popups().IsShowingPopup()) CollectTop();
    }
    _gifts->Serialize();
    EXPECT_EQ(StoredConsumed(42), (std::set<std::string>{"gift.1", "gift.2", "gift.3", "gift.7", "gift.8"}));
    EXPECT_EQ(StoredConsumed(43), (std::set<std::string>{"gift.1", "gift.4", "gift.5"}));
}

TEST_F(ServerGiftsTest, CollectingGivesTheGiftOnceAndEmptiesThePendingPart) {
    _web.Set(42, {});
    Start();
    _web.Answer(42, {{"gift.10", "G10"}});
    ASSERT_EQ(TakeOpened().size(), 1u);
    EXPECT_EQ(_gifts->PendingReward().GetCurrencies(), C("Gold,10"));
    CollectTop();
    EXPECT_TRUE(_gifts->PendingReward().IsEmpty());
    EXPECT_TRUE(_gifts->UndeliveredReward().IsEmpty());
    // A restart shows nothing: the gift was collected and its key is kept.
    Restart();
    _web.Answer(42, {{"gift.10", "G10"}});
    EXPECT_TRUE(TakeOpened().empty());
}

// The popup reports the reward as given, in which cranes and levels read 0: what was shown is what
// leaves the pending part, so a collected crane is not shown (and given) again at the next start.
TEST_F(ServerGiftsTest, ACollectedCraneGiftIsNotPendingAnyMore) {
    _web.Set(42, {});
    Start();
    _web.Answer(42, {{"gift.1", "CR1,G2"}});
    const auto request = std::static_pointer_cast<ReceiveRewardPopupRequest>(Popups().TopPopup());
    ASSERT_NE(request, nullptr);
    request->OnCollect()(Reward(C("Crane,0,Gold,2")));
    Popups().ClosePopup(request, true);
    EXPECT_TRUE(_gifts->PendingReward().IsEmpty());
    Restart();
    EXPECT_TRUE(TakeOpened().empty());
}

TEST_F(ServerGiftsTest, APopupOpenAtQuitIsShownAgainAtTheNextStart) {
    _web.Set(42, {});
    Start();
    _web.Answer(42, {{"gift.1", "G10"}, {"gift.2", "Bhouse"}});
    ASSERT_EQ(TakeOpened().size(), 1u);
    // The game ends with the popup open; the gift's key is consumed, the reward is kept.
    Restart();
    const std::vector<Reward> again = TakeOpened();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].GetCurrencies(), C("Gold,10"));
    ASSERT_EQ(again[0].Buildings().size(), 1u);
    EXPECT_EQ(again[0].Buildings()[0]->BaseKey(), "house");
    CollectTop();
    Restart();
    EXPECT_TRUE(TakeOpened().empty());
}

TEST_F(ServerGiftsTest, HandedInRewardsShowAtOnceOrQueued) {
    _web.Set(42, {});
    Start();
    // Something else is open: a queued reward waits, an immediate one opens on top.
    Popups().RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(Reward(C("Cash,1")), true));
    _opened.clear();
    _gifts->AddGift(C("Gold,5"));
    _gifts->ReceiveUndeliveredGifts(true);
    EXPECT_TRUE(TakeOpened().empty());
    EXPECT_EQ(_gifts->PendingReward().GetCurrencies(), C("Gold,5"));

    _gifts->AddGift(C("Cash,300"));
    _gifts->AddGift(Reward(C("Gold,1")));
    _gifts->ReceiveUndeliveredGifts(false);
    const std::vector<Reward> shown = TakeOpened();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].GetCurrencies(), C("Cash,300,Gold,1"));
    EXPECT_EQ(Popups().OpenedPopupRequests().size(), 2u);
    // Nothing left to show: a further call opens nothing.
    _gifts->ReceiveUndeliveredGifts(false);
    EXPECT_TRUE(TakeOpened().empty());
}

TEST_F(ServerGiftsTest, OlderSavesListOfConsumedKeysCountsForTheOwner) {
    Storage().Set(ServerGifts::OwnerIdKey, std::int64_t{42});
    Storage().Set(ServerGifts::ConsumedGiftsKey, std::vector<std::string>{"gift.1"});
    _web.Set(42, {{"gift.1", "G10"}, {"gift.2", "G2"}});
    Start();
    const std::vector<Reward> shown = TakeOpened();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].GetCurrencies(), C("Gold,2"));
    _gifts->Serialize();
    EXPECT_FALSE(Storage().Contains(ServerGifts::ConsumedGiftsKey));
    EXPECT_EQ(StoredConsumed(42), (std::set<std::string>{"gift.1", "gift.2"}));
}

TEST_F(ServerGiftsTest, ReleasedGiftsHearNoMorePulls) {
    _web.Set(42, {});
    Start();
    _gifts->Release();
    _web.Answer(42, {{"gift.1", "G10"}});
    EXPECT_TRUE(TakeOpened().empty());
    EXPECT_TRUE(_gifts->ConsumedGifts().empty());
}

}  // namespace
}  // namespace kor::testing
