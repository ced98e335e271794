// A player opening chests (the free wooden chest, a silver chest for keys, a gold chest bought in the
// store through the local publisher server) in the real game, which is "killed" at seeded random
// moments: the game is dropped without its quit-time save and started again from what was persisted
// (the save folder, and the publisher's save as the welcome screen takes it). Whatever moment it
// is killed at, every chest the persisted state counts as opened holds its content exactly once:
// given (as gifted gold) or waiting, unconsumed, to be shown again; keys are spent only for chests
// opened; and every gold chest the server handed out is opened once.
//
// The chests hold gold only here (server overrides of their configuration): wooden 3, silver 12,
// gold 34. The seed is printed; KOR5_CRASH_SEED=<seed> replays the same kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Application.h"
#include "events/chests/TreasureChestManager.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "publisher/payment/PurchaseFlowSupport.h"
#include "robustness/KillTestSupport.h"

namespace kor::testing {
namespace {

constexpr int Rounds = 3;
constexpr int Kills = 6;
constexpr const char* GoldChestProduct = "kor5.pp4.chest.gold";
const std::map<TreasureChestType, int> GoldOf{
    {TreasureChestType::Wooden, 3}, {TreasureChestType::Silver, 12}, {TreasureChestType::Gold, 34}};

class TreasureChestKillTest : public PurchaseFlowTest {
protected:
    void SetUp() override {
        PurchaseFlowTest::SetUp();
        StartAsTheWelcomeScreenDoes();
        _startSilverKeys = SilverKeysNotEarned();
    }

    // The silver keys of the start balance, with those spent on chests given back.
    Decimal SilverKeysNotEarned() {
        const GameState& state = _game->GameState();
        return state.Balance().GetValue("SilverKey") - state.CurrenciesEarned().GetValue("SilverKey") +
               Decimal(10 * Opened(TreasureChestType::Silver));
    }

    // The chests' configuration as a server would override it: gold only, no chance items.
    static void OverrideChests() {
        const std::map<std::string, std::string> overrides{
            {"Wooden.contains", "[Gold]"},   {"Silver.contains", "[Gold]"},   {"Silver.containsChance", "[]"},
            {"Gold.contains", "[Gold]"},     {"Gold.containsChance", "[]"},   {"Gold.maxBuildings", "0"},
        };
        StorageController::ForeverRoot().GetStorageDict("WebService").Set("OverriddenGameProperties", overrides);
    }

    // After the login: the local game when its newest state has not reached the server, else the
    // server's save (or a new game when the server has none), then the game and its scene.
    void StartAsTheWelcomeScreenDoes() {
        OverrideChests();
        MyGameSever& server = MyGameSever::Instance();
        if (server.SaveNotOnServerUser() != server.UserID) {
            const Outcome outcome = Run([](auto done, auto failed) { MyGameSever::Instance().DownFile(done, failed); });
            ASSERT_EQ(outcome.codes.size(), 1u);
            if (outcome.codes[0] == MyGameSever::CodeSuccess) StorageController::ReplaceGameRootFromString(server.CunDang);
        }
        server.SetSaveAccount(server.UserID);
        OpenGame();
    }

    // The process ends without its quit: nothing more is saved (the test fails if anything is), and
    // the next start reads the folder.
    void Kill() {
        MyGameSever::Instance().Reset();
        ThirdManager::Instance().Reset();
        int saves = 0;
        const Callback<void()> counter = [&saves] { ++saves; };
        StorageController::SerializeEvent() += counter;
        if (_handlerObject != nullptr) engine::GameObject::Destroy(*_handlerObject);
        _handlerObject = nullptr;
        _handler = nullptr;
        _harness.Step(1, 0.0f);
        _game = nullptr;
        _model.reset();
        StorageController::SerializeEvent() -= counter;
        EXPECT_EQ(saves, 0) << "the killed game saved";
        StorageController::Shutdown();
        StorageController::Initialize(_folder.Path());
        // A new process: the client as it starts.
        PointClientAt(_server.Url());
        ASSERT_TRUE(LogIn("buyer"));
        StartAsTheWelcomeScreenDoes();
    }

    TreasureChestManager& Chests() { return _game->TreasureChestManager(); }
    std::int32_t Opened(TreasureChestType type) const {
        const GameStats& stats = _game->GameStats();
        switch (type) {
            case TreasureChestType::Wooden: return stats.NumberOfWoodenChestsOpened();
            case TreasureChestType::Silver: return stats.NumberOfSilverChestsOpened();
            case TreasureChestType::Gold: return stats.NumberOfGoldChestsOpened();
            case TreasureChestType::Platinum: return stats.NumberOfPlatinumChestsOpened();
        }
        return 0;
    }
    std::size_t GoldChestClaims() const {
        std::size_t claims = 0;
        for (const auto& request : _server.Requests(devserver::PublisherServer::GetRewardsPath))
            claims += request.code == devserver::PublisherServer::CodeSuccess ? 1 : 0;
        return claims;
    }

    // Every opened chest once: given or waiting; keys only for silver chests opened; no more gold
    // chests than the server handed out (all of them once nothing is under way).
    void ExpectEveryContentOnce(bool settled) {
        Decimal opened;
        for (const auto& [type, gold] : GoldOf) opened += Decimal(Opened(type) * gold);
        Decimal waiting;
        for (const auto& rewards : Chests().UnconsumedRewards()) waiting += rewards->Reward().GetCurrencies().GetValue("Gold");
        const GameState& state = _game->GameState();
        EXPECT_EQ(state.GiftedBalance().GetValue("Gold") + waiting, opened)
            << "gifted " << state.GiftedBalance().GetValue("Gold").ToString() << " waiting " << waiting.ToString();
        EXPECT_EQ(SilverKeysNotEarned(), _startSilverKeys) << "keys spent without a chest, or a chest without keys";
        if (settled)
            EXPECT_EQ(static_cast<std::size_t>(Opened(TreasureChestType::Gold)), GoldChestClaims());
        else
            EXPECT_LE(static_cast<std::size_t>(Opened(TreasureChestType::Gold)), GoldChestClaims());
        // What waits is shown again.
        std::size_t shown = 0;
        for (const auto& request : _game->PopupManager().OpenedPopupRequests())
            shown += std::dynamic_pointer_cast<TreasureChestPopupRequest>(request) != nullptr ? 1 : 0;
        EXPECT_EQ(shown > 0, !Chests().UnconsumedRewards().empty());
    }

    // The player closes the chest popup on top: the popup gives its content, closes and saves.
    void CloseChestPopup() {
        auto top = std::dynamic_pointer_cast<TreasureChestPopupRequest>(_game->PopupManager().TopPopup());
        if (!top) return;
        Chests().ConsumeRewards(top->Rewards());
        _game->PopupManager().ClosePopup(top, false);
        MyGameSever::Instance().ShangChuanCunDang();
    }

    // Chests opened by kind in this test, whether a kill took them back or not.
    void CountOpenings(const std::map<TreasureChestType, std::int32_t>& before) {
        for (const auto& [type, count] : before) _openings[type] += std::max(0, Opened(type) - count);
    }
    std::map<TreasureChestType, std::int32_t> OpenedNow() const {
        std::map<TreasureChestType, std::int32_t> counts;
        for (const auto& [type, gold] : GoldOf) counts[type] = Opened(type);
        return counts;
    }

    Decimal _startSilverKeys;
    std::map<TreasureChestType, int> _openings;

    // The script: one entry per moment the game may be killed before.
    std::vector<std::function<void()>> Script(int rounds) {
        std::vector<std::function<void()>> moments;
        for (int round = 0; round < rounds; ++round) {
            moments.emplace_back([this] { _harness.Step(1, 8 * 3600.0f); });
            moments.emplace_back([this] {
                if (Chests().CanOpenChest(TreasureChestType::Wooden)) Chests().OpenWoodenChest();
            });
            moments.emplace_back([this] {
                _game->GameState().EarnCurrencies(Currencies::Parse("SilverKey,10"), CurrenciesEarnedReason::Unknown,
                                                  FlyingCurrenciesData(nullptr, 0));
            });
            moments.emplace_back([this] {
                if (Chests().CanOpenChest(TreasureChestType::Silver))
                    Chests().BuyChestWithKeys(*Chests().GetChest(TreasureChestType::Silver));
            });
            moments.emplace_back([this] { _handler->InitiatePurchase(Product(GoldChestProduct), {}, {}); });
            for (int frame = 0; frame < 8; ++frame) moments.emplace_back([this] { _harness.Step(1, 0.0f); });
            moments.emplace_back([this] { StepUntilIdle(); });
            for (int close = 0; close < 3; ++close) moments.emplace_back([this] { CloseChestPopup(); });
            moments.emplace_back([this] {
                engine::Application::NotifyPause(true);
                engine::Application::NotifyPause(false);
                StepUntilIdle();
            });
        }
        return moments;
    }
};

TEST_F(TreasureChestKillTest, NoContentIsLostOrGivenTwiceWhateverMomentTheGameIsKilledAt) {
    std::vector<std::function<void()>> moments = Script(Rounds);
    std::mt19937 random(robustness::KillSeed());
    std::vector<std::size_t> indices(moments.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    std::shuffle(indices.begin(), indices.end(), random);
    const std::set<std::size_t> killBefore(indices.begin(), indices.begin() + Kills);

    for (std::size_t i = 0; i < moments.size(); ++i) {
        if (killBefore.contains(i)) {
            SCOPED_TRACE("killed before moment " + std::to_string(i));
            Kill();
            ExpectEveryContentOnce(false);
        }
        const auto before = OpenedNow();
        moments[i]();
        CountOpenings(before);
    }
    // A round that is not killed, so that every kind is opened at least once; then the last kill,
    // with everything under way finished first; then the player closes what waits.
    for (const auto& moment : Script(1)) {
        const auto before = OpenedNow();
        moment();
        CountOpenings(before);
    }
    StepUntilIdle();
    Kill();
    StepUntilIdle();
    ExpectEveryContentOnce(true);
    while (!Chests().UnconsumedRewards().empty()) {
        const std::size_t before = Chests().UnconsumedRewards().size();
        CloseChestPopup();
        ASSERT_LT(Chests().UnconsumedRewards().size(), before) << "a waiting content is not shown";
    }
    StepUntilIdle();
    ExpectEveryContentOnce(true);
    // The script opened chests of every kind (some of them taken back by a kill).
    for (const auto& [type, gold] : GoldOf) EXPECT_GT(_openings[type], 0) << ToString(type);
}

}  // namespace
}  // namespace kor::testing
