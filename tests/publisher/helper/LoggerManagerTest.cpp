// The helper library's logger: the facade's forms, the level mask, the prefix of the logging method,
// and the secrets that no level lets into a line.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/LogRedaction.h"
#include "engine/testing/RecordingLog.h"
#include "publisher/helper/LoggerManager.h"
#include "publisher/helper/logger.h"

namespace {

using engine::LogType;
using kor::SDKHelp::ILog;
using kor::SDKHelp::logger;
using kor::SDKHelp::LoggerLevel;
using kor::SDKHelp::LoggerManager;

// The tests call the logger facade, which hands each message to the current ILog, by default the
// LoggerManager; that one filters by level, adds the prefix and writes to the engine log, where
// _log records it. The facade's target, the manager and the registered secrets outlive a single
// test, so they are reset around each one. Otherwise a level switched off in one test would
// silence the next.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { LoggerManager::ResetInstance(); }
    void TearDown() override {
        // A secret left behind would also be masked in the lines of later tests.
        engine::LogRedaction::ClearSecrets();
        logger::ResetLog();
        LoggerManager::ResetInstance();
    }

    engine::testing::RecordingLog _log;
};

// Logs from a method of its own, so that the prefix has a class and a method to name.
struct PayBridge {
    void Report(std::string_view order) {
        const std::array<std::string, 2> args = {std::string(order), "CNY"};
        // The expected prefix names this struct and this method, so renaming either, or moving the
        // call elsewhere, changes the text the test below compares.
        logger::error("order {0} paid in {1}", args);
    }
};

TEST_F(LoggerTest, EachLevelWritesToItsEngineLevelWithTheMethodThatLogged) {
    PayBridge().Report("K5-1");
    ASSERT_EQ(_log.Entries().size(), 1u);
    EXPECT_EQ(_log.Entries()[0].text, "PayBridge:Report - order K5-1 paid in CNY");
    EXPECT_EQ(_log.Entries()[0].type, LogType::Error);

    logger::debug("d");
    logger::info(42);
    logger::warn(std::string("w"));
    // Entry 0 is the error from Report; debug, info and warn follow as 1 to 3. The engine has one
    // plain level for both debug and info.
    ASSERT_EQ(_log.Entries().size(), 4u);
    EXPECT_EQ(_log.Entries()[1].type, LogType::Log);
    EXPECT_EQ(_log.Entries()[2].type, LogType::Log);
    EXPECT_EQ(_log.Entries()[3].type, LogType::Warning);
    // The one-argument forms log "{0}" with the text: braces in it are not read as placeholders.
    logger::info("{1} stays");
    EXPECT_NE(_log.Entries().back().text.find("{1} stays"), std::string::npos);
    EXPECT_NE(_log.Entries()[2].text.find("42"), std::string::npos);
    // Without a source location there is no method to name, and the prefix is empty instead of a
    // placeholder.
    EXPECT_EQ(LoggerManager::GetPrefix(std::nullopt), "");
}

TEST_F(LoggerTest, TheMaskLetsThroughOnlyTheLevelsThatAreOn) {
    LoggerManager& manager = LoggerManager::GetInstance();
    // A manager fresh from the reset has all four levels on; the steps below count on that.
    for (LoggerLevel level : {LoggerLevel::Debug, LoggerLevel::Info, LoggerLevel::Warn, LoggerLevel::Error}) {
        EXPECT_TRUE(manager.IsLogLevel(level));
    }
    manager.DelLogLevel(LoggerLevel::Error);
    logger::error("not written");
    logger::warn("written");
    EXPECT_FALSE(_log.Contains("not written"));
    EXPECT_TRUE(_log.Contains(LogType::Warning, "written"));
    manager.ClearLevel();
    logger::warn("also not written");
    // The one entry is the first warning. The count also covers "also not written", which a text
    // search for "written" could not tell apart.
    EXPECT_EQ(_log.Entries().size(), 1u);
    manager.AddLogLevel(LoggerLevel::Error);
    // After ClearLevel the mask holds just the level added here: Error is bit 4, so the value is
    // 16.
    EXPECT_EQ(manager.LogLevelMask(), 1u << 4);
    logger::error("back");
    EXPECT_TRUE(_log.Contains(LogType::Error, "back"));
}

TEST_F(LoggerTest, NoLevelLetsASecretOrASaveTextIntoALine) {
    engine::LogRedaction::SetSecret("publisher.token", "0123456789abcdef0123456789abcdef");
    engine::LogRedaction::SetSecret("publisher.channelUserName", "player-one");
    std::string save;
    // Twenty pieces of 10 characters give an unbroken run of 200. It is not registered as a
    // secret, so the log has to recognise it by its form.
    for (int i = 0; i < 20; ++i) save += "U2F2ZTEyMw";
    const std::array<std::string, 3> args = {"0123456789abcdef0123456789abcdef", "player-one", save};
    logger::debug("token {0} of {1}: {2}", args);
    logger::error("token {0} of {1}: {2}", args);
    // Both lines are still written; the secrets are taken out of them, the messages are not
    // dropped.
    ASSERT_EQ(_log.Entries().size(), 2u);
    for (const auto& entry : _log.Entries()) {
        // The search is for half of the token, so a token masked only in part fails as well.
        EXPECT_EQ(entry.text.find("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(entry.text.find("player-one"), std::string::npos);
        EXPECT_EQ(entry.text.find("U2F2ZTEyMw"), std::string::npos);
    }
}

TEST_F(LoggerTest, AReplacedOrUnsetLogTakesTheFacadesMessages) {
    struct Recorder final : ILog {
        std::vector<std::string> lines;
        void debug(std::string_view f, std::span<const std::string>, const std::source_location&) override {
            lines.push_back("debug " + std::string(f));
        }
        void info(std::string_view f, std::span<const std::string>, const std::source_location&) override {
            lines.push_back("info " + std::string(f));
        }
        void warn(std::string_view f, std::span<const std::string>, const std::source_location&) override {
            lines.push_back("warn " + std::string(f));
        }
        // Error also keeps the first argument, which shows that the one-argument form passes "{0}"
        // and the text separately.
        void error(std::string_view f, std::span<const std::string> a, const std::source_location&) override {
            lines.push_back("error " + std::string(f) + " " + (a.empty() ? "" : a[0]));
        }
    } recorder;
    // The facade now points at a local object, so it has to be turned away from it before the test
    // ends.
    logger::SetLog(&recorder);
    logger::error("x");
    logger::warn("y");
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"error {0} x", "warn {0}"}));
    logger::SetLog(nullptr);
    logger::error("nowhere");
    // This covers the whole test so far: what the recorder took did not reach the engine log
    // either, and with no log set the message is dropped without a crash.
    EXPECT_TRUE(_log.Entries().empty());
    // Reset, the facade finds the log manager again, made anew after its own reset.
    logger::ResetLog();
    LoggerManager::ResetInstance();
    logger::error("somewhere");
    EXPECT_TRUE(_log.Contains(LogType::Error, "somewhere"));
}

TEST_F(LoggerTest, ARegisteredCallbackHearsTheEngineLogUntilUnregistered) {
    std::vector<std::string> heard;
    LoggerManager& manager = LoggerManager::GetInstance();
    // The callback listens to the engine log itself, so lines written without the facade reach it
    // too. It holds a reference to heard and must be unregistered by its id before heard goes
    // away.
    const int id = manager.RegisterLogCallback(
        [&heard](const std::string& text, const std::string&, LogType) { heard.push_back(text); });
    engine::Log::Info("one");
    manager.UnRegisterLogCallback(id);
    engine::Log::Info("two");
    EXPECT_EQ(heard, std::vector<std::string>{"one"});
}

}  // namespace
