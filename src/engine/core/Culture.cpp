/*
 * Supplies number formats by culture name and keeps one current culture for the whole process,
 * which starts as the invariant one and is replaced by assignment under a mutex.
 */
#include "engine/core/Culture.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

// Built on first use as a copy, so replacing the current culture leaves Invariant() unchanged.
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

// Names match exactly, case included: "de-DE" is found, while "de" or "de-de" falls through to the
// invariant culture.
CultureInfo CultureInfo::ByName(std::string_view name) {
    if (name == "en-US" || name == "zh-CN") return CultureInfo(std::string(name), NumberFormatInfo{'.', ',', '-'});
    if (name == "de-DE") return CultureInfo(std::string(name), NumberFormatInfo{',', '.', '-'});
    if (name == "fr-FR") return CultureInfo(std::string(name), NumberFormatInfo{',', ' ', '-'});
    if (name == "fa-IR") return CultureInfo(std::string(name), NumberFormatInfo{'/', ',', '-'});
    return Invariant();
}

}  // namespace engine
