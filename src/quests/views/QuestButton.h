// Base of the small quest buttons of the heads-up display: the quest type's small picture, a bar
// filled to the quest's progress, a mark while its reward waits and another once it is done. It
// redraws on every state or progress change of its quest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "quests/Quest.h"

namespace kor {

class QuestButton : public engine::Component {
public:
    QuestButton() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; any may be null).
    void SetParts(engine::Image* icon, engine::Image* progressFill, engine::GameObject* achievedDecoration,
                  engine::GameObject* collectedDecoration) {
        _icon = icon;
        _progressFill = progressFill;
        _achievedDecoration = achievedDecoration;
        _collectedDecoration = collectedDecoration;
    }

    // quest is not owned; it outlives the button or sees it deinitialised first.
    void Initialize(Quest& quest);
    virtual void Deinitialize();
    virtual void OnClicked() = 0;

    const Quest* ShownQuest() const { return _quest; }

protected:
    void OnDestroy() override { Deinitialize(); }
    void Draw();

private:
    void OnStateChanged(Quest& quest, QuestState state);
    void OnProgressChanged(std::int64_t oldProgress, std::int64_t newProgress);

    Quest* _quest = nullptr;  // not owned
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _progressFill;
    engine::Handle<engine::GameObject> _achievedDecoration;
    engine::Handle<engine::GameObject> _collectedDecoration;
    Quest::StateChangedHandler _stateHandler{Quest::StateChangedHandler::Bind(this, &QuestButton::OnStateChanged)};
    Quest::ProgressChangedHandler _progressHandler{
        Quest::ProgressChangedHandler::Bind(this, &QuestButton::OnProgressChanged)};
};

}  // namespace kor
