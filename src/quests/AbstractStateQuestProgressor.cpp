/*
 * Moves a quest's progress by the differences between successive values of one key. The
 * constructor subscribes to the dispatcher and then applies the change since the saved value;
 * later changes arrive through OnValueChanged and take the same path through Apply. Release ends
 * the subscription, and the destructor calls it too.
 */
#include "quests/AbstractStateQuestProgressor.h"

#include <utility>
#include <variant>

#include "quests/QuestStatisticDispatcher.h"

namespace kor {

AbstractStateQuestProgressor::AbstractStateQuestProgressor(const StorageDictionary& storage,
                                                           QuestStatisticDispatcher& dispatcher, std::string key,
                                                           std::int64_t startProgress, std::int64_t currentStateValue)
    : QuestProgressor(storage, startProgress),
      _dispatcher(&dispatcher),
      _key(std::move(key)),
      _lastStateValue(storage.Get<std::int64_t>(LastStateValueKey, currentStateValue)) {
    // The fields are all set by now, so the dispatcher receives a counter that is ready for
    // changes. With a saved value of 40 and a current one of 55, the call below adds 15 to the
    // progress.
    _dispatcher->Subscribe(*this);
    // What the key did while nobody counted (nothing for a new counter).
    Apply(_lastStateValue, currentStateValue);
}

AbstractStateQuestProgressor::~AbstractStateQuestProgressor() { Release(); }

std::int64_t AbstractStateQuestProgressor::ToLong(const StateValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    if (const auto* d = std::get_if<Decimal>(&value)) return d->ToInt64();
    if (const auto* f = std::get_if<double>(&value)) return static_cast<std::int64_t>(*f);
    return 0;
}

void AbstractStateQuestProgressor::OnValueChanged(std::string_view key, const StateValue& oldValue,
                                                  const StateValue& newValue) {
    if (key != _key) return;
    // Each value is truncated before the subtraction: a change from 1.6 to 2.4 counts 1, one from
    // 1.2 to 1.9 counts 0.
    Apply(ToLong(oldValue), ToLong(newValue));
}

void AbstractStateQuestProgressor::Apply(std::int64_t oldValue, std::int64_t newValue) {
    // Set before SetProgress, so code running inside that call already finds the new value. A
    // falling value gives a negative difference and lowers the progress.
    _lastStateValue = newValue;
    SetProgress(Progress() + (newValue - oldValue));
}

void AbstractStateQuestProgressor::Release() {
    // The pointer is cleared before unsubscribing, which makes a second Release, such as the
    // destructor's, do nothing.
    if (QuestStatisticDispatcher* dispatcher = std::exchange(_dispatcher, nullptr)) dispatcher->Unsubscribe(*this);
}

StorageDictionary AbstractStateQuestProgressor::Serialize() const {
    StorageDictionary storage = QuestProgressor::Serialize();
    storage.Set(LastStateValueKey, _lastStateValue);
    return storage;
}

}  // namespace kor
