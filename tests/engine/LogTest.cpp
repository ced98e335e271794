/*
 * Checks the path of a log message from Log::Info, Warning or Error to the handlers added with
 * AddLogReceived. Each test adds a handler that collects what it is given, logs some messages,
 * removes the handler by its id and then compares. The handlers capture local variables by
 * reference and the list of handlers outlives a test, so each must be removed before its test
 * returns, which also means before an ASSERT can end it early.
 */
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
    // Logged after the removal, so the count of 2 below also shows that the handler is gone.
    engine::Log::Warning("unseen");

    ASSERT_EQ(seen.size(), 2u);
    // A message from Info arrives with the type named LogType::Log.
    EXPECT_EQ(seen[0], std::make_pair(std::string("hello"), engine::LogType::Log));
    EXPECT_EQ(seen[1], std::make_pair(std::string("broken"), engine::LogType::Error));
    EXPECT_FALSE(lastTrace.empty()) << "errors carry the current stack trace";
}

TEST(Log, LoggingInsideAHandlerDoesNotRecurse) {
    int calls = 0;
    int id = engine::Log::AddLogReceived([&](const std::string&, const std::string&, engine::LogType) {
        ++calls;
        // Were this delivered too, the handler would call itself without end. The count of 1 shows
        // that the nested message did not reach it.
        engine::Log::Error("from the handler");
    });
    engine::Log::Error("outer");
    engine::Log::RemoveLogReceived(id);
    EXPECT_EQ(calls, 1);
}

// Bytes from outside reach receivers (and so error reports) escaped: control bytes and malformed
// UTF-8 as \xNN; line feeds, tabs and well-formed text of any script as they are.
TEST(Log, OutsideBytesAreEscapedAndTextIsKept) {
    std::vector<std::string> seen;
    int id = engine::Log::AddLogReceived(
        [&](const std::string& text, const std::string&, engine::LogType) { seen.push_back(text); });
    // The explicit length 8 keeps the zero byte, where a plain literal would stop after "nul". The
    // bell literal is split because "\x07del" would read "de" as further hex digits. "\xE5\xB9" is
    // a three-byte character without its last byte, "\xC0\x80" an overlong zero and "\xED\xA0\x80"
    // a surrogate half; in all of these each byte is escaped on its own.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"two\nlines\tand a tab", "two\nlines\tand a tab"},
        {"\xD8\xB4\xD8\xA7\xD8\xAF\xDB\x8C \xE5\xB9\xB8\xE7\xA6\x8F", "\xD8\xB4\xD8\xA7\xD8\xAF\xDB\x8C \xE5\xB9\xB8\xE7\xA6\x8F"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"esc\x1B[2Jbell\x07" "del\x7F", "esc\\x1B[2Jbell\\x07del\\x7F"},
        {"cut \xE5\xB9", "cut \\xE5\\xB9"},
        {"lone \xFF\xC0\x80 overlong", "lone \\xFF\\xC0\\x80 overlong"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"carriage\rreturn", "carriage\\x0Dreturn"},
    };
    for (const auto& [raw, logged] : cases) engine::Log::Error(raw);
    engine::Log::RemoveLogReceived(id);
    ASSERT_EQ(seen.size(), std::size(cases));
    // The pairs are matched by position, which the size check above makes valid; the index names
    // the failing case.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cases[i].second) << i;
}

}  // namespace
