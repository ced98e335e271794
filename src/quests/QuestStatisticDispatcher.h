// Hands the value changes of one state object (the game state or the statistics) to the quest
// counters that follow the changed key. It listens to the state once and keeps its counters in a map
// keyed by statistic, so a change reaches only the counters of its key instead of every live counter
// comparing keys. Counters may leave (a quest released) or join while a change is being handed out.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "economy/state/AbstractState.h"

namespace kor {

class AbstractStateQuestProgressor;

class QuestStatisticDispatcher {
public:
    // state is not owned and must outlive the dispatcher.
    explicit QuestStatisticDispatcher(AbstractState& state);
    ~QuestStatisticDispatcher();
    QuestStatisticDispatcher(const QuestStatisticDispatcher&) = delete;
    QuestStatisticDispatcher& operator=(const QuestStatisticDispatcher&) = delete;

    AbstractState& State() const { return *_state; }

    // The counter (not owned) receives the changes of its key until it unsubscribes.
    void Subscribe(AbstractStateQuestProgressor& progressor);
    void Unsubscribe(AbstractStateQuestProgressor& progressor);
    std::size_t SubscriberCount() const;

private:
    void OnValueChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue);
    void Compact();

    AbstractState* _state;  // not owned
    AbstractState::ValueChangedHandler _handler;
    std::map<std::string, std::vector<AbstractStateQuestProgressor*>, std::less<>> _subscribers;
    // While changes are handed out, leaving counters are only blanked and removed afterwards.
    int _dispatchDepth = 0;
    bool _hasBlanks = false;
};

}  // namespace kor
