/*
 * Adds live updates to the common row by subscribing to its quest. State changes go through the
 * base's UpdateLook, which calls back into UpdateProgress here, while progress changes call
 * UpdateProgress directly.
 */
#include "quests/views/QuestItem.h"

#include <algorithm>

#include "localization/Localization.h"

namespace kor {

void QuestItem::Initialize(Quest& quest) {
    QuestItemBase::Initialize(quest);
    // Set only after the base call, which runs the virtual Deinitialize: that must still find the
    // old quest here to unsubscribe from it, and would clear the new one if it were already set.
    _followed = &quest;
    quest.StateChangedEvent += _stateHandler;
    quest.ProgressChangedEvent += _progressHandler;
}

void QuestItem::Deinitialize() {
    if (_followed != nullptr) {
        _followed->StateChangedEvent -= _stateHandler;
        _followed->ProgressChangedEvent -= _progressHandler;
        _followed = nullptr;
    }
    QuestItemBase::Deinitialize();
}

namespace {
// "progress / target", the progress never above the target (a latched or overshot quest).
ILocalizedStringPtr ProgressOf(const Quest& quest) {
    // A progress of 7 with a target of 5 reads "5 / 5".
    return Localization::Format("{0} / {1}", {Localization::Integer(std::min(quest.Progress(), quest.TargetAmount())),
                                              Localization::Integer(quest.TargetAmount())});
}
}  // namespace

std::string QuestItem::ProgressText() const {
    const Quest* quest = ShownQuest();
    return quest != nullptr ? ProgressOf(*quest)->Translate() : std::string();
}

void QuestItem::UpdateProgress() {
    const Quest* quest = ShownQuest();
    if (quest == nullptr) return;
    if (LocalizedText* label = _progressLabel.Get()) label->SetLocalizedString(ProgressOf(*quest));
    if (engine::Image* fill = _progressFill.Get()) fill->SetFillAmount(quest->ProgressPercent());
}

// While a collection is animating, UpdateLook returns early; the routine redraws the row when it
// ends.
void QuestItem::OnStateChanged(Quest& /*quest*/, QuestState /*state*/) { UpdateLook(); }

void QuestItem::OnProgressChanged(std::int64_t /*oldProgress*/, std::int64_t /*newProgress*/) { UpdateProgress(); }

}  // namespace kor
