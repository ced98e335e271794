// The leaderboards popup: one of the four leaderboards, chosen by a region tab bar (local: the
// player's country; global) and a position tab bar (top; around the player), as a recycled list of
// rows. Signed out with nothing cached it shows, instead of the list, a no-connection notice while
// social sign-in is allowed in the settings, else a login prompt. The content is decided again at
// opening, on every tab change, every change of the backend authentication and of the backend's
// availability. A player the backend marked as a cheater and left out of a list sees an own row
// placed by their score. Answers of the manager for another type, or after closing, are ignored.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/messaging/Callback.h"
#include "localization/LocalizedText.h"
#include "online/LeaderboardsPopupRequest.h"
#include "online/leaderboards/Leaderboard.h"
#include "online/leaderboards/LeaderboardItem.h"
#include "online/leaderboards/LeaderboardType.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"
#include "presentation/popups/Popup.h"
#include "presentation/widgets/TabView.h"

namespace kor {

class GameSparksAuthentication;
class GameSparksServer;
class GameState;
class GameStats;
class IIslandVisitor;
class ILikeCounts;
class LeaderboardsManager;
class Settings;

class LeaderboardsPopup final : public Popup {
public:
    using RegionTab = LeaderboardRegionTab;
    using PositionTab = LeaderboardPositionTab;
    enum class Content { Login = 0, Leaderboards = 1, NoConnection = 2 };

    // The maker's page about the leaderboards, a setting (this value when unset).
    static constexpr const char* InfoURLSetting = "Leaderboards.InfoURL";
    static constexpr const char* DefaultInfoURL = "https://www.kor5.net/leaderboards";

    // The scene's parts (not owned).
    struct Parts {
        TabView* RegionTabs = nullptr;
        TabView* PositionTabs = nullptr;
        RecyclerGridLayoutGroup* Grid = nullptr;
        engine::ScrollRect* Scroll = nullptr;
        engine::GameObject* List = nullptr;
        engine::GameObject* FooterText = nullptr;
        engine::GameObject* FooterButton = nullptr;
        LocalizedText* InfoText = nullptr;
        LocalizedText* Subtitle = nullptr;
        // One per Content, in its order.
        engine::GameObject* Containers[3] = {nullptr, nullptr, nullptr};
        // Where the scene puts the login prompt's social login button.
        engine::GameObject* LoginButtonSlot = nullptr;
        // The row objects the grid recycles, each with its LeaderboardItem.
        std::vector<engine::GameObject*> Rows;
    };
    // What the popup shows of the game (none is owned; each outlives the popup, or is taken away
    // with SetServices({}) first). `Likes` and `Visitor` may be null (no visitor: no visit buttons).
    struct Services {
        Settings* DeviceSettings = nullptr;
        GameSparksServer* Server = nullptr;
        LeaderboardsManager* Manager = nullptr;
        GameState* State = nullptr;
        GameStats* Stats = nullptr;
        const ILikeCounts* Likes = nullptr;
        IIslandVisitor* Visitor = nullptr;
    };

    // Builds the popup's view under the popup canvas; its login content holds an empty object
    // "LoginButtonSlot" where the scene puts its social login button.
    static LeaderboardsPopup& Create(engine::GameObject& popupCanvas);

    // Which list a pair of tabs shows.
    static LeaderboardType GetLeaderboardType(RegionTab region, PositionTab position);

    void SetParts(Parts parts);
    engine::GameObject* LoginButtonSlot() const { return _parts.LoginButtonSlot; }
    void SetServices(const Services& services);

    void Initialize(Model* model, PopupManager& popupManager) override;
    void Open(PopupRequestPtr request) override;
    std::string AnalyticsScreenName() const override;

    // The login prompt's button: the social menu on its sign-in tab.
    void OnLoginClicked();
    // The maker's page about the leaderboards, in the browser.
    void OnInfoClicked();

    // What shows (tests, play checks).
    Content CurrentContent() const { return _content; }
    RegionTab CurrentRegionTab() const { return _regionTab; }
    PositionTab CurrentPositionTab() const { return _positionTab; }
    LeaderboardType CurrentType() const { return _type; }
    // The list shown, none while loading or after an error.
    const std::optional<Leaderboard>& CurrentLeaderboard() const { return _leaderboard; }
    // The info text's key ("loading", "BWP_ERROR"), empty while the list shows.
    const std::string& InfoKey() const { return _infoKey; }
    bool FooterTextShown() const;
    bool FooterButtonShown() const;
    // The rows filled now, by element index.
    std::vector<const LeaderboardItem*> ShownRows() const;

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void OnTabIndexChanged(std::optional<int> oldIndex, int newIndex);
    void OnAuthenticationChanged(GameSparksAuthentication& newAuthentication, GameSparksAuthentication& previous);
    void OnGameSparksAvailable(bool available);
    void OnLeaderboardChanged(LeaderboardType type, const Leaderboard& leaderboard);
    void OnLeaderboardError(LeaderboardType type);
    void Subscribe();
    void Unsubscribe();
    void UpdateContent(RegionTab region, PositionTab position);
    void ShowContent(Content content, bool tabsVisible);
    void SwitchLeaderboardType(LeaderboardType type);
    void SetInfoText(const std::string& key);
    void SetLeaderboardItems(LeaderboardType type, Leaderboard& leaderboard);
    bool SetEntry(engine::GameObject& row, int index);
    bool IsAuthenticated() const;
    void SetTabs(RegionTab region, PositionTab position);

    Parts _parts;
    Services _services;
    std::map<const engine::GameObject*, engine::Handle<LeaderboardItem>> _items;
    RegionTab _regionTab = RegionTab::Global;
    PositionTab _positionTab = PositionTab::Top;
    LeaderboardType _type = LeaderboardType::GlobalTop;
    Content _content = Content::Login;
    std::optional<Leaderboard> _leaderboard;
    std::string _userId;
    std::string _infoKey;
    bool _subscribed = false;
    bool _tabsSubscribed = false;
    bool _fpsRequested = false;
    bool _settingTabs = false;

    using TabHandler = Callback<void(std::optional<int>, int)>;
    TabHandler _tabHandler = TabHandler::Bind(this, &LeaderboardsPopup::OnTabIndexChanged);
    Callback<void(GameSparksAuthentication&, GameSparksAuthentication&)> _authenticationHandler =
        Callback<void(GameSparksAuthentication&, GameSparksAuthentication&)>::Bind(this, &LeaderboardsPopup::OnAuthenticationChanged);
    Callback<void(bool)> _availableHandler = Callback<void(bool)>::Bind(this, &LeaderboardsPopup::OnGameSparksAvailable);
    Callback<void(LeaderboardType, const Leaderboard&)> _changedHandler =
        Callback<void(LeaderboardType, const Leaderboard&)>::Bind(this, &LeaderboardsPopup::OnLeaderboardChanged);
    Callback<void(LeaderboardType)> _errorHandler =
        Callback<void(LeaderboardType)>::Bind(this, &LeaderboardsPopup::OnLeaderboardError);
};

}  // namespace kor
