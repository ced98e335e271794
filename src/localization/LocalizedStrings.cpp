/*
 * Each Translate builds its text anew from the culture that is current at that moment. Composite
 * texts translate their parts first, then join them or put them into a translated format. Decimal,
 * float and double values meet in RawDecimalString::FormatNumber, which rounds to plain digits and
 * leaves the separators to the culture. Percentages and time spans build a small tree through the
 * Localization factories and translate it on the spot. ToString gives a bracketed diagnostic form
 * made from the ToString of the parts.
 */
#include "localization/LocalizedStrings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/Culture.h"
#include "localization/Localization.h"
#include "localization/StylizedString.h"

namespace kor {

namespace {

// Falls back to the invariant culture while no current one is set, so numbers, dates and casing
// work even then.
const engine::CultureInfo& CurrentInfo() {
    const Localization::Culture* culture = Localization::CurrentCulture();
    return culture != nullptr ? culture->Info() : engine::CultureInfo::Invariant();
}

// A null argument counts as empty text but keeps its separator: "a", null, "b" joined with "-"
// gives "a--b".
std::string Joined(const std::vector<ILocalizedStringPtr>& args, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += separator;
        text += args[i] ? args[i]->Translate() : std::string();
    }
    return text;
}

std::string Diagnostics(const std::vector<ILocalizedStringPtr>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ";";
        text += args[i] ? args[i]->ToString() : std::string();
    }
    return text;
}

// Decimal holds about 7.9e28; beyond it (and for NaN and infinities) the invariant text is shown.
constexpr double DecimalLimit = 7.9e28;

template <typename T>
std::string FormatBinary(T value, const std::string& format) {
    // This path ignores both the format and the culture. The check has to come before the
    // conversion, since a Decimal cannot hold these values.
    if (!std::isfinite(value) || std::abs(static_cast<double>(value)) >= DecimalLimit) return engine::FormatInvariant(value);
    // A float takes its own conversion instead of being widened to double first, where 0.1f would
    // read as 0.10000000149.
    const Decimal converted = std::is_same_v<T, float> ? Decimal::FromFloat(static_cast<float>(value))
                                                        : Decimal::FromDouble(static_cast<double>(value));
    return RawDecimalString::FormatNumber(converted, format);
}

}  // namespace

// ---- Combinators ------------------------------------------------------------------------------

std::string FormatString::FillPlaceholders(const std::string& format, const std::vector<std::string>& args) {
    // One pass from left to right. Inserted arguments go straight to the result and are not
    // scanned again, so braces inside an argument stay as they are.
    std::string result;
    result.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" yields the text "{0}" and not
        // the first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            result += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t digitsEnd = i + 1;
            while (digitsEnd < format.size() && format[digitsEnd] >= '0' && format[digitsEnd] <= '9') ++digitsEnd;
            // At least one digit must follow the brace, and right after the digits must come the
            // closing brace, a comma or a colon. "{0}", "{0,5}" and "{0:N2}" all name argument 0,
            // while "{}" and "{name}" stay as written.
            if (close != std::string::npos && digitsEnd > i + 1 && digitsEnd <= close &&
                (digitsEnd == close || format[digitsEnd] == ',' || format[digitsEnd] == ':')) {
                // Read the index digit by digit: a translation text comes from a file and its index
                // may be longer than any number, which then simply names no argument.
                // (The index stays below the argument count while it is read, so it cannot overflow.)
                std::size_t index = 0;
                bool fits = true;
                for (std::size_t d = i + 1; d < digitsEnd && fits; ++d) {
                    index = index * 10 + static_cast<std::size_t>(format[d] - '0');
                    // With three arguments, "{12}" reads 1, which fits, then 12, which does not,
                    // and the loop stops there. With no arguments the first digit already fails.
                    fits = index < args.size();
                }
                if (fits && index < args.size()) {
                    result += args[index];
                    // Jumps to the closing brace, which skips any width or format; the loop's own
                    // increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        // Also reached by a brace that starts no usable placeholder. Only the brace is copied
        // here, and the characters after it follow as ordinary text.
        result += c;
    }
    return result;
}

// Arguments may be null and then fill their placeholder with nothing, but the format itself must
// not be null. Every argument is translated, even one the format does not name.
std::string FormatString::Translate() const {
    std::vector<std::string> args;
    args.reserve(_args.size());
    for (const auto& arg : _args) args.push_back(arg ? arg->Translate() : std::string());
    return FillPlaceholders(_format->Translate(), args);
}

std::string FormatString::ToString() const {
    return "[FormatString=" + _format->ToString() + ",Args=[" + Diagnostics(_args) + "]]";
}

std::string LocalizedConcat::Translate() const { return Joined(_args, {}); }
std::string LocalizedConcat::ToString() const { return "[Concat=" + Diagnostics(_args) + "]"; }

std::string LocalizedJoin::Translate() const { return Joined(_args, _seperator->Translate()); }
std::string LocalizedJoin::ToString() const {
    return "[Join=" + _seperator->ToString() + ",Args=[" + Diagnostics(_args) + "]]";
}

// ---- Numbers ----------------------------------------------------------------------------------

std::string RawDecimalString::FormatNumber(const Decimal& value, const std::string& format) {
    const engine::CultureInfo& info = CurrentInfo();
    // Gives the rounded value as text with '.' as the decimal point, which both branches below
    // search for. The culture's own point comes in only with info.FormatNumber.
    auto rounded = [&](int decimals) {
        return Decimal::Round(value, std::clamp(decimals, 0, Decimal::MaxScale), MidpointRounding::AwayFromZero).ToString();
    };
    if (!format.empty() && format[0] == 'N') {
        // "N" alone: the culture's default of two decimals (the same in all three cultures).
        const int decimals = format.size() == 1 ? 2 : std::stoi(format.substr(1));
        std::string digits = rounded(decimals);
        // Pads to the exact number of decimals: for "N2", "3" becomes "3.00" and "1.5" becomes
        // "1.50". The min keeps the unsigned subtraction from wrapping if there are already more
        // digits than asked for.
        if (decimals > 0) {
            const std::size_t point = digits.find('.');
            const std::size_t have = point == std::string::npos ? 0 : digits.size() - point - 1;
            if (point == std::string::npos) digits += '.';
            digits.append(static_cast<std::size_t>(decimals) - std::min<std::size_t>(have, static_cast<std::size_t>(decimals)), '0');
        }
        return info.FormatNumber(digits, true);
    }
    if (format.starts_with("0.")) {
        // The number of '#' is the largest number of decimals, so "0.##" rounds to two.
        const int decimals = static_cast<int>(std::count(format.begin(), format.end(), '#'));
        std::string digits = rounded(decimals);
        // Zeroes are stripped only after a decimal point; without this test "100" would shrink to
        // "1". "2.50" becomes "2.5", and "2.00" becomes "2." and then "2".
        if (digits.find('.') != std::string::npos) {
            while (digits.back() == '0') digits.pop_back();
            if (digits.back() == '.') digits.pop_back();
        }
        // A custom format always leads with the sign, also where "N" puts it after the number.
        const bool negative = digits.starts_with('-');
        if (negative) digits.erase(0, 1);
        std::string text = info.FormatNumber(digits, false);
        // The sign returns only if a non-zero digit is left, so -0.001 in "0.##" shows as "0" and
        // not "-0".
        if (negative && digits.find_first_not_of("0.") != std::string::npos)
            text.insert(text.begin(), info.NumberFormat().NegativeSign);
        return text;
    }
    // Any other format, the empty one included, shows the decimals unrounded and without grouping.
    return info.FormatNumber(value.ToString(), false);
}

std::string RawIntegerString::Translate() const { return CurrentInfo().FormatNumber(std::to_string(_int), true); }
std::string RawLongString::Translate() const { return CurrentInfo().FormatNumber(std::to_string(_long), true); }
std::string RawDecimalString::Translate() const { return FormatNumber(_decimal, _format); }

std::string RawFloatString::Translate() const { return FormatBinary(_float, _format); }
std::string RawFloatString::ToString() const {
    return "[FloatString=" + engine::FormatInvariant(_float) + ",Format=" + _format + "]";
}

std::string RawDoubleString::Translate() const { return FormatBinary(_double, _format); }
std::string RawDoubleString::ToString() const {
    return "[DoubleString=" + engine::FormatInvariant(_double) + ",Format=" + _format + "]";
}

// The number is an argument of the translated "percentage" format, so each language decides where
// its percent sign stands.
std::string RawPercentageString::Translate() const {
    return Localization::Format(Localization::Key("percentage"), {Localization::Float(_percentage, _decimals, false)})
        ->Translate();
}
std::string RawPercentageString::ToString() const {
    return "[PercantageString=" + engine::FormatInvariant(_percentage) + ",Decimals=" + std::to_string(_decimals) + "]";
}

// ---- Dates and time spans ---------------------------------------------------------------------

std::string RawDateTimeString::Translate() const {
    const engine::DateFields fields{_dateTime.Year(), _dateTime.Month(),  _dateTime.Day(),
                                    _dateTime.Hour(), _dateTime.Minute(), _dateTime.Second()};
    return CurrentInfo().FormatDate(fields, _format);
}

std::string RawTimeSpanString::Translate() const {
    // The unit's translation is a format that takes the number. The number goes in as a literal,
    // so it gets no grouping or culture formatting.
    auto part = [](const char* unitKey, int value) {
        return Localization::Format(Localization::Key(unitKey), {Localization::Literal(std::to_string(value))});
    };
    const int days = _dateTime.Days();
    const int hours = _dateTime.Hours();
    const int minutes = _dateTime.Minutes();
    const int seconds = _dateTime.Seconds();
    // A zero part counts as present only when hiding is off. The leading part is not put through
    // this test.
    auto present = [this](int value) { return value > 0 || !_hidePartWhenZero; };

    ILocalizedStringPtr leading;
    // The parts after the leading one, in order; the first absent one ends the text.
    std::vector<std::pair<bool, ILocalizedStringPtr>> following;
    // The largest non-zero unit leads, and _showParts counts it too: 1 day, 2 hours and 3 minutes
    // with _showParts 2 shows only days and hours.
    if (days > 0) {
        leading = part("day_symbol", days);
        if (_showParts >= 2) following.emplace_back(present(hours), part("hour_symbol", hours));
        if (_showParts >= 3) following.emplace_back(present(minutes), part("minute_symbol", minutes));
        if (_showParts >= 4) following.emplace_back(present(seconds), part("second_symbol", seconds));
    } else if (hours > 0) {
        leading = part("hour_symbol", hours);
        if (_showParts >= 2) following.emplace_back(present(minutes), part("minute_symbol", minutes));
        if (_showParts >= 3) following.emplace_back(present(seconds), part("second_symbol", seconds));
    } else {
        if (minutes > 0) {
            leading = part("minute_symbol", minutes);
        } else if (_showParts >= 2) {
            // Under a minute with two or more parts, the seconds come as a following part and so
            // can be hidden: zero seconds with hiding on gives an empty text.
            leading = Localization::EmptyLocalizedString();
        } else {
            // With a single part the seconds lead, so a zero span still shows 0 seconds even when
            // zero parts are hidden.
            leading = part("second_symbol", seconds);
        }
        // The seconds follow the minutes, or the empty leading part (after the separating space).
        if (_showParts >= 2) following.emplace_back(present(seconds), part("second_symbol", seconds));
    }
    std::vector<ILocalizedStringPtr> parts{leading};
    for (const auto& [isPresent, text] : following) {
        // Stops instead of skipping, so no unit appears after a gap: 2 hours, 0 minutes and 5
        // seconds with hiding on shows only the hours.
        if (!isPresent) break;
        parts.push_back(Localization::LiteralWhiteSpace());
        parts.push_back(text);
    }
    return Localization::Concat(std::move(parts))->Translate();
}

std::string RawTimeSpanString::ToString() const {
    return "[TimeSpan=" + _dateTime.ToString() + ",HideZero=" + (_hidePartWhenZero ? "True" : "False") +
           ",#Parts=" + std::to_string(_showParts) + "]";
}

// ---- Casing -----------------------------------------------------------------------------------

std::string RawFirstCharCapitalizedString::Translate() const {
    // A null original gives empty text here, whereas the two casings below need a non-null one.
    const std::string text = _original ? _original->Translate() : std::string();
    if (text.empty()) return {};
    return CurrentInfo().ToUpperFirst(text);
}

// Casing is applied to the translated text, as its rules depend on the culture.
std::string RawCapitalizedString::Translate() const { return CurrentInfo().ToUpper(_original->Translate()); }
std::string RawLowercasedString::Translate() const { return CurrentInfo().ToLower(_original->Translate()); }

// ---- Rich-text tags ---------------------------------------------------------------------------

std::string StylizedString::Translate() const {
    std::string text = _originalString->Translate();
    if (Localization::IsCurrentCultureArabic()) {
        // Trims spaces only, so that exactly one space stands between the text and each mirrored
        // tag. A text of nothing but spaces becomes empty.
        const std::size_t first = text.find_first_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
        return ">/" + _closeTag + "< " + text + " >" + _openTag + "<";
    }
    return "<" + _openTag + ">" + text + "</" + _closeTag + ">";
}

std::string StylizedString::ToString() const {
    return "[StylizedString=" + _originalString->ToString() + ", OpenTag=" + _openTag + ", CloseTag=" + _closeTag + "]";
}

ILocalizedStringPtr StylizedString::Color(ILocalizedStringPtr original, engine::Color color) {
    static const char* const digits = "0123456789ABCDEF";
    std::string hex;
    for (const float channel : {color.r, color.g, color.b}) {
        // The clamp keeps the value within 0 to 255, so both digit indexes stay within 0 to 15. A
        // channel of 0.5 gives 127.5, rounds to 128 and is written "80".
        const int value = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        hex += digits[value / 16];
        hex += digits[value % 16];
    }
    // Only the opening tag carries the value; the closing tag is the bare name, which is why the
    // two are stored separately.
    return std::make_shared<StylizedString>(std::move(original), std::string(ColorTag) + "=" + hex, ColorTag);
}

ILocalizedStringPtr StylizedString::FontSize(ILocalizedStringPtr original, int fontSize) {
    return std::make_shared<StylizedString>(std::move(original), std::string(FontSizeTag) + "=" + std::to_string(fontSize),
                                            FontSizeTag);
}

ILocalizedStringPtr StylizedString::Bold(ILocalizedStringPtr original) {
    return std::make_shared<StylizedString>(std::move(original), BoldTag, BoldTag);
}

ILocalizedStringPtr StylizedString::Italic(ILocalizedStringPtr original) {
    return std::make_shared<StylizedString>(std::move(original), ItalicTag, ItalicTag);
}

}  // namespace kor
