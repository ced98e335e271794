/*
 * Builds the social menu's frame, collects one view per tab, and shows a single view at a time.
 * The list of tab entries is shared state: its order is also the tab bar's order, so a bar index
 * and an entry index mean the same tab. Views are added first, then Initialize passes them the
 * menu and starts listening to the bar, then Open picks a tab. Taps arrive through
 * OnTabIndexChanged and openings through Open, and both end in ToggleContent, which also remembers
 * the tab for the next opening and for the analytics screen name.
 */
#include "online/social/BWPMenuPopup.h"

#include <algorithm>

#include "analytics/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "presentation/widgets/TabView.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Tab.h"

namespace kor {

namespace {
using TabChangedHandler = TabView::TabIndexChangedEventHandler;

// Lower than the screen, so the close button at its top-right corner shows whole.
constexpr engine::Vector2 PanelSize{1040, 650};
// The step from one tab's centre to the next. Buttons are made 6 narrower (144), which leaves a
// gap between neighbours.
constexpr float TabWidth = 150;
constexpr float TabHeight = 60;
// A fraction of the panel's height: 0.82 * 650 = 533. A row 60 high centred there spans 503 to
// 563, between the content area's top at 500.5 and the title's bottom at 585.
constexpr float TabRowY = 0.82f;
}  // namespace

const std::vector<BWPMenuTab> BWPMenuPopup::TemporarilyDisabledTabs{BWPMenuTab::Gifts};

// These names go into the button objects' names, the tab click event and the screen name, so
// changing one also changes what analytics receives.
std::string_view BWPMenuPopup::TabName(BWPMenuTab tab) {
    switch (tab) {
        case BWPMenuTab::NewsLetter: return "NewsLetter";
        case BWPMenuTab::OtherGames: return "OtherGames";
        case BWPMenuTab::Faq: return "Faq";
        case BWPMenuTab::Login: return "Login";
        case BWPMenuTab::Gifts: return "Gifts";
        case BWPMenuTab::Friends: return "Friends";
        case BWPMenuTab::FriendSuggestions: return "FriendSuggestions";
    }
    // Reached only by a value outside the enumerators above. With no default case in the switch, a
    // compiler can warn when a new tab is not handled.
    return "Unknown";
}

const char* BWPMenuPopup::HeaderKey(BWPMenuTab tab) {
    switch (tab) {
        case BWPMenuTab::NewsLetter: return "BWP_MENU_NEWSLETTER";
        case BWPMenuTab::OtherGames: return "our_other_games";
        case BWPMenuTab::Faq: return "BWP_MENU_FAQ";
        case BWPMenuTab::Login: return "brightco.login";
        case BWPMenuTab::Gifts: return "BWP_MENU_GIFTS";
        case BWPMenuTab::Friends: return "social_menu_friends";
        case BWPMenuTab::FriendSuggestions: return "find_friends";
    }
    return "";
}

// The popup keeps handles to the parts it needs later. The close button's callback holds a
// reference to the popup, so it must not run after the popup is gone.
BWPMenuPopup& BWPMenuPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<BWPMenuPopup>("BWPMenuPopup", popupCanvas, PanelSize, shell);
    engine::GameObject& panel = *shell.Panel;
    LocalizedText& header = kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.9f}, {0.95f, 0.99f}));
    popup._headerText = &header;
    engine::GameObject& row = kit::Element::Create("TabRow", panel, {0, TabRowY}, {1, TabRowY}, {0, TabHeight}).GetGameObject();
    popup._tabRow = &row;
    popup._tabView = &row.AddComponent<TabView>();
    popup._contentArea = &kit::Element::Create("Content", panel, {0.03f, 0.03f}, {0.97f, 0.77f}, {0, 0}).GetGameObject();
    popup._closeButton = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); }).Control;
    return popup;
}

void BWPMenuPopup::AddContentView(BWPMenuContentView& view) {
    const BWPMenuTab tab = view.Tab();
    if (IndexOf(tab)) {
        engine::Log::Error("The social menu holds a view of the tab " + std::string(TabName(tab)) + " already");
        return;
    }
    TabView* bar = _tabView.Get();
    engine::GameObject* row = _tabRow.Get();
    TabEntry entry;
    entry.View = &view;
    // Without a bar or a row the view is still held, only without a button; ToggleContent can show
    // it all the same.
    if (bar != nullptr && row != nullptr) {
        const kit::Tab button = kit::Tab::Create("Tab" + std::string(TabName(tab)), *row, {0, 0.5f}, {TabWidth - 6, TabHeight},
                                                 *bar, HeaderKey(tab), 20);
        entry.Button = button.View;
        // Only the friends tab carries a badge, and it starts hidden.
        if (tab == BWPMenuTab::Friends) {
            engine::GameObject* badge = kit::Badge::Mark(*button.Object).Root;
            badge->SetActive(false);
            _pendingFriendGiftBadge = badge;
        }
    }
    // Finds the first held tab with a larger enum value, and the new entry goes in front of it.
    // Views can therefore be handed in in any order; if none is larger, the entry goes to the end.
    const auto at = std::find_if(_tabs.begin(), _tabs.end(), [tab](const TabEntry& held) {
        const BWPMenuContentView* other = held.View.Get();
        return other != nullptr && static_cast<int>(other->Tab()) > static_cast<int>(tab);
    });
    _tabs.insert(at, std::move(entry));
    // A view stays hidden until ToggleContent chooses it.
    view.GetGameObject().SetActive(false);
    if (bar != nullptr) {
        // An insertion in the middle shifts the later indices, so the bar gets the whole list
        // again. An entry without a button still passes its null, because skipping it would move
        // the following buttons off their entries' indices.
        std::vector<TabButtonView*> buttons;
        for (const TabEntry& held : _tabs) buttons.push_back(held.Button.Get());
        bar->SetTabs(buttons);
    }
    LayOutTabs();
}

// The index counts every entry, disabled tabs included, so it can differ from the tab's position
// in the result of TabRow.
std::optional<int> BWPMenuPopup::IndexOf(BWPMenuTab tab) const {
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        const BWPMenuContentView* view = _tabs[i].View.Get();
        if (view != nullptr && view->Tab() == tab) return static_cast<int>(i);
    }
    return std::nullopt;
}

BWPMenuContentView* BWPMenuPopup::ContentView(BWPMenuTab tab) const {
    const std::optional<int> index = IndexOf(tab);
    return index ? _tabs[static_cast<std::size_t>(*index)].View.Get() : nullptr;
}

std::vector<BWPMenuTab> BWPMenuPopup::TabRow() const {
    std::vector<BWPMenuTab> row;
    for (const TabEntry& entry : _tabs) {
        const BWPMenuContentView* view = entry.View.Get();
        if (view == nullptr) continue;
        if (std::find(TemporarilyDisabledTabs.begin(), TemporarilyDisabledTabs.end(), view->Tab()) != TemporarilyDisabledTabs.end())
            continue;
        const TabButtonView* button = entry.Button.Get();
        // An entry without a button counts as part of the row, so a menu without a tab bar still
        // reports its tabs.
        if (button == nullptr || button->IsVisible()) row.push_back(view->Tab());
    }
    return row;
}

// With all buttons present the centres lie at 24 + 75 = 99, then 249, 399 and so on, and the first
// anchor is 99 / 1040, about 0.095. Six visible tabs end at 849 + 72 = 921 of the panel's 1040.
void BWPMenuPopup::LayOutTabs() {
    // The visible tabs side by side from the panel's left edge (the panel mirrors them in
    // right-to-left languages), a disabled tab taking no room.
    float x = 24 + TabWidth / 2;
    for (const TabEntry& entry : _tabs) {
        TabButtonView* button = entry.Button.Get();
        const BWPMenuContentView* view = entry.View.Get();
        if (button == nullptr || view == nullptr) continue;
        const bool disabled = std::find(TemporarilyDisabledTabs.begin(), TemporarilyDisabledTabs.end(), view->Tab()) !=
                              TemporarilyDisabledTabs.end();
        button->GetGameObject().SetActive(!disabled);
        if (disabled) continue;
        if (auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin({x / PanelSize.x, 0.5f});
            rect->SetAnchorMax({x / PanelSize.x, 0.5f});
        }
        x += TabWidth;
    }
}

void BWPMenuPopup::Initialize(Model* model, PopupManager& popupManager) {
    Popup::Initialize(model, popupManager);
    // Must come before the views are initialised: each copies the queue's pointer out of the
    // services at that moment and would otherwise keep a null.
    if (_services.popupManager == nullptr) _services.popupManager = &popupManager;
    // A repeated call stops here, so views are initialised once and the tab handler is added once.
    if (_initialized) return;
    _initialized = true;
    for (const TabEntry& entry : _tabs)
        if (BWPMenuContentView* view = entry.View.Get()) view->Initialize(*this, model);
    for (BWPMenuTab tab : TemporarilyDisabledTabs) {
        const std::optional<int> index = IndexOf(tab);
        if (!index) continue;
        if (TabButtonView* button = _tabs[static_cast<std::size_t>(*index)].Button.Get()) button->SetIsVisible(false);
    }
    if (TabView* bar = _tabView.Get(); bar != nullptr && !_listensToTabs) {
        bar->TabIndexChangedEvent.Add(TabChangedHandler::Bind(this, &BWPMenuPopup::OnTabIndexChanged));
        _listensToTabs = true;
    }
}

std::string BWPMenuPopup::AnalyticsScreenName() const { return "bwp_" + std::string(TabName(_lastOpenedTab)); }

// The tab comes from the request if it names one, otherwise from the last opening. If neither that
// tab nor any tab of the row has a view, the popup opens with no content shown.
void BWPMenuPopup::Open(PopupRequestPtr request) {
    std::optional<BWPMenuTab> wanted;
    if (const auto menu = std::dynamic_pointer_cast<BWPMenuPopupRequest>(request)) wanted = menu->TabToOpen();
    BWPMenuTab tab = wanted.value_or(_lastOpenedTab);
    // A tab without a view here (not built in this game) gives way to the first tab of the row.
    if (!IndexOf(tab)) {
        const std::vector<BWPMenuTab> row = TabRow();
        if (!row.empty()) tab = row.front();
    }
    // Set before the base class opens, so that AnalyticsScreenName already gives the tab being
    // opened.
    _lastOpenedTab = tab;
    Popup::Open(std::move(request));
    if (const std::optional<int> index = IndexOf(tab); index && _tabView.Get() != nullptr) {
        // Keeps OnTabIndexChanged from treating this selection as a tap, which would toggle the
        // content a second time and report a click.
        _selectingFromCode = true;
        _tabView.Get()->SetActiveTab(*index);
        _selectingFromCode = false;
    }
    // Called directly rather than through the bar's event, so the content appears even without a
    // bar or when the bar already stood on this tab.
    ToggleContent(_lastOpenedTab);
    ListenToGifts(true);
    UpdateBadge();
}

// The content changes only through the bar's event and OnTabIndexChanged, so before Initialize has
// added the handler the view does not follow.
void BWPMenuPopup::SelectTab(BWPMenuTab tab) {
    const std::optional<int> index = IndexOf(tab);
    if (!index) return;
    if (TabView* bar = _tabView.Get()) bar->SetActiveTab(*index);
}

// A tab without a view is still remembered; all views then close and the header keeps its former
// text. Close also reaches views that were never opened, so a view's Close has to cope with that.
void BWPMenuPopup::ToggleContent(BWPMenuTab tab) {
    _lastOpenedTab = tab;
    BWPMenuContentView* shown = nullptr;
    // Every other view closes before the chosen one opens.
    for (const TabEntry& entry : _tabs) {
        BWPMenuContentView* view = entry.View.Get();
        if (view == nullptr) continue;
        if (view->Tab() == tab)
            shown = view;
        else
            view->Toggle(false);
    }
    if (shown != nullptr) {
        shown->Toggle(true);
        if (LocalizedText* header = _headerText.Get()) header->SetLocalizedString(shown->HeaderText());
    }
}

void BWPMenuPopup::OnTabIndexChanged(std::optional<int> /*oldIndex*/, int newIndex) {
    // The bar's index is used directly on the entries, hence the range check.
    if (_selectingFromCode || newIndex < 0 || static_cast<std::size_t>(newIndex) >= _tabs.size()) return;
    const BWPMenuContentView* view = _tabs[static_cast<std::size_t>(newIndex)].View.Get();
    if (view == nullptr) return;
    const BWPMenuTab tab = view->Tab();
    // Comes before the screen view is pushed, because this updates the tab that the screen name is
    // built from: after a tap on the friends tab it is "bwp_Friends".
    ToggleContent(tab);
    Analytics::BWPTabClicked(TabName(tab));
    if (IsOpen()) PushScreenView();
}

void BWPMenuPopup::ListenToGifts(bool listen) {
    // The friends manager joins in a later change.
    _listensToGifts = listen;
}

void BWPMenuPopup::UpdateBadge() {
    if (engine::GameObject* badge = _pendingFriendGiftBadge.Get()) badge->SetActive(false);
}

// Without a friends tab there is no badge and the answer is false.
bool BWPMenuPopup::BadgeShown() const {
    const engine::GameObject* badge = _pendingFriendGiftBadge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

// Closes every view, whichever was shown. The last opened tab is left alone, so the next opening
// returns to it.
void BWPMenuPopup::Closed() {
    ListenToGifts(false);
    for (const TabEntry& entry : _tabs)
        if (BWPMenuContentView* view = entry.View.Get()) view->Toggle(false);
    Popup::Closed();
}

// Takes the handler off the bar with the same object and method it was bound with, so the bar
// cannot call into a destroyed popup.
void BWPMenuPopup::OnDestroy() {
    if (TabView* bar = _tabView.Get(); bar != nullptr && _listensToTabs)
        bar->TabIndexChangedEvent.Remove(TabChangedHandler::Bind(this, &BWPMenuPopup::OnTabIndexChanged));
    _listensToTabs = false;
    // Views that never got Initialize get no Deinitialize either.
    if (_initialized) {
        for (const TabEntry& entry : _tabs)
            if (BWPMenuContentView* view = entry.View.Get()) view->Deinitialize();
    }
    ListenToGifts(false);
    Popup::OnDestroy();
}

}  // namespace kor
