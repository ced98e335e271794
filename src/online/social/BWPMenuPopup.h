// The social menu: one popup with a row of tabs and one content view per tab (the newsletter, the
// maker's other games, questions, the backend sign-in, gift codes, the friend list and friend
// suggestions). Only tabs whose view was handed in stand in the row, in the tabs' order; a tab of
// TemporarilyDisabledTabs has its view but no visible tab. The popup remembers the tab opened last
// for as long as it lives, so the heads-up display's button (which names no tab) returns to it; the
// sign-in tab comes first. A badge on the friends tab shows while a friend's gift waits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "localization/LocalizedText.h"
#include "online/BWPMenuPopupRequest.h"
#include "online/social/BWPMenuContentView.h"
#include "presentation/popups/Popup.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

class FriendsManager;
class GameSparksServer;
class IIslandVisitor;
class IslandsManager;
class ServerGifts;
class Settings;
class TabButtonView;
class TabView;
class WebService;

class BWPMenuPopup final : public Popup {
public:
    // Hidden from the tab row in this build.
    static const std::vector<BWPMenuTab> TemporarilyDisabledTabs;

    // What the menu's views need of the running game (none owned; all outlive the scene). The
    // composition root sets them before the popup is initialised; any may be none, and what needs it
    // then does nothing.
    struct Services {
        PopupManager* popupManager = nullptr;  // the popup's own queue when left none
        WebService* webService = nullptr;
        FriendsManager* friendsManager = nullptr;
        ServerGifts* serverGifts = nullptr;
        GameSparksServer* gameSparksServer = nullptr;
        Settings* settings = nullptr;
        IslandsManager* islandsManager = nullptr;
        // Visits a friend's islands from the friend rows; none while the game cannot.
        IIslandVisitor* islandVisitor = nullptr;
    };

    // Builds the menu's frame (title, tab row, content area, close button) under the popup canvas,
    // with no tab yet.
    static BWPMenuPopup& Create(engine::GameObject& popupCanvas);

    // Where a content view builds its object (a child of the popup's panel).
    engine::GameObject& ContentArea() const { return *_contentArea.Get(); }
    // Hands a tab's view to the menu (before it is initialised), which gives it a tab in the row. One
    // view a tab: a second view of a tab already held is refused with an error.
    void AddContentView(BWPMenuContentView& view);

    void SetServices(const Services& services) { _services = services; }
    const Services& GetServices() const { return _services; }

    // The tab's name ("Login" for the sign-in tab), as analytics and screen names carry it.
    static std::string_view TabName(BWPMenuTab tab);
    // The translation key of a tab's header and label.
    static const char* HeaderKey(BWPMenuTab tab);

    // "bwp_" and the name of the tab opened last.
    std::string AnalyticsScreenName() const override;
    void Initialize(Model* model, PopupManager& popupManager) override;
    void Open(PopupRequestPtr request) override;

    // Makes the tab the last opened one and shows its view only.
    void ToggleContent(BWPMenuTab tab);
    BWPMenuTab LastOpenedTab() const { return _lastOpenedTab; }
    // The tabs visible in the row, in order.
    std::vector<BWPMenuTab> TabRow() const;
    // The view of a tab, or none.
    BWPMenuContentView* ContentView(BWPMenuTab tab) const;
    // What the row's tap on a tab does (also for tests): selects it through the row.
    void SelectTab(BWPMenuTab tab);
    const LocalizedText* Header() const { return _headerText.Get(); }
    // The panel's close button (a tab that must not be left while its request runs rests it), or none.
    InteractableButton* CloseControl() const { return _closeButton.Get(); }

    // The friends tab's badge follows the friends manager's waiting gifts.
    void UpdateBadge();
    bool BadgeShown() const;

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    struct TabEntry {
        engine::Handle<BWPMenuContentView> View;
        engine::Handle<TabButtonView> Button;
    };

    // The tab row's index of a tab, or none.
    std::optional<int> IndexOf(BWPMenuTab tab) const;
    void OnTabIndexChanged(std::optional<int> oldIndex, int newIndex);
    void LayOutTabs();
    void ListenToGifts(bool listen);

    std::vector<TabEntry> _tabs;  // in the tabs' order
    engine::Handle<TabView> _tabView;
    engine::Handle<engine::GameObject> _tabRow;
    engine::Handle<engine::GameObject> _contentArea;
    engine::Handle<LocalizedText> _headerText;
    engine::Handle<engine::GameObject> _pendingFriendGiftBadge;
    engine::Handle<InteractableButton> _closeButton;
    Services _services;
    BWPMenuTab _lastOpenedTab = BWPMenuTab::Login;
    bool _initialized = false;
    bool _listensToTabs = false;
    bool _listensToGifts = false;
    // Set while the popup itself selects a tab: that is no player's tap.
    bool _selectingFromCode = false;
};

}  // namespace kor
