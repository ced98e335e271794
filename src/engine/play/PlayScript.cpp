/*
 * Turns the text of a play script into a list of checked steps, or into one message that names the
 * source and line of the first mistake. Load reads a file whole and hands it to Parse, which goes
 * line by line: Words splits the line, and ParseStep reads those words through a Cursor into a
 * PlayStep. The helpers report a mistake by throwing LineError, which Parse catches, so a script
 * with a bad line yields no steps at all. Check names and grid points are looked up in PlayChecks
 * and PlayGrid while parsing, so the game must have registered them before a script that uses them
 * is parsed.
 */
#include "engine/play/PlayScript.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/play/PlayChecks.h"
#include "engine/play/PlayGrid.h"

namespace engine {

namespace {

// Used for the lookup and for the list in the unknown key message. The array size is part of the
// type and must change with the entries: with fewer entries than the size, the rest would have an
// empty name, which an empty quoted word would match.
constexpr std::array<std::pair<std::string_view, KeyCode>, 16> KeyNames{{
    {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Space", KeyCode::Space},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"Delete", KeyCode::Delete},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
}};

// Read only by the unknown step message. ParseStep compares names on its own, so a new step has to
// be added in both places.
constexpr std::string_view StepNames =
    "wait, tap, drag, wheel, key, type, pointer, screenshot, expect, measure, server, setting, pause, resume, quit";

// Whether a word holds only ASCII letters, digits and the given other characters (and something).
bool PlainWord(std::string_view word, std::string_view others) {
    // The server step relies on an empty word being refused here: it looks at the first character
    // right after this test.
    if (word.empty()) return false;
    for (const char c : word) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && others.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// Thrown inside the parser only, caught per line.
struct LineError {
    // What is wrong, without source or line: Parse puts those in front.
    std::string Message;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Words separated by blanks; "double quotes" keep blanks in a word; '#' outside quotes ends the line.
std::vector<std::string> Words(std::string_view line) {
    // A quote opens a quoted word only where a word starts: a"b c" gives the two words a"b and c".
    // There is no escape for a quote inside quotes, and "" gives an empty word, so the code that
    // takes words has to cope with empty ones.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) throw LineError{"a quoted word has no closing quote"};
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            // '#' ends a bare word even without a blank before it: in tap#x the word is tap, and
            // the outer loop then stops at the '#'.
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
                ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// The line without its comment and outer blanks, for messages and the log.
std::string StepText(std::string_view line) {
    // Tracks quotes so that a '#' inside them stays: type "a # b" # note becomes type "a # b".
    // Without a comment the loop runs to the end of the line.
    bool quoted = false;
    std::size_t end = 0;
    for (; end < line.size(); ++end) {
        if (line[end] == '"') quoted = !quoted;
        if (line[end] == '#' && !quoted) break;
    }
    std::string_view text = line.substr(0, end);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return std::string(text);
}

// The whole text must be the number: 30x, +5 and a value too large for int all fail. After a
// failure the value may still have been written (30 for 30x), so callers must not use it.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// from_chars also reads inf and nan, hence the test for a finite value.
bool ParseFloat(std::string_view text, float& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The words of one step, read from the front.
class Cursor {
public:
    explicit Cursor(std::vector<std::string> words) : _words(std::move(words)) {}

    bool AtEnd() const { return _next >= _words.size(); }
    std::size_t Left() const { return _words.size() - _next; }
    // Does not test for the end: ask AtEnd first.
    const std::string& Peek() const { return _words[_next]; }
    // The argument describes the expected word and appears only in the message when the line is
    // too short.
    std::string Take(std::string_view what) {
        if (AtEnd()) throw LineError{"missing " + std::string(what)};
        return _words[_next++];
    }
    void ExpectEnd(std::string_view step) const {
        if (!AtEnd()) throw LineError{"unexpected '" + _words[_next] + "' after the " + std::string(step) + " step"};
    }
    // Leaves the cursor at the end, so whoever calls this takes over judging the surplus words.
    std::vector<std::string> Rest() {
        std::vector<std::string> rest(_words.begin() + static_cast<std::ptrdiff_t>(_next), _words.end());
        _next = _words.size();
        return rest;
    }

private:
    std::vector<std::string> _words;
    std::size_t _next = 0;
};

// Zero is allowed here; a step that cannot work with zero frames, such as drag, refuses it itself.
int Frames(const std::string& word, std::string_view what) {
    int frames = 0;
    if (!ParseInt(word, frames) || frames < 0)
        throw LineError{"bad " + std::string(what) + " '" + word + "': a whole number of frames (0 or more)"};
    return frames;
}

// Writes the number as given plus its unit: 50% gives 50 and true, 640 gives 640 and false. A lone
// % leaves an empty text and fails. Percentages end at 100, while pixels have no upper limit here,
// since the screen size is not known at this point.
void Coordinate(const std::string& word, float& value, bool& percent) {
    std::string_view text = word;
    percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    if (!ParseFloat(text, value) || value < 0.0f || (percent && value > 100.0f)) {
        throw LineError{"bad coordinates: '" + word +
                        "' is neither pixels from the top-left corner (640) nor a percentage of the screen (50%)"};
    }
}

// Takes exactly the words of one point and leaves the rest, which lets drag call it twice in a
// row: in "drag grid 1 2 object Door" the first call takes three words and the second two.
PlayPoint Point(Cursor& words) {
    PlayPoint point;
    if (!words.AtEnd() && words.Peek() == "object") {
        words.Take("object");
        point.Object = words.Take("object name (object NAME)");
        return point;
    }
    if (!words.AtEnd() && words.Peek() == "target") {
        words.Take("target");
        point.Target = true;
        return point;
    }
    if (!words.AtEnd() && words.Peek() == "grid") {
        words.Take("grid");
        const std::string u = words.Take("grid cell (grid U V)");
        const std::string v = words.Take("grid cell (grid U V)");
        if (!ParseInt(u, point.U) || !ParseInt(v, point.V) || point.U < 0 || point.V < 0)
            throw LineError{"bad coordinates: grid cell '" + u + " " + v + "' is not two whole numbers of 0 or more"};
        // Refused while parsing, so a script with grid points fails before its first step runs
        // instead of in the middle of the game.
        if (!PlayGrid::HasConverter()) {
            throw LineError{"grid coordinates need the game's grid view, and the game has registered no grid "
                            "converter (use screen coordinates)"};
        }
        point.Grid = true;
        return point;
    }
    const std::string x = words.Take("coordinates (X Y)");
    const std::string y = words.Take("coordinates (X Y)");
    Coordinate(x, point.X, point.XPercent);
    Coordinate(y, point.Y, point.YPercent);
    return point;
}

// [not] CHECK ARGUMENTS..., checked against the registry.
void CheckAndArguments(Cursor& words, PlayStep& step) {
    // Only one "not" is read; a second would be taken as the name of the check.
    if (!words.AtEnd() && words.Peek() == "not") {
        words.Take("not");
        step.Negated = true;
    }
    step.Check = words.Take("check (one of: " + Joined(PlayChecks::Names()) + ")");
    const PlayChecks::Definition* check = PlayChecks::Find(step.Check);
    if (check == nullptr)
        throw LineError{"unknown check '" + step.Check + "' (checks: " + Joined(PlayChecks::Names()) + ")"};
    // All the words left belong to the check, so callers need no ExpectEnd: surplus words show up
    // as a wrong argument count.
    step.Arguments = words.Rest();
    const int count = static_cast<int>(step.Arguments.size());
    if (count < check->MinArguments || count > check->MaxArguments) {
        throw LineError{"the check '" + step.Check + "' takes " +
                        (check->Usage.empty() ? std::string("no arguments") : check->Usage) + ", not " +
                        std::to_string(count) + " argument" + (count == 1 ? "" : "s")};
    }
    // Validate is optional. It runs after the count test, so it sees a number of arguments within
    // the check's limits, and an empty answer means they are fine.
    if (check->Validate) {
        if (std::string wrong = check->Validate(step.Arguments); !wrong.empty())
            throw LineError{"bad argument to the check '" + step.Check + "': " + wrong};
    }
}

std::string ScreenshotFile(const std::string& name) {
    // With no slashes allowed and no leading dot, the name cannot lead to another folder.
    bool plain = !name.empty() && name.front() != '.';
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '_' || c == '.';
        plain = plain && allowed;
    }
    if (!plain) {
        throw LineError{"bad screenshot name '" + name +
                        "': a plain file name of letters, digits, '-', '_' and '.' (it goes to the output folder)"};
    }
    // The ending is compared exactly: menu and menu.v2 become menu.png and menu.v2.png, menu.png
    // stays, and menu.PNG becomes menu.PNG.png.
    return name.ends_with(".png") ? name : name + ".png";
}

// Each branch takes its words in the order they are written and must use up the line, by ExpectEnd
// or by reading to the end, so a surplus word is an error and not ignored.
PlayStep ParseStep(std::vector<std::string> words) {
    Cursor cursor(std::move(words));
    const std::string name = cursor.Take("step");
    PlayStep step;
    if (name == "wait") {
        const std::string first = cursor.Take("frames or a check (wait 30, wait until scene Game)");
        int frames = 0;
        if (ParseInt(first, frames)) {
            step.Type = PlayStep::Kind::Wait;
            step.Frames = Frames(first, "frame count");
            cursor.ExpectEnd("wait");
            return step;
        }
        // Words such as 30x, 1.5 or 99999999999 get here because ParseInt refused them, so Frames
        // throws for them too. Without this they would be reported as unknown checks. A check
        // whose name starts with a digit or '-' can therefore be waited for only with "until".
        if (!first.empty() && (first.front() == '-' || (first.front() >= '0' && first.front() <= '9')))
            step.Frames = Frames(first, "frame count");  // throws: a number, but not a frame count
        step.Type = PlayStep::Kind::WaitUntil;
        std::vector<std::string> rest = cursor.Rest();
        // "until" may be left out. The first word was already taken to see whether it is a number,
        // so it goes back in front: "wait scene Game" and "wait until scene Game" both hand on
        // scene Game.
        if (first != "until") rest.insert(rest.begin(), first);
        Cursor check(std::move(rest));
        CheckAndArguments(check, step);
        return step;
    }
    if (name == "expect") {
        step.Type = PlayStep::Kind::Expect;
        CheckAndArguments(cursor, step);
        return step;
    }
    if (name == "tap") {
        step.Type = PlayStep::Kind::Tap;
        step.From = Point(cursor);
        step.HasPoint = true;
        cursor.ExpectEnd("tap");
        return step;
    }
    if (name == "drag") {
        step.Type = PlayStep::Kind::Drag;
        step.From = Point(cursor);
        step.To = Point(cursor);
        step.HasPoint = true;
        // The frame count is optional and comes last, after both points have taken their words.
        step.Frames = cursor.AtEnd() ? PlayScript::DefaultDragFrames : Frames(cursor.Take("frames"), "frame count");
        if (step.Frames == 0) throw LineError{"a drag needs at least one frame of movement"};
        cursor.ExpectEnd("drag");
        return step;
    }
    if (name == "wheel") {
        step.Type = PlayStep::Kind::Wheel;
        const std::string steps = cursor.Take("wheel steps (wheel -3)");
        if (!ParseFloat(steps, step.Scroll) || step.Scroll == 0.0f)
            throw LineError{"bad wheel steps '" + steps + "': a number other than 0 (negative: towards the user)"};
        // The position is optional; HasPoint records whether the script gave one.
        if (!cursor.AtEnd()) {
            step.From = Point(cursor);
            step.HasPoint = true;
        }
        cursor.ExpectEnd("wheel");
        return step;
    }
    if (name == "key") {
        step.Type = PlayStep::Kind::Key;
        const std::string key = cursor.Take("key name");
        step.Key = PlayScript::KeyFromName(key);
        if (step.Key == KeyCode::None) {
            std::string names;
            for (const auto& [keyName, code] : KeyNames) names += (names.empty() ? "" : ", ") + std::string(keyName);
            throw LineError{"unknown key '" + key + "' (keys: " + names + ")"};
        }
        cursor.ExpectEnd("key");
        return step;
    }
    if (name == "type") {
        step.Type = PlayStep::Kind::Type;
        // One word only: text with blanks needs double quotes, otherwise its second word is
        // refused as unexpected.
        step.Typed = cursor.Take("text to type");
        cursor.ExpectEnd("type");
        return step;
    }
    if (name == "pointer") {
        step.Type = PlayStep::Kind::Pointer;
        const std::string kind = cursor.Take("pointer kind (mouse or touch)");
        if (kind != "mouse" && kind != "touch") throw LineError{"unknown pointer '" + kind + "' (mouse or touch)"};
        step.Touch = kind == "touch";
        cursor.ExpectEnd("pointer");
        return step;
    }
    if (name == "screenshot") {
        step.Type = PlayStep::Kind::Screenshot;
        step.FileName = ScreenshotFile(cursor.Take("screenshot name"));
        cursor.ExpectEnd("screenshot");
        return step;
    }
    if (name == "measure") {
        step.Type = PlayStep::Kind::Measure;
        const std::string span = cursor.Take("span name, or end (measure pan ... measure end)");
        bool plain = true;
        for (const char c : span)
            plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
        if (!plain) throw LineError{"bad span name '" + span + "': letters, digits, '-' and '_'"};
        // "end" cannot name a span: it leaves Span empty, which Parse reads as the end of the
        // running one.
        if (span != "end") step.Span = span;
        cursor.ExpectEnd("measure");
        return step;
    }
    if (name == "server") {
        step.Type = PlayStep::Kind::Server;
        step.Operation = cursor.Take("control operation (server refuse, server resume ...)");
        if (!PlainWord(step.Operation, "-/") || step.Operation.front() == '/')
            throw LineError{"bad control operation '" + step.Operation + "': letters, digits, '-' and '/'"};
        // The JSON is put together without escaping. That works because names hold only letters
        // and digits and values hold no quote, backslash or control character; allowing more
        // characters would need escaping here. Example: count=3 path=/save gives
        // {"count":3,"path":"/save"}.
        std::string body;
        while (!cursor.AtEnd()) {
            const std::string word = cursor.Take("NAME=VALUE");
            const std::size_t equals = word.find('=');
            if (equals == std::string::npos || equals == 0 || !PlainWord(word.substr(0, equals), ""))
                throw LineError{"bad argument '" + word + "' of the server step: NAME=VALUE"};
            const std::string value = word.substr(equals + 1);
            if (!PlainWord(value, "-/._:") && !value.empty())
                throw LineError{"bad value '" + value + "': letters, digits and - / . _ :"};
            // Only a value made entirely of digits goes without quotes; -3, 1.5 and an empty value
            // are sent as strings.
            const bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
            body += std::string(body.empty() ? "{" : ",") + "\"" + word.substr(0, equals) + "\":" +
                    (number ? value : "\"" + value + "\"");
        }
        step.Body = body.empty() ? "{}" : body + "}";
        return step;
    }
    if (name == "setting") {
        step.Type = PlayStep::Kind::Setting;
        const std::string word = cursor.Take("NAME=VALUE (setting Debug.AdPlugin=never)");
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0 || !PlainWord(word.substr(0, equals), "."))
            throw LineError{"bad setting '" + word + "': NAME=VALUE, the name of letters, digits and '.'"};
        step.SettingKey = word.substr(0, equals);
        // The value is everything after the first '=', unchecked and possibly empty: A.B=x=y sets
        // A.B to x=y. For a value with blanks the quotes go around the whole word, "A.B=x y",
        // since a quote in mid-word does not group.
        step.SettingValue = word.substr(equals + 1);
        cursor.ExpectEnd("setting");
        return step;
    }
    if (name == "pause" || name == "resume") {
        // Both words share one kind, and Paused tells them apart.
        step.Type = PlayStep::Kind::Pause;
        step.Paused = name == "pause";
        cursor.ExpectEnd(name);
        return step;
    }
    if (name == "quit") {
        step.Type = PlayStep::Kind::Quit;
        cursor.ExpectEnd("quit");
        return step;
    }
    throw LineError{"unknown step '" + name + "' (steps: " + std::string(StepNames) + ")"};
}

}  // namespace

KeyCode PlayScript::KeyFromName(std::string_view name) {
    // Exact match, case included: escape finds nothing and gives None, which ParseStep treats as
    // an unknown key.
    for (const auto& [keyName, code] : KeyNames) {
        if (keyName == name) return code;
    }
    return KeyCode::None;
}

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string source, std::string& error) {
    PlayScript script;
    script._source = std::move(source);
    int lineNumber = 0;
    // Spans do not nest, and this is the only state carried from one line to the next.
    std::string measuring;  // the span a measure step began and none has ended yet
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the numbers match those in a text
        // editor.
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A final newline leaves nothing behind it, so it adds no extra line. The line itself
        // still points into the caller's text, which must live until Parse returns.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            std::vector<std::string> words = Words(line);
            // Blank and comment lines end here, so ParseStep is given at least one word.
            if (words.empty()) continue;
            PlayStep step = ParseStep(std::move(words));
            if (step.Type == PlayStep::Kind::Measure) {
                if (step.Span.empty() && measuring.empty()) throw LineError{"measure end, but no measure runs"};
                if (!step.Span.empty() && !measuring.empty())
                    throw LineError{"measure " + step.Span + " while measure " + measuring + " runs (end it first)"};
                // A start stores its name, and an end stores the empty name, which marks that no
                // span runs.
                measuring = step.Span;
            }
            // ParseStep sees only words, so the line number and the readable text are filled in
            // here.
            step.Line = lineNumber;
            step.Text = StepText(line);
            script._steps.push_back(std::move(step));
        } catch (const LineError& lineError) {
            error = script._source + ":" + std::to_string(lineNumber) + ": " + lineError.Message;
            return std::nullopt;
        }
    }
    // Removes a message left from an earlier call. A text without steps is a success too, with an
    // empty script.
    error.clear();
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::filesystem::path& file, std::string& error) {
    // Passing an error code keeps is_directory from throwing. For a missing file it returns false,
    // and the failed open below reports it.
    std::error_code folder;
    // Tested first because on some platforms a folder can be opened as a stream, and only reading
    // it fails.
    if (std::filesystem::is_directory(file, folder)) {
        error = file.string() + ": cannot read the play script (it is a folder)";
        return std::nullopt;
    }
    // Binary keeps the bytes as they are; the '\r' of Windows line ends is dropped later, as a
    // blank, by Words and StepText.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the play script (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // The extra parentheses around the first argument are needed: without them this would declare
    // a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = file.string() + ": cannot read the play script";
        return std::nullopt;
    }
    // The path becomes the source, so it starts each parse message.
    return Parse(text, file.string(), error);
}

}  // namespace engine
