// The translatable texts the Localization factories build: literals, formats and joins of other
// texts, numbers, dates, time spans and cased texts. Each is immutable, holds only what it was built
// from, and looks keys up and formats numbers with the current culture when it is translated, so the
// same object shows another language after a switch. Callers use the factories of Localization.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/DateTime.h"
#include "foundation/values/Decimal.h"
#include "foundation/values/TimeSpan.h"
#include "localization/ILocalizedString.h"

namespace kor {

// The text unchanged.
class RawLiteralString final : public ILocalizedString {
public:
    explicit RawLiteralString(std::string text) : _string(std::move(text)) {}
    std::string Translate() const override { return _string; }
    std::string ToString() const override { return "[Literal=" + _string + "]"; }

private:
    std::string _string;
};

// The translated format with its numbered placeholders filled with the translated arguments.
class FormatString final : public ILocalizedString {
public:
    FormatString(ILocalizedStringPtr format, std::vector<ILocalizedStringPtr> args)
        : _format(std::move(format)), _args(std::move(args)) {}
    std::string Translate() const override;
    std::string ToString() const override;

    // Composite formatting: "{n}" (also "{n,width}" or "{n:format}", whose extras are ignored) takes
    // the n-th argument; "{{" and "}}" are single braces. A placeholder without an argument stays as
    // written (a translation text must not break the screen it is shown on).
    static std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& args);

private:
    ILocalizedStringPtr _format;
    std::vector<ILocalizedStringPtr> _args;
};

// The translated arguments one after the other.
class LocalizedConcat final : public ILocalizedString {
public:
    explicit LocalizedConcat(std::vector<ILocalizedStringPtr> args) : _args(std::move(args)) {}
    std::string Translate() const override;
    std::string ToString() const override;

private:
    std::vector<ILocalizedStringPtr> _args;
};

// The translated arguments with the translated separator between them.
class LocalizedJoin final : public ILocalizedString {
public:
    LocalizedJoin(ILocalizedStringPtr seperator, std::vector<ILocalizedStringPtr> args)
        : _seperator(std::move(seperator)), _args(std::move(args)) {}
    std::string Translate() const override;
    std::string ToString() const override;

private:
    ILocalizedStringPtr _seperator;
    std::vector<ILocalizedStringPtr> _args;
};

// Numbers. Formats: "N0" (grouped, whole), "N2" (grouped, exactly two decimals), "N" (grouped, the
// culture's two decimals), "0.##" (ungrouped, at most two decimals, no trailing zeroes); halves away
// from zero; the culture's separators and negative form, digits 0-9.
class RawIntegerString final : public ILocalizedString {
public:
    explicit RawIntegerString(std::int32_t value) : _int(value) {}
    std::string Translate() const override;
    std::string ToString() const override { return "[IntegerString=" + std::to_string(_int) + "]"; }

private:
    std::int32_t _int;
};

class RawLongString final : public ILocalizedString {
public:
    explicit RawLongString(std::int64_t value) : _long(value) {}
    std::string Translate() const override;
    std::string ToString() const override { return "[LongString=" + std::to_string(_long) + "]"; }

private:
    std::int64_t _long;
};

class RawDecimalString final : public ILocalizedString {
public:
    RawDecimalString(Decimal value, std::string format) : _decimal(value), _format(std::move(format)) {}
    std::string Translate() const override;
    std::string ToString() const override { return "[DecimalString=" + _decimal.ToString() + ",Format=" + _format + "]"; }

    // The decimal in one of the number formats above and the current culture.
    static std::string FormatNumber(const Decimal& value, const std::string& format);

private:
    Decimal _decimal;
    std::string _format;
};

class RawFloatString final : public ILocalizedString {
public:
    RawFloatString(float value, std::string format) : _float(value), _format(std::move(format)) {}
    std::string Translate() const override;
    std::string ToString() const override;

private:
    float _float;
    std::string _format;
};

class RawDoubleString final : public ILocalizedString {
public:
    RawDoubleString(double value, std::string format) : _double(value), _format(std::move(format)) {}
    std::string Translate() const override;
    std::string ToString() const override;

private:
    double _double;
    std::string _format;
};

// The "percentage" key used as a format with the number (already times 100), without trailing zeroes.
class RawPercentageString final : public ILocalizedString {
public:
    RawPercentageString(float percentage, int decimals) : _percentage(percentage), _decimals(decimals) {}
    std::string Translate() const override;
    std::string ToString() const override;

private:
    float _percentage;
    int _decimals;
};

// A date-time in "t" (the short time), "dd-MM-yyyy" or "dd MMMM yyyy H:mm", in the current culture's
// calendar and month names, without any conversion between local and universal time.
class RawDateTimeString final : public ILocalizedString {
public:
    RawDateTimeString(DateTime dateTime, std::string format) : _dateTime(dateTime), _format(std::move(format)) {}
    std::string Translate() const override;
    std::string ToString() const override { return "[Date=" + _dateTime.ToString() + ",Format=" + _format + "]"; }

private:
    DateTime _dateTime;
    std::string _format;
};

// A time span as up to four unit parts ("2h 3m"): the leading non-zero unit and those after it.
class RawTimeSpanString final : public ILocalizedString {
public:
    RawTimeSpanString(TimeSpan span, bool hidePartWhenZero, int showParts)
        : _dateTime(span), _hidePartWhenZero(hidePartWhenZero), _showParts(showParts) {}
    std::string Translate() const override;
    std::string ToString() const override;

private:
    TimeSpan _dateTime;
    bool _hidePartWhenZero;
    int _showParts;
};

// Cased texts by the current culture's rules.
class RawFirstCharCapitalizedString final : public ILocalizedString {
public:
    explicit RawFirstCharCapitalizedString(ILocalizedStringPtr original) : _original(std::move(original)) {}
    std::string Translate() const override;
    std::string ToString() const override { return "[FirstCharCapitalizedString=" + _original->ToString() + "]"; }

private:
    ILocalizedStringPtr _original;
};

class RawCapitalizedString final : public ILocalizedString {
public:
    explicit RawCapitalizedString(ILocalizedStringPtr original) : _original(std::move(original)) {}
    std::string Translate() const override;
    std::string ToString() const override { return "[CapitalizedString=" + _original->ToString() + "]"; }

private:
    ILocalizedStringPtr _original;
};

class RawLowercasedString final : public ILocalizedString {
public:
    explicit RawLowercasedString(ILocalizedStringPtr original) : _original(std::move(original)) {}
    std::string Translate() const override;
    std::string ToString() const override { return "[LowercasedString=" + _original->ToString() + "]"; }

private:
    ILocalizedStringPtr _original;
};

}  // namespace kor
