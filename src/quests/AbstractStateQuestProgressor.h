// A quest counter on one key of the game state or the statistics. It counts the key's changes, not
// its value: started at the value it counts the value, started at 0 it counts from its creation. It
// remembers the last value it saw ("LastStateValue"), so a counter loaded from a save first catches
// up with what the key did while the game was closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "economy/state/StateValue.h"
#include "quests/QuestProgressor.h"

namespace kor {

class QuestStatisticDispatcher;

class AbstractStateQuestProgressor final : public QuestProgressor {
public:
    static constexpr std::string_view LastStateValueKey = "LastStateValue";

    // dispatcher (not owned) hands over the changes of `key` until Release; it must outlive the
    // counter or see it released first. currentStateValue is the key's value now.
    AbstractStateQuestProgressor(const StorageDictionary& storage, QuestStatisticDispatcher& dispatcher, std::string key,
                                 std::int64_t startProgress, std::int64_t currentStateValue);
    ~AbstractStateQuestProgressor() override;

    const std::string& Key() const { return _key; }
    std::int64_t LastStateValue() const { return _lastStateValue; }

    // A value change of the state: only the counter's own key moves it.
    void OnValueChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue);

    void Release() override;
    StorageDictionary Serialize() const override;

    // A stored value as a 64-bit integer: integers as they are, decimals and doubles truncated
    // toward zero; anything else counts as 0.
    static std::int64_t ToLong(const StateValue& value);

private:
    void Apply(std::int64_t oldValue, std::int64_t newValue);

    QuestStatisticDispatcher* _dispatcher;  // not owned; null once released
    std::string _key;
    std::int64_t _lastStateValue;
};

}  // namespace kor
