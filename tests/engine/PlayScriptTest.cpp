// The play-script format: a script is read into its steps, and every fault is refused when the
// script is read, with a message naming the line (and the game does not start).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/play/PlayChecks.h"
#include "engine/play/PlayGrid.h"
#include "engine/play/PlayScript.h"

namespace {

using namespace engine;

// Checks and the grid converter are kept in static state that outlives a test, so both are reset
// before and after each one; otherwise a check or converter set by one test would still be there
// in the next. The scripts below also use the checks scene, loaded and object, which are not
// registered here, so they must be available after a reset.
class PlayScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayChecks::ResetForTesting();
        // An empty converter counts as none: the refusal of "tap grid 3 4" further down depends on
        // it.
        PlayGrid::SetConverter({});
        // A check of the game's kind, with its own argument validation.
        PlayChecks::Register(
            "balance", "CURRENCY AMOUNT", 2, 2, [](const std::vector<std::string>&) { return PlayChecks::Outcome{}; },
            [](const std::vector<std::string>& arguments) {
                // An empty result accepts the arguments; other text becomes the end of the
                // parser's message. Reading arguments[1] relies on the count of exactly two being
                // checked first, which is why "expect balance Cash" reports the count and never
                // reaches this function.
                return arguments[1].find_first_not_of("0123456789") == std::string::npos
                           ? std::string()
                           : "'" + arguments[1] + "' is not an amount";
            });
    }
    void TearDown() override {
        PlayChecks::ResetForTesting();
        PlayGrid::SetConverter({});
    }
};

TEST_F(PlayScriptTest, ReadsEveryStepWithItsLine) {
    std::string error;
    const auto script = PlayScript::Parse(
        "# start\n"
        "\n"
        "wait 30\n"
        "wait until scene Game   # a comment after a step\n"
        "wait not loaded Splash\n"
        "tap 640 360.5\n"
        "tap 50% 80%\n"
        "drag 10 20 30 40 5\n"
        "drag 10 20 30 40\n"
        "wheel -2.5 100 100\n"
        "key Escape\n"
        "pointer touch\n"
        "screenshot welcome\n"
        "expect not object \"Play Button\"\n"
        "expect balance Cash 100\n"
        "pause\n"
        "resume\n"
        "quit\n",
        "s.play", error);
    ASSERT_TRUE(script.has_value()) << error;
    const auto& steps = script->Steps();
    // Stops the test on a wrong count, since the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(steps.size(), 16u);
    using Kind = PlayStep::Kind;
    EXPECT_EQ(steps[0].Type, Kind::Wait);
    EXPECT_EQ(steps[0].Frames, 30);
    EXPECT_EQ(steps[0].Line, 3);
    EXPECT_EQ(steps[1].Type, Kind::WaitUntil);
    EXPECT_EQ(steps[1].Check, "scene");
    EXPECT_EQ(steps[1].Arguments, std::vector<std::string>{"Game"});
    // The step's text ends before the trailing comment, and the spaces in front of the # are
    // dropped as well.
    EXPECT_EQ(steps[1].Text, "wait until scene Game");
    // "until" may be left out: a number after "wait" gives a frame count, while "not loaded
    // Splash" is read as a negated check.
    EXPECT_EQ(steps[2].Type, Kind::WaitUntil);
    EXPECT_TRUE(steps[2].Negated);
    EXPECT_EQ(steps[2].Check, "loaded");
    EXPECT_FLOAT_EQ(steps[3].From.X, 640.0f);
    EXPECT_FLOAT_EQ(steps[3].From.Y, 360.5f);
    EXPECT_FALSE(steps[3].From.XPercent);
    EXPECT_TRUE(steps[4].From.XPercent && steps[4].From.YPercent);
    // A percentage is kept as written, 80 rather than 0.8, so code using the point has to look at
    // the percent flags, which are held per axis.
    EXPECT_FLOAT_EQ(steps[4].From.Y, 80.0f);
    EXPECT_EQ(steps[5].Frames, 5);
    EXPECT_FLOAT_EQ(steps[5].To.Y, 40.0f);
    // The fifth number of a drag is its length in frames; the drag without one takes the default.
    EXPECT_EQ(steps[6].Frames, PlayScript::DefaultDragFrames);
    EXPECT_FLOAT_EQ(steps[7].Scroll, -2.5f);
    EXPECT_TRUE(steps[7].HasPoint);
    EXPECT_EQ(steps[8].Key, KeyCode::Escape);
    EXPECT_TRUE(steps[9].Touch);
    // The script gives a bare name and the parser adds the extension.
    EXPECT_EQ(steps[10].FileName, "welcome.png");
    // Quotes keep a name with a space together as one argument and are not part of it.
    EXPECT_EQ(steps[11].Arguments, std::vector<std::string>{"Play Button"});
    EXPECT_TRUE(steps[11].Negated);
    EXPECT_EQ(steps[12].Arguments, (std::vector<std::string>{"Cash", "100"}));
    EXPECT_EQ(steps[13].Type, Kind::Pause);
    // "pause" and "resume" share one kind, so this flag is the only thing that tells them apart.
    EXPECT_TRUE(steps[13].Paused);
    EXPECT_EQ(steps[14].Type, Kind::Pause);
    EXPECT_FALSE(steps[14].Paused);
    EXPECT_EQ(steps[15].Type, Kind::Quit);
    EXPECT_EQ(steps[15].Line, 18);
}

TEST_F(PlayScriptTest, ServerStepsCarryTheirOperationAndAJsonBodyOfTheirWords) {
    std::string error;
    const auto script = PlayScript::Parse(
        "server refuse\nserver inject path=/Home/Upload fault=drop count=3\nserver forced-update version=1.0.1 downUrl=\n",
        "s.play", error);
    ASSERT_TRUE(script.has_value()) << error;
    const auto& steps = script->Steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].Type, PlayStep::Kind::Server);
    EXPECT_EQ(steps[0].Operation, "refuse");
    // A server step without arguments still carries a valid JSON object, not an empty string.
    EXPECT_EQ(steps[0].Body, "{}");
    EXPECT_EQ(steps[1].Operation, "inject");
    // Values that read as a number go in bare and the others as strings: count=3 gives 3, while
    // 1.0.1 is not a number and is quoted. The pairs keep the order of the script.
    EXPECT_EQ(steps[1].Body, R"({"path":"/Home/Upload","fault":"drop","count":3})");
    EXPECT_EQ(steps[2].Body, R"({"version":"1.0.1","downUrl":""})");
}

TEST_F(PlayScriptTest, SettingStepsCarryTheirNameAndValue) {
    std::string error;
    const auto script = PlayScript::Parse("setting Debug.AdPlugin=never\nsetting Debug.AdPlugin=\n", "s.play", error);
    ASSERT_TRUE(script.has_value()) << error;
    const auto& steps = script->Steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].Type, PlayStep::Kind::Setting);
    EXPECT_EQ(steps[0].SettingKey, "Debug.AdPlugin");
    EXPECT_EQ(steps[0].SettingValue, "never");
    EXPECT_EQ(steps[1].SettingKey, "Debug.AdPlugin");
    // An empty value is accepted and stored as such, whereas an empty name is refused, as "setting
    // =never" shows below.
    EXPECT_EQ(steps[1].SettingValue, "");
}

TEST_F(PlayScriptTest, RefusesEveryFaultWithTheLineItIsOn) {
    struct Case {
        const char* Step;
        const char* Message;  // a part of the message after "bad.play:3: "
    };
    // Some rows depend on the order of the parser's checks. "tap grid 1 x" reports the bad cell
    // although no converter is set, so the cell is read before the converter is looked for. The
    // balance rows need the check that the fixture registers, and "measure end" needs the lines
    // before it to start no measure.
    const Case cases[] = {
        {"tapp 1 2", "unknown step 'tapp'"},
        {"sleep 100", "unknown step 'sleep'"},
        {"tap 10 abc", "bad coordinates: 'abc'"},
        {"tap 150% 10", "bad coordinates: '150%'"},
        {"tap -5 10", "bad coordinates: '-5'"},
        {"tap 10", "missing coordinates"},
        {"tap 10 20 30", "unexpected '30'"},
        {"drag 1 2 3", "missing coordinates"},
        {"drag 1 2 3 4 0", "at least one frame"},
        {"tap grid 1 x", "bad coordinates: grid cell '1 x'"},
        {"tap grid 3 4", "no grid converter"},
        {"tap object", "missing object name"},
        {"wheel 0", "bad wheel steps '0'"},
        {"wheel up", "bad wheel steps 'up'"},
        {"wait", "missing frames or a check"},
        {"wait -1", "bad frame count '-1'"},
        {"wait 1.5", "bad frame count '1.5'"},
        {"wait 10 frames", "unexpected 'frames'"},
        {"wait until", "missing check"},
        {"expect balanse Cash 1", "unknown check 'balanse'"},
        {"expect scene", "the check 'scene' takes NAME, not 0 arguments"},
        {"expect balance Cash", "the check 'balance' takes CURRENCY AMOUNT, not 1 argument"},
        {"expect balance Cash lots", "bad argument to the check 'balance': 'lots' is not an amount"},
        {"key Enter", "unknown key 'Enter'"},
        {"pointer pen", "unknown pointer 'pen'"},
        {"screenshot ../escape", "bad screenshot name '../escape'"},
        {"screenshot .hidden", "bad screenshot name '.hidden'"},
        {"quit now", "unexpected 'now'"},
        {"pause 5", "unexpected '5'"},
        {"measure end", "measure end, but no measure runs"},
        {"measure pan/zoom", "bad span name 'pan/zoom'"},
        {"measure", "missing span name"},
        {"expect object \"unclosed", "no closing quote"},
        {"server", "missing control operation"},
        {"server /refuse", "bad control operation '/refuse'"},
        {"server ../x", "bad control operation '../x'"},
        {"server inject path", "bad argument 'path' of the server step: NAME=VALUE"},
        {"server inject =x", "bad argument '=x'"},
        {"server inject path={}", "bad value '{}'"},
        {"setting", "missing NAME=VALUE"},
        {"setting Debug.AdPlugin", "bad setting 'Debug.AdPlugin'"},
        {"setting =never", "bad setting '=never'"},
        {"setting Debug/Ad=1", "bad setting 'Debug/Ad=1'"},
        {"setting A=1 B=2", "unexpected 'B=2'"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure. The checks in this loop are EXPECTs, so one failing row does
        // not hide the ones after it.
        SCOPED_TRACE(c.Step);
        std::string error;
        const auto script = PlayScript::Parse(std::string("# a fault on line 3\nwait 1\n") + c.Step + "\nquit\n",
                                              "bad.play", error);
        EXPECT_FALSE(script.has_value());
        EXPECT_TRUE(error.starts_with("bad.play:3: ")) << error;
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
    // Measured spans do not nest: one ends before the next begins.
    std::string error;
    EXPECT_FALSE(PlayScript::Parse("measure pan\nwait 1\nmeasure zoom\n", "spans.play", error).has_value());
    EXPECT_NE(error.find("spans.play:3: measure zoom while measure pan runs"), std::string::npos) << error;
}

TEST_F(PlayScriptTest, GridCellsAreReadOnceTheGameRegistersAConverter) {
    // The converter has to be set before Parse, because a grid step without one is refused while
    // the script is read.
    PlayGrid::SetConverter([](int u, int v) { return std::optional<Vector2>(Vector2{u * 10.0f, v * 10.0f}); });
    std::string error;
    const auto script = PlayScript::Parse("tap grid 3 4\ndrag grid 1 1 grid 2 2\n", "grid.play", error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_TRUE(script->Steps()[0].From.Grid);
    // The step keeps the cell itself, 3, and not the converted coordinate, which would be 30.
    EXPECT_EQ(script->Steps()[0].From.U, 3);
    EXPECT_EQ(script->Steps()[1].To.V, 2);
}

TEST_F(PlayScriptTest, AFileThatCannotBeReadIsNamed) {
    std::string error;
    // The test needs the temporary folder to hold no file of this name.
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-script.play";
    EXPECT_FALSE(PlayScript::Load(missing, error).has_value());
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_NE(error.find("cannot read the play script"), std::string::npos) << error;
    // The temporary folder exists but is no script, so it gets a message of its own instead of
    // being read as an empty one.
    EXPECT_FALSE(PlayScript::Load(std::filesystem::temp_directory_path(), error).has_value());
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

}  // namespace
