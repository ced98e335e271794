/*
 * Checks the ordered key-value data exchanged with the backend and the conversion of currency
 * amounts from and to it. The first test covers typed reads, where a missing key or an unsuitable
 * type gives an empty result instead of an error. The others cover both directions of the
 * conversion: reading is strict and logs what it rejects, while writing passes on each given name.
 */
#include <string>

#include <gtest/gtest.h>

#include "currency/Currencies.h"
#include "foundation/config/ConfigTestSupport.h"
#include "online/GSData.h"

namespace kor {
namespace {

TEST(GSDataTest, TypedReadsAndOrder) {
    GSData data;
    data.AddNumber("Long", std::int64_t{5}).AddNumber("Double", 2.5).AddString("Text", "hi").AddBoolean("Flag", true);
    data.AddNumber("Long", std::int64_t{6});  // replaces, keeps the position
    GSData inner;
    inner.AddNumber("Major", 1);
    data.AddObject("Version", inner);

    ASSERT_EQ(data.Count(), 5u);
    EXPECT_EQ(data.BaseData()[0].Key, "Long");
    EXPECT_EQ(data.GetLong("Long"), 6);
    // Numbers convert between the numeric reads: the integer 6 reads as 6.0, and 2.5 loses its
    // fraction and reads as 2. Text and numbers do not convert into each other.
    EXPECT_EQ(data.GetDouble("Long"), 6.0);
    EXPECT_EQ(data.GetInt("Double"), 2);
    EXPECT_EQ(data.GetString("Text"), "hi");
    EXPECT_EQ(data.GetString("Long"), std::nullopt);
    EXPECT_EQ(data.GetBoolean("Flag"), true);
    EXPECT_EQ(data.GetDouble("Missing"), std::nullopt);
    ASSERT_NE(data.GetGSData("Version"), nullptr);
    EXPECT_EQ(data.GetGSData("Version")->GetInt("Major"), 1);
    EXPECT_EQ(data.GetGSData("Text"), nullptr);
}

TEST(CurrenciesBackendFormTest, ReadsOnlyDoublesOfTheGiftCurrencies) {
    testing::LogCapture log;
    GSData data;
    // Cash fails for being an integer and GoldKey for being text, while Crane has the right type
    // but an unknown name. Each is logged in entry order and skipped, so Token after them is still
    // read.
    data.AddNumber("Gold", 5.0).AddNumber("Cash", std::int64_t{100}).AddNumber("Crane", 1.0);
    data.AddNumber("SilverKey", 2.5).AddString("GoldKey", "3").AddNumber("Token", 7.0);
    Currencies gift = Currencies::Parse(data);
    EXPECT_EQ(gift, (Currencies{{"Gold", 5}, {"SilverKey", Decimal::Parse("2.5")}, {"Token", 7}}));
    EXPECT_EQ(gift.GetCurrency(0).Name(), "Gold");
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(log.Errors()[0], "GS Currency value can not be converted to dobule: Int64");
    EXPECT_EQ(log.Errors()[1], "Unknown currency type in GS Currency: Crane");
    EXPECT_EQ(log.Errors()[2], "GS Currency value can not be converted to dobule: String");

    // A value beyond the decimal range is skipped, not a failure.
    GSData huge;
    huge.AddNumber("Gold", 1e300);
    EXPECT_TRUE(Currencies::Parse(huge).IsEmpty());
}

TEST(CurrenciesBackendFormTest, WritesEveryNameAsDecimal) {
    // Crane is written here although reading reports it as unknown, and a zero amount keeps its
    // entry.
    Currencies sent{{"Cash", 100}, {"Crane", Decimal::Parse("1.5")}, {"Gold", 0}};
    GSData data = sent.ToGSData();
    ASSERT_EQ(data.Count(), 3u);
    EXPECT_EQ(data.BaseData()[0].Key, "Cash");
    EXPECT_EQ(data.BaseData()[1].Key, "Crane");
    ASSERT_TRUE(std::holds_alternative<Decimal>(data.BaseData()[1].Data));
    EXPECT_EQ(std::get<Decimal>(data.BaseData()[1].Data), Decimal::Parse("1.5"));
    // A stored decimal can also be read as a double.
    EXPECT_EQ(data.GetDouble("Gold"), 0.0);
}

}  // namespace
}  // namespace kor
