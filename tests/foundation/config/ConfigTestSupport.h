// Test helpers for the configuration and currency tests: recording logged errors and running a
// test under a given device culture.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/core/Log.h"

namespace kor::testing {

// Records the messages logged while it lives.
class LogCapture {
public:
    LogCapture() {
        _id = engine::Log::AddLogReceived([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) _errors.push_back(text);
            if (type == engine::LogType::Warning) _warnings.push_back(text);
        });
    }
    ~LogCapture() { engine::Log::RemoveLogReceived(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    void Clear() {
        _errors.clear();
        _warnings.clear();
    }

private:
    int _id = 0;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};

// Makes a culture the device's current one and restores the previous one afterwards.
class CultureScope {
public:
    explicit CultureScope(const std::string& name) : _previous(engine::CultureInfo::Current()) {
        engine::CultureInfo::SetCurrent(engine::CultureInfo::ByName(name));
    }
    ~CultureScope() { engine::CultureInfo::SetCurrent(_previous); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    engine::CultureInfo _previous;
};

// The two device cultures every culture-sensitive test runs under: the invariant one and one that
// writes decimal commas and groups with points.
inline const char* const DeviceCultures[] = {"invariant", "de-DE"};

}  // namespace kor::testing

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/ProcessLocale.h"

namespace kor::testing {

// Base of the tests that must give the same results under every device culture. Under the
// decimal-comma culture the process's C and C++ locales are a real decimal-comma locale too, so that
// a parse or format that follows the C library's locale shows.
class UnderDeviceCulture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string_view(GetParam()) != "invariant") {
            _locale = std::make_unique<engine::test::ProcessLocale>(engine::test::DecimalCommaLocale);
            ASSERT_TRUE(_locale->Active()) << engine::test::DecimalCommaLocale << " is not installed (tools/setup generates it)";
        }
        _culture = std::make_unique<CultureScope>(GetParam());
    }
    void TearDown() override {
        _culture.reset();
        _locale.reset();
    }

private:
    std::unique_ptr<engine::test::ProcessLocale> _locale;
    std::unique_ptr<CultureScope> _culture;
};

}  // namespace kor::testing

#define KOR5_INSTANTIATE_UNDER_DEVICE_CULTURES(Fixture)                                        \
    INSTANTIATE_TEST_SUITE_P(Cultures, Fixture, ::testing::ValuesIn(::kor::testing::DeviceCultures), \
                             [](const ::testing::TestParamInfo<const char*>& info) {            \
                                 std::string name = info.param;                                 \
                                 for (auto& c : name)                                           \
                                     if (c == '-') c = '_';                                     \
                                 return name;                                                   \
                             })
