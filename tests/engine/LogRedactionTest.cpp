// Secrets and save texts never reach a log line: not the console, not a log handler.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogRedaction.h"
#include "engine/testing/RecordingLog.h"

namespace {

using engine::LogRedaction;

class LogRedactionTest : public ::testing::Test {
protected:
    void TearDown() override { LogRedaction::ClearSecrets(); }
};

// A save text as the game writes it: Base64 of binary data, with its "/" and "+" and padding.
const std::string SaveText =
    "AAEAAAD/////AQAAAAAAAAAMAgAAAEJLb3I1LlNhdmUsIFZlcnNpb249MS4wLjEuMCwgQ3VsdHVyZT1uZXV0cmFs"
    "BQEAAAAQS29yNS5TYXZlLkdhbWVSb290AgAAAAVMZXZlbAdDdXJyZW5jeQAACAIAAAAHAAAACgs+==";

TEST_F(LogRedactionTest, RegisteredSecretsAndSaveTextsAreMaskedAndTheRestIsKept) {
    LogRedaction::SetSecret("publisher.token", "0123456789abcdef0123456789abcdef");
    LogRedaction::SetSecret("publisher.userId", "100001");
    LogRedaction::SetSecret("publisher.sign", "c2lnbmVk==");
    LogRedaction::SetSecret("short", "1");  // too short to mask
    struct Case {
        std::string message;
        std::string logged;
    };
    const std::array<Case, 7> cases = {{
        {"login: token 0123456789abcdef0123456789abcdef for 100001", "login: token *** for ***"},
        {"sign=c2lnbmVk==&Lang=en", "sign=***&Lang=en"},
        {"{\"file\":\"" + SaveText + "\"}", "{\"file\":\"***\"}"},
        {"upload: 1 save, 1482 characters", "upload: 1 save, 1482 characters"},
        // A path is made of short names between "/"s, however long it is.
        {"cannot read /work/checkout/build/debug/tests/engine/data/Storage/Data12/backup/old",
         "cannot read /work/checkout/build/debug/tests/engine/data/Storage/Data12/backup/old"},
        {"a hex digest d41d8cd98f00b204e9800998ecf8427e", "a hex digest d41d8cd98f00b204e9800998ecf8427e"},
        {"AnExecutedPlacementAgreesWithTheBalanceTheGridTheWarehouseTheStatisticsAndTheSave failed",
         "AnExecutedPlacementAgreesWithTheBalanceTheGridTheWarehouseTheStatisticsAndTheSave failed"},
    }};
    engine::testing::RecordingLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(LogRedaction::Apply(c.message), c.logged);
        engine::Log::Error(c.message);
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().back().text, c.logged);
    }
}

TEST_F(LogRedactionTest, ANewValueReplacesTheOldAndAnEmptyOneDropsTheName) {
    LogRedaction::SetSecret("publisher.token", "first-token-value");
    LogRedaction::SetSecret("publisher.token", "second-token-value");
    EXPECT_EQ(LogRedaction::Apply("first-token-value second-token-value"), "first-token-value ***");
    LogRedaction::SetSecret("publisher.token", "");
    EXPECT_FALSE(LogRedaction::Redacts("second-token-value"));
}

}  // namespace
