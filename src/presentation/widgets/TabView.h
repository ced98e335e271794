// A tab bar: one of its tabs is active (none until its owner first activates one); clicking a tab
// activates it with a click sound, and a change of the active tab is announced with the old and the
// new index. Tabs can be hidden (the first one only with all the others) without changing which is
// active.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "presentation/widgets/TabButtonView.h"

namespace kor {

class TabView final : public engine::Component {
public:
    using TabIndexChangedEventHandler = Callback<void(std::optional<int> oldIndex, int newIndex)>;

    TabView() { SetReceivesFrameCalls(false); }

    // The tabs in order (not owned).
    void SetTabs(const std::vector<TabButtonView*>& tabs);
    std::size_t TabCount() const { return _orderedTabButtonViews.size(); }
    // The button of a tab, or none past the end or once destroyed.
    TabButtonView* GetTab(std::size_t index) const {
        return index < _orderedTabButtonViews.size() ? _orderedTabButtonViews[index].Get() : nullptr;
    }

    std::optional<int> ActiveTabIndex() const { return _activeTabIndex; }
    Event<void(std::optional<int>, int)> TabIndexChangedEvent;

    // An index outside the tabs is refused with a warning; the active index changes nothing.
    void SetActiveTab(int newIndex);
    // Only tabs 1 and up; the first tab is never hidden or shown by it.
    void SetTabVisible(int tabIndex, bool visible);
    void SetAllTabsVisible();
    void SetAllTabsInvisible();
    // Activates the first visible tab; an error when none is.
    void SetTabIndexToFirstVisible();
    // What a tab's button calls: the click sound, then that tab.
    void OnTabButtonClicked(TabButtonView& button);

private:
    std::vector<engine::Handle<TabButtonView>> _orderedTabButtonViews;
    std::optional<int> _activeTabIndex;
};

}  // namespace kor
