// The counter of a quest: a 64-bit progress that its kind moves as the statistic or balance it
// follows changes. Stored as "Progress"; the change event fires only for a real change.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class QuestProgressor {
public:
    static constexpr std::string_view ProgressKey = "Progress";
    using ProgressChangedHandler = Callback<void(std::int64_t oldProgress, std::int64_t newProgress)>;

    // The stored progress, or startProgress for a new counter.
    QuestProgressor(const StorageDictionary& storage, std::int64_t startProgress);
    virtual ~QuestProgressor() = default;
    QuestProgressor(const QuestProgressor&) = delete;
    QuestProgressor& operator=(const QuestProgressor&) = delete;

    std::int64_t Progress() const { return _progress; }

    // Ends the counter's subscriptions; safe to call more than once.
    virtual void Release() {}
    virtual StorageDictionary Serialize() const;

    Event<void(std::int64_t oldProgress, std::int64_t newProgress)> ProgressChangedEvent;

protected:
    void SetProgress(std::int64_t progress);

private:
    std::int64_t _progress;
};

}  // namespace kor
