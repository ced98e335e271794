/*
 * Runs the quest window: two tabs over one recycled list, a countdown, a day dial and the flights
 * to the all-daily row. The Show methods set the active tab, size the window and then refill the
 * list, which reads both. The grid asks InitializeQuestItem to bind each pooled row to a quest. On
 * the daily tab a row's finished collection launches a flying picture, and its landing advances
 * the all-daily row. Closed undoes what Open and the tabs set up.
 */
#include "quests/views/QuestPopup.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "localization/Localization.h"
#include "foundation/utilities/FPSLimiter.h"
#include "quests/QuestPopupRequest.h"
#include "quests/QuestsManager.h"

namespace kor {

void QuestPopup::SetQuestsManager(QuestsManager* questsManager) {
    // Must come before the pointer changes, since Unsubscribe removes the handler from the manager
    // still stored. The new manager is subscribed to on the next Open.
    Unsubscribe();
    _questsManager = questsManager;
}

void QuestPopup::Unsubscribe() {
    // The flag pairs each removal with an earlier subscription, so this may be called repeatedly.
    if (_subscribed && _questsManager != nullptr)
        _questsManager->DailyQuestsManager().DailyQuestsChangedEvent -= _dailyChangedHandler;
    _subscribed = false;
}

std::string QuestPopup::AnalyticsScreenName() const {
    return std::string("quests_") + (_activeTab == OngoingTab ? "ongoing" : "daily");
}

void QuestPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const auto typed = GetRequest<QuestPopupRequest>();
    // The rows and the flying pictures animate: full frame rate while open.
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
    if (_questsManager != nullptr && !_subscribed) {
        _questsManager->DailyQuestsManager().DailyQuestsChangedEvent += _dailyChangedHandler;
        _subscribed = true;
    }
    // The daily tab's dial shows how much of the day has gone, from now on every second.
    _radialRunning = true;
    _radialElapsed = 0;
    UpdateRadial();
    if (typed->OpenDailyQuests())
        ShowDailyQuests();
    else
        ShowOngoingQuests();
}

void QuestPopup::OnTabChanged(int oldIndex, int newIndex) {
    if (newIndex == oldIndex) return;
    // An index other than DailyTab shows the ongoing quests.
    if (newIndex != DailyTab)
        ShowOngoingQuests();
    else
        ShowDailyQuests();
    // Comes after the switch because AnalyticsScreenName reads the active tab.
    PushScreenView();
}

void QuestPopup::ShowDailyQuests() {
    // A refresh of a tab already open keeps the countdown's rhythm: 0.6 seconds into a second, the
    // next tick still comes 0.4 seconds later. Coming from the other tab, the text is redrawn at
    // once.
    if (!_timerRunning) {
        _timerRunning = true;
        _timerElapsed = 0;
        UpdateTimer();
    }
    _activeTab = DailyTab;
    if (LocalizedText* title = _parts.Title) title->SetLocalizedString(Localization::Key("quests.title_daily"));
    _timerShown = true;
    if (LocalizedText* timer = _parts.Timer) timer->GetGameObject().SetActive(true);
    // Goes before RefreshList, which takes the cell width from the window width stored here.
    SetWindow(DailyQuestsWidth, -50);
    RefreshList();
    if (_parts.AllDailyRoot != nullptr) _parts.AllDailyRoot->SetActive(true);
    if (_parts.AllDaily != nullptr && _questsManager != nullptr) {
        // Initialising again sets the stars straight to the quest's current progress, without
        // pops. With no all-daily quest the row lets go of the one it had.
        if (Quest* allDaily = _questsManager->DailyQuestsManager().AllDailyQuestsQuest())
            _parts.AllDaily->Initialize(*allDaily);
        else
            _parts.AllDaily->Deinitialize();
    }
}

void QuestPopup::ShowOngoingQuests() {
    // Stopping the countdown makes the next ShowDailyQuests restart it with fresh text. The dial
    // belongs to the tab button and keeps running.
    _timerRunning = false;
    _activeTab = OngoingTab;
    if (LocalizedText* title = _parts.Title) title->SetLocalizedString(Localization::Key("quests.title"));
    _timerShown = false;
    if (LocalizedText* timer = _parts.Timer) timer->GetGameObject().SetActive(false);
    SetWindow(OngoingQuestsWidth, 0);
    RefreshList();
    if (_parts.AllDaily != nullptr) _parts.AllDaily->Deinitialize();
    if (_parts.AllDailyRoot != nullptr) _parts.AllDailyRoot->SetActive(false);
}

void QuestPopup::SetWindow(float width, float offset) {
    _windowWidth = width;
    if (engine::RectTransform* window = _parts.Window) {
        // Only the horizontal size and position change; the vertical values are read back and
        // kept.
        window->SetSizeDelta({width, window->SizeDelta().y});
        window->SetAnchoredPosition({offset, window->AnchoredPosition().y});
    }
}

const std::vector<Quest*>* QuestPopup::ActiveQuests() const {
    if (_questsManager == nullptr) return nullptr;
    // Points into the manager's own list rather than a copy, so callers see its current contents.
    return _activeTab == DailyTab ? &_questsManager->DailyQuestsManager().DailyQuests()
                                  : &_questsManager->OngoingQuestsManager().OngoingQuests();
}

void QuestPopup::MakeRows() {
    // The pool is built once and reused by later refreshes, on either tab.
    if (!_rowObjects.empty() || _parts.List == nullptr || !_parts.Rows) return;
    for (int i = 0; i < _parts.RowCount; ++i) {
        QuestItem& row = _parts.Rows(*_parts.List, static_cast<std::size_t>(i));
        _rowObjects.push_back(&row.GetGameObject());
        // The grid hands back game objects, so this map leads from one to its row component.
        _rowItems[&row.GetGameObject()] = &row;
    }
}

void QuestPopup::RefreshList() {
    // Rows let go of their quests before the grid binds them afresh.
    ClearRows();
    const std::vector<Quest*>* quests = ActiveQuests();
    // The count given to the grid is remembered, so later callbacks can be checked against it as
    // well as against the live list.
    _rowQuestCount = quests != nullptr ? quests->size() : 0;
    RecyclerGridLayoutGroup* grid = _parts.Grid;
    if (quests == nullptr || grid == nullptr) return;
    MakeRows();
    // Rows as wide as the window; the list starts at its top.
    grid->SetCellSize({_windowWidth, grid->CellSize().y});
    grid->SetRecyclerChildCount(static_cast<int>(_rowObjects.size()));
    grid->Init(static_cast<int>(_rowQuestCount), _rowObjects,
               RecyclerGridLayoutGroup::InitCallback::Bind(this, &QuestPopup::InitializeQuestItem));
    grid->SetPosition(0);
    grid->UpdateScrolling();
    grid->ForceLayoutRefresh();
}

bool QuestPopup::InitializeQuestItem(engine::GameObject& row, int index) {
    const std::vector<Quest*>* quests = ActiveQuests();
    const auto found = _rowItems.find(&row);
    if (found == _rowItems.end()) return false;
    QuestItem& item = *found->second;
    // A recycled row may still carry the handler from its last use. Removing it first prevents a
    // double subscription and leaves rows of the ongoing tab without it.
    item.CollectAnimationFinishedEvent -= _collectHandler;
    // The list may have shrunk since the refresh: with 10 quests counted then and 8 now, index 9
    // is refused and the row is emptied.
    if (quests == nullptr || index < 0 || static_cast<std::size_t>(index) >= _rowQuestCount ||
        static_cast<std::size_t>(index) >= quests->size()) {
        item.Deinitialize();
        return false;
    }
    item.Initialize(*(*quests)[static_cast<std::size_t>(index)]);
    // Only daily quests fly to the all-daily quest's stars.
    if (_activeTab == DailyTab) item.CollectAnimationFinishedEvent += _collectHandler;
    return true;
}

std::vector<QuestItem*> QuestPopup::Rows() const {
    std::vector<std::pair<int, QuestItem*>> shown;
    if (const RecyclerGridLayoutGroup* grid = _parts.Grid) {
        const std::vector<engine::GameObject*> instances = grid->Instances();
        for (std::size_t i = 0; i < instances.size(); ++i) {
            // IndexMapping runs parallel to Instances and gives the list index each instance
            // shows.
            const int index = grid->IndexMapping()[i];
            if (instances[i] == nullptr || !instances[i]->ActiveSelf() || index < 0 ||
                static_cast<std::size_t>(index) >= _rowQuestCount)
                continue;
            const auto found = _rowItems.find(instances[i]);
            if (found != _rowItems.end()) shown.emplace_back(index, found->second);
        }
    }
    // Recycling leaves the instances out of list order: ones showing 3, 1 and 2 are returned as 1,
    // 2, 3.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QuestItem*> rows;
    for (const auto& entry : shown) rows.push_back(entry.second);
    return rows;
}

// Compares quest pointers, so the result is null for an index past the list or a quest with no
// visible row.
QuestItem* QuestPopup::RowOf(std::size_t index) const {
    for (QuestItem* row : Rows())
        if (row->ShownQuest() != nullptr && ActiveQuests() != nullptr && index < ActiveQuests()->size() &&
            row->ShownQuest() == (*ActiveQuests())[index])
            return row;
    return nullptr;
}

void QuestPopup::ClearRows() {
    // Goes through the whole pool, not just the visible rows, so hidden ones keep no quest or
    // handler either.
    for (const auto& [object, row] : _rowItems) {
        row->CollectAnimationFinishedEvent -= _collectHandler;
        row->Deinitialize();
    }
    if (RecyclerGridLayoutGroup* grid = _parts.Grid) grid->PushInstances();
}

void QuestPopup::Update() {
    if (!IsOpen()) return;
    const double dt = engine::Time::UnscaledDeltaTime();
    if (_radialRunning && (_radialElapsed += dt) >= 1.0) {
        // Subtracting a second instead of resetting keeps the remainder, so ticks do not drift:
        // 0.98 plus a 0.05 frame leaves 0.03. After a long frame of 3.2 seconds the missed ticks
        // follow one per frame.
        _radialElapsed -= 1.0;
        UpdateRadial();
    }
    if (_timerRunning && (_timerElapsed += dt) >= 1.0) {
        _timerElapsed -= 1.0;
        UpdateTimer();
    }
}

void QuestPopup::UpdateTimer() {
    if (_questsManager == nullptr) return;
    ILocalizedStringPtr text = Localization::FullTimeSpan(_questsManager->TimeLeft(), false);
    // Translated before the next line moves the string away.
    _timerText = text->Translate();
    if (LocalizedText* timer = _parts.Timer) timer->SetLocalizedString(std::move(text));
}

void QuestPopup::UpdateRadial() {
    if (_questsManager == nullptr) return;
    // The fill is the part of the day already gone: a quarter of a day left gives 0.75.
    _dailyTabFill = static_cast<float>(1.0 - _questsManager->TimeLeft().TotalSeconds() / OneDayInSeconds);
    if (engine::Image* radial = _parts.DailyTabRadial) radial->SetFillAmount(_dailyTabFill);
}

void QuestPopup::OnDailyQuestsChanged() {
    // The ongoing tab needs no refresh, as switching to the daily tab rebuilds its list anyway.
    if (IsOpen() && _activeTab == DailyTab) ShowDailyQuests();
}

void QuestPopup::OnRowCollectAnimationFinished(engine::Vector3 from, QuestSpriteType questSpriteType) {
    if (_parts.FlyingParent == nullptr || _parts.AllDaily == nullptr) return;
    FlyingQuestObject& flying = FlyingQuestObject::Create(*_parts.FlyingParent);
    // Recorded before the flight starts, so the landing callback can find it and Closed can remove
    // pictures still in the air.
    _flyingObjects.emplace_back(&flying);
    // Taking the target also moves the all-daily row on, so a second picture launched before this
    // one lands heads for the following star.
    const engine::Vector3 target = _parts.AllDaily->GetNextTarget();
    flying.Initialize(questSpriteType, from, target, [this](FlyingQuestObject& landed) {
        std::erase_if(_flyingObjects, [&landed](const auto& handle) { return handle.Get() == &landed; });
        // The row's shown count rises here, at landing, and not when the quest was collected.
        if (_parts.AllDaily != nullptr) _parts.AllDaily->OnAnimationFinished();
    });
}

void QuestPopup::DestroyFlyingObjects() {
    for (const auto& handle : _flyingObjects)
        if (FlyingQuestObject* flying = handle.Get()) engine::Object::Destroy(flying->GetGameObject());
    _flyingObjects.clear();
}

void QuestPopup::Closed() {
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    // Flights go first, while the all-daily row they report to is still set up.
    DestroyFlyingObjects();
    Unsubscribe();
    ClearRows();
    if (_parts.AllDaily != nullptr) _parts.AllDaily->Deinitialize();
    _timerRunning = false;
    _radialRunning = false;
    Popup::Closed();
}

void QuestPopup::OnDestroy() {
    // Covers a popup destroyed without being closed, whose handler would otherwise stay registered
    // with the manager; after Closed it does nothing.
    Unsubscribe();
    Popup::OnDestroy();
}

}  // namespace kor
