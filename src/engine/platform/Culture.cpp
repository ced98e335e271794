#include "engine/platform/Culture.h"

#include <charconv>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

CultureInfo& CurrentStorage() {
    static CultureInfo current = CultureInfo::Invariant();
    return current;
}

}  // namespace

CultureInfo::CultureInfo(std::string name, NumberFormatInfo numberFormat)
    : _name(std::move(name)), _numberFormat(numberFormat) {}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant("", NumberFormatInfo{});
    return invariant;
}

const CultureInfo& CultureInfo::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentStorage();
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    std::lock_guard lock(CurrentMutex());
    CurrentStorage() = culture;
}

CultureInfo CultureInfo::ByName(std::string_view name) {
    if (name == "en-US" || name == "zh-CN") return CultureInfo(std::string(name), NumberFormatInfo{'.', ',', '-'});
    if (name == "de-DE") return CultureInfo(std::string(name), NumberFormatInfo{',', '.', '-'});
    if (name == "fr-FR") return CultureInfo(std::string(name), NumberFormatInfo{',', ' ', '-'});
    if (name == "fa-IR") return CultureInfo(std::string(name), NumberFormatInfo{'/', ',', '-'});
    return Invariant();
}

namespace {

template <typename T>
std::optional<T> ParseInvariant(std::string_view text) {
    // from_chars rejects a leading '+', which invariant number texts allow.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T>
std::string FormatShortest(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<double> ParseInvariantDouble(std::string_view text) { return ParseInvariant<double>(text); }
std::optional<float> ParseInvariantFloat(std::string_view text) { return ParseInvariant<float>(text); }
std::string FormatInvariant(double value) { return FormatShortest(value); }
std::string FormatInvariant(float value) { return FormatShortest(value); }

}  // namespace engine
