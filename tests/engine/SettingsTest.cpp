/*
 * Checks how settings are looked up: parsing of key=value text, typed reads with a fallback, and
 * the order of the sources. A value set while running beats an environment variable, which beats
 * the loaded text, and the caller's fallback comes last. Settings, culture and environment are
 * state of the whole process, so each test loads its own text and the guard and fixture below put
 * things back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/ProcessLocale.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"

namespace {

using engine::Settings;

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
public:
    // A null value removes the variable for the scope, while an empty string sets it to empty; the
    // tests need both.
    ScopedEnvironment(std::string name, const char* value) : _name(std::move(name)) {
        // The old value is copied before setenv runs, since the pointer from getenv may not
        // survive a change to the variable.
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value) ::setenv(_name.c_str(), value, 1);
        else ::unsetenv(_name.c_str());
    }
    ~ScopedEnvironment() {
        if (_old) ::setenv(_name.c_str(), _old->c_str(), 1);
        else ::unsetenv(_name.c_str());
    }

private:
    std::string _name;
    // Empty when the variable did not exist, which differs from an existing variable holding an
    // empty string; the destructor unsets it only in the first case.
    std::optional<std::string> _old;
};

class SettingsTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are destroyed, so the reload already sees the restored
    // environment.
    void TearDown() override {
        engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
        Settings::Reload();
    }
};

TEST_F(SettingsTest, ParsesKeyValueLines) {
    Settings::LoadFromText(
        "# a comment\n"
        "\n"
        "  Spaced.Key  =  some value  \r\n"
        "Url=http://host/?a=b#frag\n"
        "   # indented comment\n"
        "no equals sign here\n"
        "=no key\n"
        "Twice=first\n"
        "Twice=second\n"
        "Empty=\n"
        "Last=no newline");
    EXPECT_EQ(Settings::GetString("Spaced.Key"), "some value");
    EXPECT_EQ(Settings::GetString("Url"), "http://host/?a=b#frag") << "'=' and '#' inside a value are kept";
    EXPECT_EQ(Settings::GetString("Twice"), "second");
    EXPECT_TRUE(Settings::HasKey("Empty"));
    EXPECT_EQ(Settings::GetString("Empty", "default"), "");
    EXPECT_EQ(Settings::GetString("Last"), "no newline");
    // Looking up the whole line shows that it was skipped and not stored as a key with an empty
    // value.
    EXPECT_FALSE(Settings::HasKey("no equals sign here"));
    EXPECT_FALSE(Settings::HasKey("# a comment"));
    EXPECT_EQ(Settings::GetString("Missing", "fallback"), "fallback");
}

TEST_F(SettingsTest, TypedReadsFallBackOnMalformedValues) {
    Settings::LoadFromText(
        "B.True=TRUE\nB.One=1\nB.False=false\nB.Zero=0\nB.Bad=yes please\n"
        "I.Plain=42\nI.Negative=-7\nI.Plus=+3\nI.Bad=4x\nI.Huge=99999999999\nI.Real=1.5\n"
        "D.Plain=0.25\nD.Exp=1e3\nD.Comma=0,5\nD.Bad=abc\n");
    // Neither the device culture nor a decimal-comma C and C++ locale may change the format.
    engine::CultureInfo::SetCurrent(engine::CultureInfo::ByName("de-DE"));
    engine::test::ProcessLocale locale(engine::test::DecimalCommaLocale);
    // Without the locale the decimal checks below would pass without proving anything, so the test
    // stops here.
    ASSERT_TRUE(locale.Active()) << engine::test::DecimalCommaLocale << " is not installed (tools/setup generates it)";

    EXPECT_TRUE(Settings::GetBool("B.True"));
    EXPECT_TRUE(Settings::GetBool("B.One"));
    // The fallback is the opposite of the stored value, so a failed parse cannot pass for a
    // correct read.
    EXPECT_FALSE(Settings::GetBool("B.False", true));
    EXPECT_FALSE(Settings::GetBool("B.Zero", true));
    EXPECT_TRUE(Settings::GetBool("B.Bad", true));
    EXPECT_FALSE(Settings::GetBool("B.Missing"));

    EXPECT_EQ(Settings::GetInt("I.Plain"), 42);
    EXPECT_EQ(Settings::GetInt("I.Negative"), -7);
    EXPECT_EQ(Settings::GetInt("I.Plus"), 3);
    // Trailing characters reject the whole value: "4x" gives the fallback, not 4.
    EXPECT_EQ(Settings::GetInt("I.Bad", -1), -1);
    // 99999999999 does not fit a 32-bit int and must neither wrap nor be cut to the maximum.
    EXPECT_EQ(Settings::GetInt("I.Huge", -1), -1);
    EXPECT_EQ(Settings::GetInt("I.Real", -1), -1);

    EXPECT_EQ(Settings::GetDouble("D.Plain"), 0.25);
    EXPECT_EQ(Settings::GetDouble("D.Exp"), 1000.0);
    EXPECT_EQ(Settings::GetDouble("D.Comma", -1.0), -1.0) << "only the invariant '.' separates decimals";
    EXPECT_EQ(Settings::GetDouble("D.Bad", -1.0), -1.0);
}

TEST_F(SettingsTest, EnvironmentOverridesEachKey) {
    EXPECT_EQ(Settings::EnvironmentName("GameServer.Host"), "KOR5_GAMESERVER_HOST");
    // The text is loaded before the variables exist, so the reads below pass only if the
    // environment is consulted after loading.
    Settings::LoadFromText("GameServer.Host=http://file\nDebug.Level=2\n");
    ScopedEnvironment host("KOR5_GAMESERVER_HOST", "https://from.environment");
    ScopedEnvironment onlyThere("KOR5_PUBLISHER_CHANNELID", "store");
    ScopedEnvironment empty("KOR5_DEBUG_LEVEL", "");

    EXPECT_EQ(Settings::GetString("GameServer.Host"), "https://from.environment");
    EXPECT_EQ(Settings::GetString("Publisher.ChannelId"), "store") << "a key only the environment has";
    // The file says 2 and the fallback is 5, so getting 5 shows that the empty variable hid the
    // file's value.
    EXPECT_EQ(Settings::GetInt("Debug.Level", 5), 5) << "an empty variable still overrides (and is no number)";
}

TEST_F(SettingsTest, AValueSetWhileRunningWinsUntilCleared) {
    Settings::LoadFromText("Debug.AdPlugin=answer\nGameServer.Host=http://file\n");
    ScopedEnvironment host("KOR5_GAMESERVER_HOST", "https://from.environment");
    Settings::SetOverride("Debug.AdPlugin", "never");
    Settings::SetOverride("GameServer.Host", "http://set");
    EXPECT_EQ(Settings::GetString("Debug.AdPlugin"), "never");
    EXPECT_EQ(Settings::GetString("GameServer.Host"), "http://set") << "over the environment too";
    Settings::SetOverride("Debug.AdPlugin", "");
    EXPECT_EQ(Settings::GetString("Debug.AdPlugin", "default"), "") << "an empty value is a value";
    // Clears one key only, uncovering the text's "answer"; the host override stays until
    // ClearOverrides.
    Settings::ClearOverride("Debug.AdPlugin");
    EXPECT_EQ(Settings::GetString("Debug.AdPlugin"), "answer");
    Settings::ClearOverrides();
    EXPECT_EQ(Settings::GetString("GameServer.Host"), "https://from.environment");
}

TEST_F(SettingsTest, ReadsTheGamesSettingsFile) {
    // Both variables are removed first, because one set on the developer's machine would hide the
    // file's value.
    ScopedEnvironment host("KOR5_GAMESERVER_HOST", nullptr);
    ScopedEnvironment development("KOR5_DEBUG_DEVELOPMENTBUILD", nullptr);
    engine::Resources::SetContentRoot({});
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("GameServer.Host"), "http://127.0.0.1:18080");
    EXPECT_TRUE(Settings::GetBool("Debug.DevelopmentBuild"));
}

}  // namespace
