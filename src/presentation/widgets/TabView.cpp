/*
 * Keeps the tab buttons in order with the index of the active one, and switches each button's
 * background sprite. Clicks and the search for a visible tab both end in SetActiveTab, which turns
 * the old button off and the new one on, stores the index and then raises the event. Buttons are
 * held by handle and checked before use, so a destroyed one is passed over while the others keep
 * their indices.
 */
#include "presentation/widgets/TabView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

void TabButtonView::Setup(engine::Image* background, const engine::Sprite* inactiveSprite,
                          const engine::Sprite* activeSprite) {
    _tabBackground = background;
    _inactiveTabBackgroundSprite = inactiveSprite;
    _activeTabBackgroundSprite = activeSprite;
    // Applies the stored state to the new background, so a SetIsActive call made before Setup
    // still shows.
    SetIsActive(_isActive);
}

void TabButtonView::SetIsActive(bool active) {
    _isActive = active;
    if (engine::Image* background = _tabBackground.Get())
        background->SetSprite(active ? _activeTabBackgroundSprite : _inactiveTabBackgroundSprite);
}

void TabView::SetTabs(const std::vector<TabButtonView*>& tabs) {
    _orderedTabButtonViews.clear();
    for (TabButtonView* tab : tabs) _orderedTabButtonViews.emplace_back(tab);
}

void TabView::SetActiveTab(int newIndex) {
    const int count = static_cast<int>(_orderedTabButtonViews.size());
    // Three tabs accept 0 to 2; with no tabs, every index is refused.
    if (newIndex < 0 || newIndex >= count) {
        engine::Log::Warning("Cannot change ActiveTabIndex to " + std::to_string(newIndex) +
                             " because it is out of bounds[0~" + std::to_string(count - 1) + "]");
        return;
    }
    // An empty optional equals no index, so the first activation goes through even for tab 0.
    if (_activeTabIndex == newIndex) return;
    // Copied because the event still needs the old index after the member is overwritten; it is
    // empty on the first activation.
    const std::optional<int> oldIndex = _activeTabIndex;
    if (oldIndex) {
        if (TabButtonView* old = _orderedTabButtonViews[static_cast<std::size_t>(*oldIndex)].Get()) old->SetIsActive(false);
    }
    if (TabButtonView* tab = _orderedTabButtonViews[static_cast<std::size_t>(newIndex)].Get()) tab->SetIsActive(true);
    // Stored before the event is raised, so a listener that asks for ActiveTabIndex gets the new
    // one.
    _activeTabIndex = newIndex;
    TabIndexChangedEvent.Invoke(oldIndex, newIndex);
}

void TabView::SetTabVisible(int tabIndex, bool visible) {
    if (tabIndex < 1 || tabIndex >= static_cast<int>(_orderedTabButtonViews.size())) return;
    if (TabButtonView* tab = _orderedTabButtonViews[static_cast<std::size_t>(tabIndex)].Get()) tab->SetIsVisible(visible);
}

void TabView::SetAllTabsVisible() {
    for (const auto& tab : _orderedTabButtonViews) {
        if (tab) tab->SetIsVisible(true);
    }
}

void TabView::SetAllTabsInvisible() {
    for (const auto& tab : _orderedTabButtonViews) {
        if (tab) tab->SetIsVisible(false);
    }
}

void TabView::SetTabIndexToFirstVisible() {
    for (std::size_t i = 0; i < _orderedTabButtonViews.size(); ++i) {
        const TabButtonView* tab = _orderedTabButtonViews[i].Get();
        if (tab != nullptr && tab->IsVisible()) {
            // Goes through the normal path, so nothing is announced when this tab is already
            // active.
            SetActiveTab(static_cast<int>(i));
            return;
        }
    }
    // The active index stays as it was in this case.
    engine::Log::Error("Found no visible tab buttons. There always needs to be a tab button active.");
}

void TabView::OnTabButtonClicked(TabButtonView& button) {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ButtonClick, false, 1.0f, 0.0f);
    for (std::size_t i = 0; i < _orderedTabButtonViews.size(); ++i) {
        // Buttons are matched by address, and one that is not in the list plays the sound but
        // changes no tab.
        if (_orderedTabButtonViews[i].Get() == &button) {
            SetActiveTab(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace kor
