// The sales: what the server properties start (and what they do not), replacement and the running
// sale's end on the trusted clock, the stored sale across a restart, and the push-message form.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/MessagingSale.h"
#include "events/offers/Sale.h"
#include "events/offers/SaleManager.h"
#include "events/offers/SaleManagerProperties.h"
#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/config/Parser.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/time/ClockTestSupport.h"

namespace kor::testing {
namespace {

// The web service as the sales see it: the last answer and the pull-completed event.
class FakeWebService final : public IServerProperties {
public:
    const PropertyMap& Properties() const override { return _properties; }
    void Set(PropertyMap properties) { _properties = std::move(properties); }
    // The answer is stored before the event goes out, so a listener that reads Properties() in its
    // handler sees the same map it was handed. Set stores without raising the event, which leaves
    // the manager's constructor as the only place that can notice it.
    void Answer(PropertyMap properties) {
        _properties = std::move(properties);
        PullRequestCompletedEvent.Invoke(_properties);
    }

private:
    PropertyMap _properties;
};

// Both lines matter: with the type line alone the server's announcements are still ignored, as the
// first test shows.
constexpr const char* TakesServerSales = "saleManager.type=saleManager\nsaleManager.ignoreDorvanServerSales=false\n";

// Runs one SaleManager at a time on a fake web service, the game's storage and the test clock.
// SetUp prepares the runner and a configuration that takes server sales, but no manager: each test
// first arranges the web answer or the storage, then calls Start.
class SaleManagerTest : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        _runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        UseConfig(TakesServerSales);
    }
    void TearDown() override {
        // The manager is built on the runner, and Start's listener writes to this fixture, so the
        // manager goes first, while both still exist.
        _manager.reset();
        _runner.reset();
        ClockTest::TearDown();
    }

    // Call this only while no manager is running: it destroys the properties object that the
    // previous manager was constructed from.
    void UseConfig(const std::string& text) {
        _properties = std::make_unique<SaleManagerProperties>(PropertiesDictionary(Parser::ParsePropertyFileFormat(text)),
                                                              SaleManagerProperties::BaseKeyName);
    }
    static StorageDictionary Storage() { return StorageController::GameRoot().GetStorageDict("SaleManager"); }
    // The listener is added after the constructor has run, so a change raised during construction
    // never reaches _changes. Reset an earlier manager before calling this: the new one is built
    // before the assignment destroys the old, and for that time both would exist on the same web
    // service and storage.
    SaleManager& Start() {
        _manager = std::make_unique<SaleManager>(Storage(), _web, *_runner, *_properties);
        _manager->SaleChangedEvent += SaleManager::SaleChangedEventHandler(
            [this](const std::optional<Sale>& oldSale, const std::optional<Sale>& newSale) {
                _changes.emplace_back(oldSale, newSale);
            });
        return *_manager;
    }
    // Stands for quitting and starting again: the state is saved while the old manager still
    // lives, and the recorded changes are dropped so that later checks count only those of the new
    // manager.
    SaleManager& Restart() {
        _manager->Serialize();
        _manager.reset();
        _changes.clear();
        return Start();
    }
    // One frame of that many seconds: the trusted clock moves by as much.
    void Pass(double seconds) { Harness().Step(1, static_cast<float>(seconds)); }
    // The seconds are text, as in the web service's property map, so a test can also pass an empty
    // value or a word.
    static IServerProperties::PropertyMap Announce(std::string type, std::string seconds) {
        return {{"saletype", std::move(type)}, {"saleseconds", std::move(seconds)}};
    }
    // Needs a running sale: the expiration is dereferenced without a check.
    static double SecondsLeft(const SaleManager& manager) {
        return (*manager.CurrentSaleExpiration() - AntiCheatDateTime::UtcNow()).TotalSeconds();
    }

    FakeWebService _web;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<SaleManagerProperties> _properties;
    std::unique_ptr<SaleManager> _manager;
    // The old and the new sale of each change heard, in order; an empty old one means a start, an
    // empty new one an end.
    std::vector<std::pair<std::optional<Sale>, std::optional<Sale>>> _changes;
};

TEST_F(SaleManagerTest, TheConfigurationDefaultsIgnoreServerSales) {
    for (const char* config : {"", "saleManager.type=saleManager\n"}) {
        SCOPED_TRACE(config);
        UseConfig(config);
        // Both ways in are tried, the answer already there at the start and one from a later pull,
        // with different types so that neither could pass for the other.
        _web.Set(Announce("cash", "3600"));
        SaleManager& manager = Start();
        _web.Answer(Announce("gold", "3600"));
        EXPECT_FALSE(manager.CurrentSale().has_value());
        EXPECT_FALSE(manager.HasCashSale());
        EXPECT_FALSE(manager.CurrentSaleExpiration().has_value());
        EXPECT_TRUE(_changes.empty());
        // The manager has to go before the next round's UseConfig replaces the properties it was
        // built from.
        _manager.reset();
    }
}

TEST_F(SaleManagerTest, ServerPropertiesStartASaleOfTheNamedCurrencies) {
    struct Case {
        const char* saleType;
        SaleType expected;
        std::vector<std::string> warnings;
    };
    // The type is split at its commas without trimming, so "cash, gold" yields "cash" and " gold";
    // the space is part of the unknown word, hence the two spaces in its warning. A trailing comma
    // yields an empty word, which is warned about too. Known words combine as flags, so a repeated
    // "gold" changes nothing.
    const Case cases[] = {
        {"cash", SaleType::CashSale, {}},
        {"gold", SaleType::GoldSale, {}},
        {"cash,gold", SaleType::CashGoldSale, {}},
        {"gold,cash,gold", SaleType::CashGoldSale, {}},
        // Exact words only: a capitalised or padded word names nothing, yet the sale (of no type) runs.
        {"Cash", SaleType::None, {"Unknown sale type: Cash"}},
        {"cash, gold", SaleType::CashSale, {"Unknown sale type:  gold"}},
        {"cash,", SaleType::CashSale, {"Unknown sale type: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saleType);
        // A fresh capture for each case keeps the warnings of earlier cases out of the comparison.
        LogCapture log;
        SaleManager& manager = Start();
        _web.Answer(Announce(c.saleType, "3600"));
        ASSERT_TRUE(manager.CurrentSale().has_value());
        EXPECT_EQ(manager.CurrentSale()->SaleType(), c.expected);
        EXPECT_EQ(manager.CurrentSale()->SaleSource(), SaleSource::DorvanServer);
        // Masking the expected type gives both answers from one value: CashGoldSale passes both
        // masks, None passes neither.
        EXPECT_EQ(manager.HasCashSale(), (c.expected & SaleType::CashSale) != SaleType::None);
        EXPECT_EQ(manager.HasGoldSale(), (c.expected & SaleType::GoldSale) != SaleType::None);
        EXPECT_NEAR(SecondsLeft(manager), 3600.0, 0.001);
        EXPECT_EQ(log.Warnings(), c.warnings);
        ASSERT_EQ(_changes.size(), 1u);
        EXPECT_FALSE(_changes[0].first.has_value());
        EXPECT_EQ(_changes[0].second, manager.CurrentSale());
        _manager.reset();
        _changes.clear();
        // Without this the next manager would take this case's announcement in its constructor,
        // and the change checked above would then have an old sale instead of none.
        _web.Set({});
    }
}

TEST_F(SaleManagerTest, SecondsThatAreNotPositiveOrNoNumberOrAnEmptyTypeStartNothing) {
    // Zero, negative, not a number, empty, missing seconds, empty type, missing type, and nothing
    // at all. One manager hears them all in turn, so a sale started by any of them would show at
    // once.
    const std::vector<IServerProperties::PropertyMap> answers = {
        Announce("cash", "0"),   Announce("cash", "-5"),   Announce("cash", "soon"), Announce("cash", ""),
        {{"saletype", "cash"}},  Announce("", "3600"),     {{"saleseconds", "3600"}}, {},
    };
    SaleManager& manager = Start();
    for (const auto& answer : answers) {
        _web.Answer(answer);
        EXPECT_FALSE(manager.CurrentSale().has_value());
    }
    EXPECT_TRUE(_changes.empty());
}

TEST_F(SaleManagerTest, AnAnnouncementAtStartIsTakenAtOnce) {
    // Set raises no event, so the sale can only come from what the constructor reads.
    _web.Set(Announce("gold", "600"));
    SaleManager& manager = Start();
    EXPECT_TRUE(manager.HasGoldSale());
    EXPECT_NEAR(SecondsLeft(manager), 600.0, 0.001);
}

TEST_F(SaleManagerTest, ADifferentTypeReplacesTheSaleAndTheSameTypeDoesNotExtendIt) {
    SaleManager& manager = Start();
    // In seconds from here: the gold sale would end at 3600. The cash sale that replaces it at 600
    // ends at 4200, and hearing the same announcement again at 1200 leaves that end alone. The
    // steps below then reach 4199, past the gold sale's end and one second before the cash sale's,
    // and 4201, just after it.
    _web.Answer(Announce("gold", "3600"));
    Pass(600);
    _web.Answer(Announce("cash", "3600"));
    EXPECT_TRUE(manager.HasCashSale());
    EXPECT_FALSE(manager.HasGoldSale());
    ASSERT_EQ(_changes.size(), 2u);
    EXPECT_EQ(_changes[1].first->SaleType(), SaleType::GoldSale);
    EXPECT_EQ(_changes[1].second->SaleType(), SaleType::CashSale);
    const DateTime end = *manager.CurrentSaleExpiration();
    Pass(600);
    _web.Answer(Announce("cash", "3600"));
    EXPECT_EQ(*manager.CurrentSaleExpiration(), end);
    EXPECT_EQ(_changes.size(), 2u);
    // The replaced gold sale's end does not end the cash sale.
    Pass(2999);
    EXPECT_TRUE(manager.HasCashSale());
    Pass(2);
    EXPECT_FALSE(manager.CurrentSale().has_value());
    ASSERT_EQ(_changes.size(), 3u);
    EXPECT_FALSE(_changes[2].second.has_value());
    // The server keeps announcing it: the next pull starts a new sale of the full length.
    _web.Answer(Announce("cash", "3600"));
    EXPECT_NEAR(SecondsLeft(manager), 3600.0, 0.001);
}

TEST_F(SaleManagerTest, APushSaleIsNotReplacedByTheServer) {
    SaleManager& manager = Start();
    const DateTime end = AntiCheatDateTime::UtcNow().AddSeconds(100);
    manager.SetCurrentSale(Sale(end, SaleType::GoldSale, SaleSource::Firebase));
    // The type differs from the running sale's, which would replace a sale that came from the
    // server; here the running sale's source prevents it.
    _web.Answer(Announce("cash", "3600"));
    EXPECT_TRUE(manager.HasGoldSale());
    EXPECT_FALSE(manager.HasCashSale());
    // A later push sale of another type does replace it.
    manager.SetCurrentSale(Sale(end, SaleType::CashSale, SaleSource::Firebase));
    EXPECT_TRUE(manager.HasCashSale());
    manager.SetCurrentSale(std::nullopt);
    EXPECT_FALSE(manager.CurrentSale().has_value());
    // Gold starting, cash replacing it and the clearing make three; the server's refused
    // announcement raised no change.
    EXPECT_EQ(_changes.size(), 3u);
}

TEST_F(SaleManagerTest, ASavedSaleIsRestoredAndEndsAtItsTimeOrAtOnce) {
    SaleManager& first = Start();
    _web.Answer(Announce("cash,gold", "100"));
    // A copy, because the manager it comes from is destroyed by the restart below.
    const Sale sale = *first.CurrentSale();
    // The comma operator makes the save happen before the storage is read.
    const StorageDictionary stored = (first.Serialize(), Storage().GetStorageDict(SaleManager::CurrentSaleKey));
    EXPECT_EQ(stored.Get<std::int64_t>(Sale::ExpirationKey, 0), sale.Expiration().Ticks());
    // The type and the source are stored as plain numbers, 3 for cash and gold together and 2 for
    // the server. Renumbering either enum would make existing saves read back as something else.
    EXPECT_EQ(stored.Get<std::int32_t>(Sale::SaleTypeKey, 0), 3);
    EXPECT_EQ(stored.Get<std::int32_t>(Sale::SaleSourceKey, 0), 2);

    // With no announcement waiting, the second manager can have the sale only from storage.
    _web.Set({});
    SaleManager& second = Restart();
    EXPECT_EQ(second.CurrentSale(), sale);
    EXPECT_TRUE(_changes.empty());
    // The sale lasts 100 seconds from its announcement: at 99 it still runs, at 101 it has ended.
    // The time carries on from the saved expiration and does not begin anew with the restart.
    Pass(99);
    EXPECT_TRUE(second.HasCashSale());
    Pass(2);
    EXPECT_FALSE(second.CurrentSale().has_value());
    second.Serialize();
    // Saving without a sale removes the entry that the restart's save had written, so an ended
    // sale leaves nothing to restore.
    EXPECT_FALSE(Storage().Contains(SaleManager::CurrentSaleKey));

    // A sale whose end passed while the game was closed ends as the game starts.
    Storage().Set(SaleManager::CurrentSaleKey, sale.Serialize());
    SaleManager& third = Restart();
    EXPECT_FALSE(third.CurrentSale().has_value());
    // The change is raised inside the constructor, before the test listens: the sale is simply gone.
    EXPECT_TRUE(_changes.empty());
}

TEST_F(SaleManagerTest, AServerDurationBeyondTheCalendarEndsAtItsLastInstant) {
    SaleManager& manager = Start();
    // The text is a valid positive number but far more seconds than a DateTime can hold, so the
    // end is held at the largest tick count instead of overflowing.
    _web.Answer(Announce("cash", "1e300"));
    ASSERT_TRUE(manager.HasCashSale());
    EXPECT_EQ(manager.CurrentSaleExpiration()->Ticks(), DateTime::MaxTicks);
}

TEST_F(SaleManagerTest, ReleasedItHearsNoMorePulls) {
    SaleManager& manager = Start();
    manager.Release();
    // A second release must do no harm. The manager still exists after it, so the silence below
    // comes from the release and not from its destruction.
    manager.Release();
    _web.Answer(Announce("cash", "3600"));
    EXPECT_FALSE(manager.CurrentSale().has_value());
}

TEST_F(SaleManagerTest, APushMessageNamesItsSaleInAnyLetterCase) {
    struct Case {
        std::map<std::string, std::string> data;
        std::optional<SaleType> expected;
    };
    // Keys and values match in any case and with their words in either order, such as "typesale"
    // with "salegold". Unlike the server's property, a bare "cash" is not accepted here, and a
    // missing or unreadable duration gives no sale at all.
    const Case cases[] = {
        {{{"SaleType", "CashSale"}, {"saleDuration", "60"}}, SaleType::CashSale},
        {{{"typesale", "salegold"}, {"durationsale", "60"}}, SaleType::GoldSale},
        {{{"saletype", "goldcashsale"}, {"saleduration", "60"}}, SaleType::CashGoldSale},
        {{{"saletype", "cash"}, {"saleduration", "60"}}, std::nullopt},
        {{{"saletype", "cashsale"}}, std::nullopt},
        {{{"saleduration", "60"}}, std::nullopt},
        {{{"saletype", "cashsale"}, {"saleduration", "later"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Sale> sale = Sale::ParseFromFirebaseMessage(c.data);
        // This has to stop the test on a mismatch, since the expected type is dereferenced below
        // whenever a sale was parsed.
        ASSERT_EQ(sale.has_value(), c.expected.has_value());
        if (!sale) continue;
        EXPECT_EQ(sale->SaleType(), *c.expected);
        EXPECT_EQ(sale->SaleSource(), SaleSource::Firebase);
        EXPECT_NEAR((sale->Expiration() - AntiCheatDateTime::UtcNow()).TotalSeconds(), 60.0, 0.001);
    }
    // The facade's holder in this build stays empty: claiming gives nothing.
    MessagingSale holder;
    EXPECT_FALSE(holder.ClaimSale().has_value());
}

TEST_F(SaleManagerTest, TheTextFormNamesTheTypeAndTheTimeLeft) {
    // The time left is measured when the text is made, so no frame may pass in between: 3600
    // seconds read as 01:00:00.
    const Sale sale(AntiCheatDateTime::UtcNow().AddSeconds(3600), SaleType::CashGoldSale, SaleSource::DorvanServer);
    EXPECT_EQ(sale.ToString(), "[Sale: CashGoldSale (Expires in: 01:00:00)]");
}

}  // namespace
}  // namespace kor::testing
