// The quest popup: a daily tab (today's daily quests, the countdown to the next day and the
// all-daily quest with its three stars) and an ongoing tab (the ladders). Achieved quests are
// collected in their rows; on the daily tab each collected quest's picture flies to the next star
// of the all-daily quest. A new day while the daily tab shows brings the new day's quests.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/Popup.h"
#include "quests/Quest.h"
#include "quests/views/AllDailyQuestsQuestItem.h"
#include "quests/views/FlyingQuestObject.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"
#include "quests/views/QuestItem.h"

namespace kor {

class QuestsManager;

class QuestPopup final : public Popup {
public:
    static constexpr float DailyQuestsWidth = 552;
    static constexpr float OngoingQuestsWidth = 740;
    static constexpr double OneDayInSeconds = 86400;
    static constexpr int DailyTab = 0;
    static constexpr int OngoingTab = 1;

    // Makes one row of the list under it (the scene's look); the grid places it.
    using RowFactory = std::function<QuestItem&(engine::GameObject& list, std::size_t index)>;

    // Scene side (not owned; any but the list may be null).
    struct Parts {
        LocalizedText* Title = nullptr;
        LocalizedText* Timer = nullptr;
        engine::Image* DailyTabRadial = nullptr;
        engine::RectTransform* Window = nullptr;
        engine::GameObject* List = nullptr;
        // The list scrolls; the grid on it keeps RowCount rows (enough for the window and a row
        // above and below it) and fills them as they come into view, however many quests there are.
        RecyclerGridLayoutGroup* Grid = nullptr;
        int RowCount = 0;
        RowFactory Rows;
        engine::GameObject* AllDailyRoot = nullptr;
        AllDailyQuestsQuestItem* AllDaily = nullptr;
        engine::GameObject* FlyingParent = nullptr;
    };

    QuestPopup() { SetReceivesFrameCalls(true); }

    // Builds the popup under the popup canvas: the tabs, the title and countdown, the list of rows,
    // the all-daily quest's row and the close button.
    static QuestPopup& Create(engine::GameObject& popupCanvas);

    void SetParts(Parts parts) { _parts = std::move(parts); }
    // The game's quests (not owned; the game outlives the scene). Leaves the ones it had.
    void SetQuestsManager(QuestsManager* questsManager);

    std::string AnalyticsScreenName() const override;
    void Open(PopupRequestPtr request) override;

    // The tab row: a different tab shows that tab and reports the screen again.
    void OnTabChanged(int oldIndex, int newIndex);
    int CurrentRegionTab() const { return _activeTab; }

    // What the popup shows now, for the scene and for tests: the rows in view (and the margin rows
    // around them) in list order, each showing its quest.
    std::vector<QuestItem*> Rows() const;
    // The row that shows the quest of that index of the tab's list now, or null (out of view).
    QuestItem* RowOf(std::size_t index) const;
    std::size_t FlyingObjectCount() const { return _flyingObjects.size(); }
    std::string TimerText() const { return _timerText; }
    bool TimerShown() const { return _timerShown; }
    float DailyTabFill() const { return _dailyTabFill; }
    float WindowWidth() const { return _windowWidth; }
    AllDailyQuestsQuestItem* AllDailyItem() const { return _parts.AllDaily; }
    bool AllDailyShown() const { return _parts.AllDailyRoot != nullptr && _parts.AllDailyRoot->ActiveSelf(); }

protected:
    void Update() override;
    void Closed() override;
    void OnDestroy() override;

private:
    void ShowDailyQuests();
    void ShowOngoingQuests();
    void SetWindow(float width, float offset);
    void RefreshList();
    void MakeRows();
    // The grid's row initialiser: fills a row object with the quest of that index (false: none).
    bool InitializeQuestItem(engine::GameObject& row, int index);
    void ClearRows();
    const std::vector<Quest*>* ActiveQuests() const;
    void UpdateTimer();
    void UpdateRadial();
    void OnDailyQuestsChanged();
    void OnRowCollectAnimationFinished(engine::Vector3 from, QuestSpriteType questSpriteType);
    void DestroyFlyingObjects();
    void Unsubscribe();

    Parts _parts;
    QuestsManager* _questsManager = nullptr;  // not owned
    int _activeTab = DailyTab;
    bool _timerRunning = false;
    bool _radialRunning = false;
    bool _subscribed = false;
    double _timerElapsed = 0;
    double _radialElapsed = 0;
    std::string _timerText;
    bool _timerShown = false;
    float _dailyTabFill = 0;
    float _windowWidth = 0;
    std::vector<engine::GameObject*> _rowObjects;  // children of the list, destroyed with it
    std::unordered_map<const engine::GameObject*, QuestItem*> _rowItems;  // the row of each row object
    std::size_t _rowQuestCount = 0;  // the quests of the tab the list shows
    std::vector<engine::Handle<FlyingQuestObject>> _flyingObjects;
    Callback<void()> _dailyChangedHandler{Callback<void()>::Bind(this, &QuestPopup::OnDailyQuestsChanged)};
    QuestItemBase::CollectAnimationFinishedHandler _collectHandler{
        QuestItemBase::CollectAnimationFinishedHandler::Bind(this, &QuestPopup::OnRowCollectAnimationFinished)};
};

}  // namespace kor
