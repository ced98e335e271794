// Profit-collect behaviours: what each tap of a full and a multi-tap profit yields, when nothing is
// left, and their storage form read back in the middle of a collection.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/profit/FullProfitCollectBehaviour.h"
#include "city/profit/MultiTapProfitCollectBehaviour.h"

namespace kor::testing {
namespace {

// Parses alternating names and amounts separated by commas; the entries keep the order in which
// the text gives them.
Currencies C(const char* text) { return Currencies::Parse(text); }

// Every tap's yield (in its own order) until the behaviour can no longer collect.
std::vector<std::string> CollectAll(ProfitCollectBehaviour& behaviour) {
    std::vector<std::string> taps;
    // The guard ends the loop after 100 taps, so a behaviour that never runs out fails the
    // comparison instead of hanging the test.
    for (int guard = 0; behaviour.CanCollect() && guard < 100; ++guard) taps.push_back(behaviour.Collect().ToString());
    return taps;
}

std::vector<std::string> Texts(const std::vector<const char*>& currencies) {
    // Expected amounts take the same way through Parse and ToString as the actual ones, so the
    // cases need not know the printed form. Entry order still counts, and an empty text stands for
    // an empty collection.
    std::vector<std::string> texts;
    for (const char* text : currencies) texts.push_back(C(text).ToString());
    return texts;
}

// The keys come in the dictionary's iteration order, so comparing the result with a list checks
// the order as well as the names.
std::vector<std::string> Keys(const StorageDictionary& storage) {
    std::vector<std::string> keys;
    for (const auto& entry : *storage.InternalDictionary()) keys.emplace_back(entry.Key());
    return keys;
}

struct FullCase {
    // The name becomes part of the gtest name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Taps allowed after the first one: 1 means two taps in all.
    std::int32_t extraCollectTimes;
    std::vector<const char*> taps;
};

class FullProfitTest : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullProfitTest, FirstTapWholeLaterTapsWithoutExperience) {
    const FullCase& c = GetParam();
    FullProfitCollectBehaviour full(C("Cash,100,XP,10"), CurrenciesEarnedReason::BuildingCollect, true,
                                    c.extraCollectTimes);
    EXPECT_EQ(full.ProfitCollectBehaviourType(), ProfitCollectBehaviour::BehaviourType::Full);
    EXPECT_TRUE(full.Maxed());
    // Each extra tap pays the whole cash amount again rather than a share of it. With 2 extra
    // times the three taps give 300 Cash together, but XP 10 just once.
    EXPECT_EQ(CollectAll(full), Texts(c.taps));
    EXPECT_FALSE(full.CanCollect());
    EXPECT_EQ(full.TotalProfit().ToString(), C("Cash,100,XP,10").ToString());  // the total stays whole
}

INSTANTIATE_TEST_SUITE_P(Cases, FullProfitTest,
                         ::testing::Values(FullCase{"NoExtra", 0, {"Cash,100,XP,10"}},
                                           FullCase{"OneExtra", 1, {"Cash,100,XP,10", "Cash,100"}},
                                           FullCase{"TwoExtra", 2, {"Cash,100,XP,10", "Cash,100", "Cash,100"}}),
                         [](const ::testing::TestParamInfo<FullCase>& info) { return std::string(info.param.name); });

// The units follow the order of the entries in the text: all 3 Gold come out before the first
// Cash.
TEST(MultiTapProfitTest, OneUnitPerTapInCurrencyOrder) {
    MultiTapProfitCollectBehaviour multiTap(C("Gold,3,Cash,2"), CurrenciesEarnedReason::CurrencyConversion);
    // Declared before the behaviour and so destroyed after it; the handler holds a reference to
    // this counter.
    int collected = 0;
    multiTap.CollectedEvent += [&] { ++collected; };
    EXPECT_EQ(multiTap.ProfitCollectBehaviourType(), ProfitCollectBehaviour::BehaviourType::MultiTap);

    std::vector<std::string> taps;
    std::vector<std::string> remaining;
    // Five taps are expected; the limit of 10 only stops a behaviour that would go on without end.
    while (multiTap.CanCollect() && taps.size() < 10) {
        taps.push_back(multiTap.Collect().ToString());
        // Read straight after the tap, so each remainder belongs to the yield at the same position
        // in taps.
        remaining.push_back(multiTap.RemainingProfit().ToString());
    }
    EXPECT_EQ(taps, Texts({"Gold,1", "Gold,1", "Gold,1", "Cash,1", "Cash,1"}));
    // Used-up currencies leave the remainder.
    EXPECT_EQ(remaining, Texts({"Gold,2,Cash,2", "Gold,1,Cash,2", "Cash,2", "Cash,1", ""}));
    // One event for each unit collected, 3 Gold and 2 Cash.
    EXPECT_EQ(collected, 5);

    // Nothing left: an empty yield and no event.
    EXPECT_TRUE(multiTap.Collect().IsEmpty());
    EXPECT_EQ(collected, 5);
    EXPECT_EQ(multiTap.TotalProfit().ToString(), C("Gold,3,Cash,2").ToString());
}

TEST(MultiTapProfitTest, ZeroEntriesAreSkipped) {
    // The zero entry stands first, so the first tap has to pass over Cash to reach Gold instead of
    // yielding nothing.
    MultiTapProfitCollectBehaviour multiTap(C("Cash,0,Gold,1"), CurrenciesEarnedReason::CurrencyConversion);
    EXPECT_EQ(CollectAll(multiTap), Texts({"Gold,1"}));
    // An entry with a zero amount is not enough to make a behaviour collectable.
    MultiTapProfitCollectBehaviour nothing(C("Gold,0"), CurrenciesEarnedReason::CurrencyConversion);
    EXPECT_FALSE(nothing.CanCollect());
}

// ---- Storage

struct RoundTripCase {
    const char* name;
    std::function<std::unique_ptr<ProfitCollectBehaviour>()> make;
    // Builds the behaviour from its stored form; each case names the concrete class, as the test
    // itself sees only the base class.
    std::function<std::unique_ptr<ProfitCollectBehaviour>(const StorageDictionary&)> restore;
    int tapsBeforeSave;
    // The expected keys of the stored form, in the order in which they are iterated.
    std::vector<std::string> keys;
};

class BehaviourStorageTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BehaviourStorageTest, RestoredBehaviourContinuesWhereItStopped) {
    const RoundTripCase& c = GetParam();
    std::unique_ptr<ProfitCollectBehaviour> original = c.make();
    // The twin receives the same taps but is never saved, so it shows how the collection would
    // have gone on without the interruption.
    std::unique_ptr<ProfitCollectBehaviour> twin = c.make();
    for (int i = 0; i < c.tapsBeforeSave; ++i) {
        original->Collect();
        twin->Collect();
    }
    const StorageDictionary stored = original->Serialize();
    EXPECT_EQ(Keys(stored), c.keys);

    std::unique_ptr<ProfitCollectBehaviour> restored = c.restore(stored);
    EXPECT_EQ(restored->ProfitCollectBehaviourType(), original->ProfitCollectBehaviourType());
    EXPECT_EQ(restored->CurrenciesEarnedReason(), original->CurrenciesEarnedReason());
    EXPECT_EQ(restored->TotalProfit().ToString(), original->TotalProfit().ToString());
    // The rest of the collection is the one the uninterrupted behaviour gives.
    const std::vector<std::string> rest = CollectAll(*twin);
    // Two empty lists would compare equal and prove nothing, so each case must leave at least one
    // tap after the save.
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(CollectAll(*restored), rest);
}

const std::vector<std::string> FullKeys{"TotalProfit", "CurrencyEarnedReason", "CollectTimeRemaining",
                                        "FirstCollectGiven", "Maxed"};
const std::vector<std::string> MultiTapKeys{"TotalProfit", "CurrencyEarnedReason", "RemainingProfit"};

INSTANTIATE_TEST_SUITE_P(
    Cases, BehaviourStorageTest,
    ::testing::Values(
        // After the first tap the rest comes without experience; before it, with.
        RoundTripCase{"FullAfterFirstTap",
                      [] {
                          // Two extra times and one tap before the save leave two taps, each of
                          // Cash 75 without XP.
                          return std::make_unique<FullProfitCollectBehaviour>(
                              C("Cash,75,XP,7.5"), CurrenciesEarnedReason::BuildingCollect, false, 2);
                      },
                      [](const StorageDictionary& s) { return std::make_unique<FullProfitCollectBehaviour>(s); }, 1,
                      FullKeys},
        RoundTripCase{"FullBeforeFirstTap",
                      [] {
                          // With no tap before the save two are left: Cash 75 with XP 7.5, then
                          // Cash 75 alone.
                          return std::make_unique<FullProfitCollectBehaviour>(
                              C("Cash,75,XP,7.5"), CurrenciesEarnedReason::BuildingCollect, false, 1);
                      },
                      [](const StorageDictionary& s) { return std::make_unique<FullProfitCollectBehaviour>(s); }, 0,
                      FullKeys},
        RoundTripCase{"MultiTapMidway",
                      [] {
                          // Two taps use up 2 of the 3 Gold, so the save falls inside a currency:
                          // Gold 1 and Cash 2 remain, which makes three more taps.
                          return std::make_unique<MultiTapProfitCollectBehaviour>(
                              C("Gold,3,Cash,2"), CurrenciesEarnedReason::CurrencyConversion);
                      },
                      [](const StorageDictionary& s) { return std::make_unique<MultiTapProfitCollectBehaviour>(s); }, 2,
                      MultiTapKeys}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(BehaviourStorageTest, StoredValuesAndDefaults) {
    FullProfitCollectBehaviour full(C("Cash,10"), CurrenciesEarnedReason::BuildingCollect, true, 1);
    full.Collect();
    const StorageDictionary stored = full.Serialize();
    EXPECT_EQ(stored.Get<std::int32_t>("CurrencyEarnedReason", -1),
              static_cast<std::int32_t>(CurrenciesEarnedReason::BuildingCollect));
    // The first tap does not count against the extra times: one was granted and one is still
    // stored. FirstCollectGiven alone records that the first tap is over. The fallback -1 makes an
    // absent key fail here.
    EXPECT_EQ(stored.Get<std::int32_t>("CollectTimeRemaining", -1), 1);
    EXPECT_TRUE(stored.Get<bool>("FirstCollectGiven", false));
    EXPECT_TRUE(stored.Get<bool>("Maxed", false));
    EXPECT_EQ(Currencies(stored.GetStorageDict("TotalProfit")).ToString(), C("Cash,10").ToString());

    // Nothing stored: nothing to collect, reason Unknown, not maxed.
    const StorageDictionary empty;
    const FullProfitCollectBehaviour noFull(empty);
    EXPECT_FALSE(noFull.CanCollect());
    EXPECT_FALSE(noFull.Maxed());
    EXPECT_EQ(noFull.CurrenciesEarnedReason(), CurrenciesEarnedReason::Unknown);
    // KeyCount also counts zero entries, so 0 shows that there are no entries at all, which is
    // stricter than IsEmpty.
    EXPECT_EQ(noFull.TotalProfit().KeyCount(), 0);
    const MultiTapProfitCollectBehaviour noMultiTap(empty);
    EXPECT_FALSE(noMultiTap.CanCollect());
    EXPECT_EQ(noMultiTap.RemainingProfit().KeyCount(), 0);
    EXPECT_EQ(empty.InternalDictionary()->Size(), 0u);  // reading adds nothing to the save
}

}  // namespace
}  // namespace kor::testing
