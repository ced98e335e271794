#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(Log, HandlersReceiveTextTypeAndTraceAndCanBeRemoved) {
    std::vector<std::pair<std::string, engine::LogType>> seen;
    std::string lastTrace;
    int id = engine::Log::AddLogReceived([&](const std::string& text, const std::string& trace, engine::LogType type) {
        seen.emplace_back(text, type);
        lastTrace = trace;
    });
    engine::Log::Info("hello");
    engine::Log::Error("broken");
    engine::Log::RemoveLogReceived(id);
    engine::Log::Warning("unseen");

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("hello"), engine::LogType::Log));
    EXPECT_EQ(seen[1], std::make_pair(std::string("broken"), engine::LogType::Error));
    EXPECT_FALSE(lastTrace.empty()) << "errors carry the current stack trace";
}

TEST(Log, LoggingInsideAHandlerDoesNotRecurse) {
    int calls = 0;
    int id = engine::Log::AddLogReceived([&](const std::string&, const std::string&, engine::LogType) {
        ++calls;
        engine::Log::Error("from the handler");
    });
    engine::Log::Error("outer");
    engine::Log::RemoveLogReceived(id);
    EXPECT_EQ(calls, 1);
}

}  // namespace
