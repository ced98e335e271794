// The static analytics facade: one operation per game event, called with plain values so that the
// game's code stays free of any analytics service. In this build no event leaves the device: the
// events that reach the sink (LogEvent) are recorded in memory, in order (the latest
// MaxRecordedEvents), where tests and diagnostics read them, and nothing is sent.
//
// Header-only on purpose: the game state and the statistics, which report most events, sit below
// the store and call the facade without linking it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kor {

class Analytics {
public:
    struct Parameter {
        std::string Name;
        std::string Value;
    };
    // One event that reached the sink.
    struct RecordedEvent {
        std::string EventName;
        std::vector<Parameter> Parameters;
    };

    // The record keeps the latest events only, so a long session does not grow it without bound.
    static constexpr std::size_t MaxRecordedEvents = 1000;

    Analytics() = delete;

    // ---- The sink
    static void LogEvent(std::string_view eventName) { Record(eventName, {}); }
    static void LogEvent(std::string_view eventName, std::string_view parameterName, std::string_view value) {
        Record(eventName, {{std::string(parameterName), std::string(value)}});
    }
    static void LogEvent(std::string_view eventName, std::string_view parameterName, std::int64_t value) {
        Record(eventName, {{std::string(parameterName), std::to_string(value)}});
    }

    // ---- Session, engagement and progress
    // "population_reached" with the island-wide population.
    static void PopulationReached(std::int64_t count) { LogEvent("population_reached", "count", count); }
    // "employees_reached" with the island-wide employees.
    static void EmployeesReached(std::int64_t count) { LogEvent("employees_reached", "count", count); }
    // "start_balance_group", when a new game draws its start-balance A/B group.
    static void StartBalanceGroupSet(std::string_view abGroup) { LogEvent("start_balance_group", "abgroup", abGroup); }

    // ---- User properties: their setters do nothing in this build.
    // "abgroup_collection": the game's start-balance A/B group, set each time the game state is built.
    static void SetABGroupCollection(std::string_view /*abGroup*/) {}
    // "notifications": the notifications setting.
    static void SetNotificationsEnabled(bool /*enabled*/) {}
    // The player's friend code.
    static void SetFriendCode(std::string_view /*key*/) {}

    // ---- Social and settings
    static void SocialAuthenticationChanged(bool enabled) {
        LogEvent("social_authentication", "enabled", enabled ? "True" : "False");
    }
    static void SettingsMusicChanged(bool on) { LogEvent("settings_music_changed", "on", on ? "True" : "False"); }
    static void SettingsSFXChanged(bool on) { LogEvent("settings_sfx_changed", "on", on ? "True" : "False"); }
    static void SettingsLanguageChanged(std::string_view identifier) {
        LogEvent("settings_language_changed", "identifier", identifier);
    }

    // ---- The in-memory record
    // The events that reached the sink, oldest first.
    static const std::deque<RecordedEvent>& RecordedEvents() { return Events(); }
    static void ClearRecordedEvents() { Events().clear(); }

private:
    static std::deque<RecordedEvent>& Events() {
        static std::deque<RecordedEvent> events;
        return events;
    }
    static void Record(std::string_view eventName, std::vector<Parameter> parameters) {
        std::deque<RecordedEvent>& events = Events();
        if (events.size() >= MaxRecordedEvents) events.pop_front();
        events.push_back(RecordedEvent{std::string(eventName), std::move(parameters)});
    }
};

}  // namespace kor
