// A row of the quest popup's list: the common row with the progress as "progress / target" and a
// bar. It follows its quest: a state change redraws the row, a progress change the progress.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "localization/LocalizedText.h"
#include "quests/views/QuestItemBase.h"

namespace kor {

class QuestItem final : public QuestItemBase {
public:
    // Scene side (not owned; either may be null).
    void SetProgressParts(LocalizedText* progressLabel, engine::Image* progressFill) {
        _progressLabel = progressLabel;
        _progressFill = progressFill;
    }

    void Initialize(Quest& quest) override;
    void Deinitialize() override;
    // The progress label's text: the progress (never above the target) over the target.
    std::string ProgressText() const;

protected:
    void UpdateProgress() override;

private:
    void OnStateChanged(Quest& quest, QuestState state);
    void OnProgressChanged(std::int64_t oldProgress, std::int64_t newProgress);

    Quest* _followed = nullptr;  // not owned
    engine::Handle<LocalizedText> _progressLabel;
    engine::Handle<engine::Image> _progressFill;
    Quest::StateChangedHandler _stateHandler{Quest::StateChangedHandler::Bind(this, &QuestItem::OnStateChanged)};
    Quest::ProgressChangedHandler _progressHandler{Quest::ProgressChangedHandler::Bind(this, &QuestItem::OnProgressChanged)};
};

}  // namespace kor
