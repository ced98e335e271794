/*
 * Shows one of four leaderboards, picked by a region tab and a position tab, or a login or
 * connection panel in its place. Opening, a tab change, a change of authentication and a change of
 * backend availability all lead to UpdateContent, which picks the panel and asks the manager for
 * the leaderboard. The answer comes back as an event, possibly before the request returns, so the
 * state the handlers test is set before asking. The popup keeps its own copy of the answer, from
 * which the recycling grid fills rows through SetEntry.
 */
#include "online/leaderboards/LeaderboardsPopup.h"

#include <algorithm>
#include <memory>

#include "device/Settings.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utilities/FPSLimiter.h"
#include "localization/Localization.h"
#include "online/BWPMenuPopupRequest.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksAuthenticationController.h"
#include "online/leaderboards/LeaderboardsManager.h"

namespace kor {

LeaderboardType LeaderboardsPopup::GetLeaderboardType(RegionTab region, PositionTab position) {
    if (region == RegionTab::Global && position == PositionTab::Top) return LeaderboardType::GlobalTop;
    if (region == RegionTab::Global && position == PositionTab::Around) return LeaderboardType::GlobalAround;
    if (region == RegionTab::Local && position == PositionTab::Top) return LeaderboardType::CountryTop;
    if (region == RegionTab::Local && position == PositionTab::Around) return LeaderboardType::CountryAround;
    // Tab values are cast from the bars' integer indices, so a pair outside the enums can get
    // here; it is logged and shown as the global top list.
    engine::Log::Error("Could not find leaderboard type for region '" + std::to_string(static_cast<int>(region)) +
                       "' and position '" + std::to_string(static_cast<int>(position)) + "'");
    return LeaderboardType::GlobalTop;
}

// Looks up each row's LeaderboardItem once, so that scrolling need not search for the component
// each time a row is refilled.
void LeaderboardsPopup::SetParts(Parts parts) {
    _parts = std::move(parts);
    _items.clear();
    for (engine::GameObject* row : _parts.Rows) {
        if (row != nullptr) _items[row] = row->GetComponent<LeaderboardItem>();
    }
}

// The handlers must come off the old services before the pointers are replaced, since Unsubscribe
// works on whatever _services holds. The next Open subscribes to the new ones.
void LeaderboardsPopup::SetServices(const Services& services) {
    Unsubscribe();
    _services = services;
}

void LeaderboardsPopup::Initialize(Model* model, PopupManager& popupManager) {
    Popup::Initialize(model, popupManager);
    SetTabs(RegionTab::Global, PositionTab::Top);
    // The tab handlers stay attached across closing and reopening, until OnDestroy. The flag keeps
    // a second Initialize from attaching them twice, which would make each tab change count
    // double.
    if (!_tabsSubscribed) {
        if (_parts.RegionTabs != nullptr) _parts.RegionTabs->TabIndexChangedEvent += _tabHandler;
        if (_parts.PositionTabs != nullptr) _parts.PositionTabs->TabIndexChangedEvent += _tabHandler;
        _tabsSubscribed = true;
    }
}

// Gives, for example, "leaderboards_top_global" or "leaderboards_around_me_local". It reads the
// stored tabs, so these must be current before a screen view is reported.
std::string LeaderboardsPopup::AnalyticsScreenName() const {
    return std::string("leaderboards_") + (_positionTab == PositionTab::Around ? "around_me" : "top") + "_" +
           (_regionTab == RegionTab::Global ? "global" : "local");
}

void LeaderboardsPopup::SetTabs(RegionTab region, PositionTab position) {
    _regionTab = region;
    _positionTab = position;
    // The bars announce the change; this popup made it, so it answers none of it.
    _settingTabs = true;
    if (_parts.RegionTabs != nullptr) _parts.RegionTabs->SetActiveTab(static_cast<int>(region));
    if (_parts.PositionTabs != nullptr) _parts.PositionTabs->SetActiveTab(static_cast<int>(position));
    _settingTabs = false;
}

void LeaderboardsPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    // The list scrolls smoothly only at the full frame rate.
    if (FPSLimiter::IsAvailable()) {
        FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        // Remembers that a request was pushed, so that Closed and OnDestroy between them take it
        // back only once.
        _fpsRequested = true;
    }
    // Has to precede UpdateContent: with a fresh cache the manager raises its event inside the
    // request itself, and a popup not yet listening would stay on the loading text.
    Subscribe();
    const auto typed = GetRequest<LeaderboardsPopupRequest>();
    // A request may leave out either tab; the one chosen last then stays.
    SetTabs(typed->RegionTab().value_or(_regionTab), typed->PositionTab().value_or(_positionTab));
    UpdateContent(_regionTab, _positionTab);
}

// The flag makes a repeated call harmless; without it a handler could be attached twice and run
// twice for each event.
void LeaderboardsPopup::Subscribe() {
    if (_subscribed) return;
    if (_services.Server != nullptr) {
        _services.Server->Authenticator().AuthenticationChangedEvent += _authenticationHandler;
        _services.Server->GameSparksInstance().GameSparksAvailable += _availableHandler;
    }
    if (_services.Manager != nullptr) {
        _services.Manager->LeaderboardChangedEvent += _changedHandler;
        _services.Manager->LeaderboardErrorEvent += _errorHandler;
    }
    _subscribed = true;
}

void LeaderboardsPopup::Unsubscribe() {
    if (!_subscribed) return;
    if (_services.Server != nullptr) {
        _services.Server->Authenticator().AuthenticationChangedEvent -= _authenticationHandler;
        _services.Server->GameSparksInstance().GameSparksAvailable -= _availableHandler;
    }
    if (_services.Manager != nullptr) {
        _services.Manager->LeaderboardChangedEvent -= _changedHandler;
        _services.Manager->LeaderboardErrorEvent -= _errorHandler;
    }
    _subscribed = false;
}

// Ends what Open began. The tab handlers remain, and clearing the flags lets a later OnDestroy
// pass over the steps already done here.
void LeaderboardsPopup::Closed() {
    if (_fpsRequested && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _fpsRequested = false;
    if (_parts.Grid != nullptr) _parts.Grid->PushInstances();
    Unsubscribe();
    Popup::Closed();
}

// Also covers a popup destroyed while still open, so it repeats the clean-up of Closed under the
// same flags. Unsubscribe needs the service pointers and therefore runs before they are cleared.
void LeaderboardsPopup::OnDestroy() {
    if (_tabsSubscribed) {
        if (_parts.RegionTabs != nullptr) _parts.RegionTabs->TabIndexChangedEvent -= _tabHandler;
        if (_parts.PositionTabs != nullptr) _parts.PositionTabs->TabIndexChangedEvent -= _tabHandler;
        _tabsSubscribed = false;
    }
    Unsubscribe();
    _services = {};
    if (_fpsRequested && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _fpsRequested = false;
    Popup::OnDestroy();
}

// One handler serves both bars and cannot tell which of them changed, so it reads the active index
// of each. A bar that is missing or has no active tab leaves its stored value alone.
void LeaderboardsPopup::OnTabIndexChanged(std::optional<int> /*oldIndex*/, int /*newIndex*/) {
    if (_settingTabs) return;
    if (_parts.RegionTabs != nullptr && _parts.RegionTabs->ActiveTabIndex())
        _regionTab = static_cast<RegionTab>(*_parts.RegionTabs->ActiveTabIndex());
    if (_parts.PositionTabs != nullptr && _parts.PositionTabs->ActiveTabIndex())
        _positionTab = static_cast<PositionTab>(*_parts.PositionTabs->ActiveTabIndex());
    // A closed popup only remembers the choice, which the next Open uses unless its request names
    // tabs.
    if (!IsOpen()) return;
    UpdateContent(_regionTab, _positionTab);
    PushScreenView();
}

// The arguments are not needed: UpdateContent asks the server for the current authentication
// itself.
void LeaderboardsPopup::OnAuthenticationChanged(GameSparksAuthentication& /*newAuthentication*/,
                                                GameSparksAuthentication& /*previous*/) {
    UpdateContent(_regionTab, _positionTab);
}

void LeaderboardsPopup::OnGameSparksAvailable(bool /*available*/) { UpdateContent(_regionTab, _positionTab); }

bool LeaderboardsPopup::IsAuthenticated() const {
    return _services.Server != nullptr && _services.Server->Authenticator().CurrentAuthentication().IsAuthenticated();
}

void LeaderboardsPopup::UpdateContent(RegionTab region, PositionTab position) {
    const LeaderboardType type = GetLeaderboardType(region, position);
    // Rows count here even when expired, so a signed-out player can still read a stored
    // leaderboard. This is decided per type: with only the global top list stored, that tab shows
    // the list while the other three show a panel instead.
    const bool cached = _services.Manager != nullptr && _services.Manager->HasCachedLeaderboard(type);
    if (IsAuthenticated() || cached) {
        ShowContent(Content::Leaderboards, true);
        SwitchLeaderboardType(type);
    } else if (_services.DeviceSettings != nullptr && _services.DeviceSettings->SocialAuthenticationAllowed()) {
        ShowContent(Content::NoConnection, true);
    } else {
        // The tabs are hidden only here; the connection panel keeps them, so the player can still
        // move to a type that has stored rows.
        ShowContent(Content::Login, false);
    }
}

// The numeric value of Content is the index into Containers, so the enum and the order of the
// three containers must be changed together.
void LeaderboardsPopup::ShowContent(Content content, bool tabsVisible) {
    _content = content;
    for (int i = 0; i < 3; ++i) {
        if (engine::GameObject* container = _parts.Containers[i]) container->SetActive(i == static_cast<int>(content));
    }
    for (TabView* bar : {_parts.RegionTabs, _parts.PositionTabs}) {
        if (bar == nullptr) continue;
        if (tabsVisible)
            bar->SetAllTabsVisible();
        else
            bar->SetAllTabsInvisible();
    }
}

// The type, the empty leaderboard and the loading text are all set before the manager is asked. It
// may answer within the call, and a loading text set afterwards would hide the list that had just
// been filled.
void LeaderboardsPopup::SwitchLeaderboardType(LeaderboardType type) {
    const bool country = type == LeaderboardType::CountryTop || type == LeaderboardType::CountryAround;
    if (LocalizedText* subtitle = _parts.Subtitle)
        subtitle->SetLocalizedString(Localization::Key(country ? "leaderboard_country" : "leaderboard.global_ranking"));
    _type = type;
    // With no leaderboard SetEntry refuses every index, so rows of the previous type cannot be
    // drawn while the new one loads.
    _leaderboard.reset();
    SetInfoText("loading");
    if (_services.Manager != nullptr) _services.Manager->GetLeaderboard(type);
}

// The info text and the list exclude each other: a key shows the text and hides the list, an empty
// key does the reverse.
void LeaderboardsPopup::SetInfoText(const std::string& key) {
    _infoKey = key;
    if (LocalizedText* info = _parts.InfoText) {
        info->GetGameObject().SetActive(!key.empty());
        if (!key.empty()) info->SetLocalizedString(Localization::Key(key));
    }
    if (engine::GameObject* list = _parts.List) list->SetActive(key.empty());
}

// The manager raises the same event for all four types, so an answer for a tab the player has
// since left is ignored here; the manager still has it cached.
void LeaderboardsPopup::OnLeaderboardChanged(LeaderboardType type, const Leaderboard& leaderboard) {
    if (type != _type || _content != Content::Leaderboards) return;
    // A copy, because the argument refers to the manager's cache, which a later fetch replaces
    // while the grid may still be asking for rows.
    _leaderboard = leaderboard;
    SetInfoText("");
    SetLeaderboardItems(type, *_leaderboard);
}

void LeaderboardsPopup::OnLeaderboardError(LeaderboardType type) {
    if (type != _type || _content != Content::Leaderboards) return;
    SetInfoText("BWP_ERROR");
}

// Expects the popup's own copy, already stored in _leaderboard, because the grid's callback reads
// that member and not this argument.
void LeaderboardsPopup::SetLeaderboardItems(LeaderboardType type, Leaderboard& leaderboard) {
    const GameSparksAuthentication* current =
        _services.Server != nullptr ? &_services.Server->Authenticator().CurrentAuthentication() : nullptr;
    // Kept as a member because SetEntry compares each row with it; empty when there is no server.
    _userId = current != nullptr ? current->UserId() : std::string();
    bool listed = leaderboard.ContainsUser(_userId);
    if (!listed && current != nullptr && current->IsCheater() && _services.Stats != nullptr &&
        _services.State != nullptr && _services.Manager != nullptr) {
        // The backend leaves a cheater out of its lists; they see themselves where their score puts
        // them. The row goes into the cached list too, and stays until a fetch replaces it.
        const std::int32_t score = _services.Stats->GetIslandScore();
        const std::int32_t level = _services.State->Level();
        const std::int32_t population = _services.State->GlobalPopulation();
        // Two calls, since the popup shows a copy: the cached list keeps the row for the next time
        // it is served, and the copy needs it for the rows laid out below.
        _services.Manager->CacheOf(type).Leaderboard.AddLocalEntry(_services.Server->Authenticator(), score, level, population);
        leaderboard.AddLocalEntry(_services.Server->Authenticator(), score, level, population);
        listed = true;
    }
    const bool around = type == LeaderboardType::GlobalAround || type == LeaderboardType::CountryAround;
    // The footer text appears only on a list around the player that does not contain them. A
    // cheater's row added above counts as listed.
    if (engine::GameObject* footer = _parts.FooterText) footer->SetActive(!listed && around);
    if (engine::GameObject* button = _parts.FooterButton)
        button->SetActive(!GameSparksAuthenticationController::IsSocialAuthentication(current));
    RecyclerGridLayoutGroup* grid = _parts.Grid;
    if (grid == nullptr) return;
    grid->PushInstances();
    // Row contents come from SetEntry, so _leaderboard and _userId must both be set by now.
    grid->Init(static_cast<int>(leaderboard.Entries().size()), _parts.Rows,
               RecyclerGridLayoutGroup::InitCallback::Bind(this, &LeaderboardsPopup::SetEntry));
    // A country list around the player takes this path even without the player's row, and then
    // scrolls to index 0 with the centring offset. The global one needs the row to be listed.
    const bool centre = type == LeaderboardType::CountryAround || (type == LeaderboardType::GlobalAround && listed);
    if (centre) {
        grid->ForceLayoutRefresh();
        const auto& entries = leaderboard.Entries();
        const auto own = std::find_if(entries.begin(), entries.end(),
                                      [this](const LeaderboardEntry& entry) { return entry.UserId == _userId; });
        const int index = own != entries.end() ? static_cast<int>(own - entries.begin()) : 0;
        float viewHeight = 0;
        if (_parts.Scroll != nullptr) {
            if (auto* rect = _parts.Scroll->GetGameObject().GetComponent<engine::RectTransform>())
                viewHeight = rect->GetRect().height;
        }
        // The offset is half the view less half a cell and one vertical spacing: a view of 600,
        // cells of 100 and a spacing of 10 give 300 - 50 - 10 = 240. Without a scroll part the
        // view height counts as 0 and the offset turns negative, here -60.
        grid->ScrollToElement(index, viewHeight * 0.5f - grid->CellSize().y * 0.5f - grid->Spacing().y);
    } else {
        grid->ScrollToElement(0, 0);
    }
}

// Called by the grid for each row it fills. Returns false when there is no leaderboard, the index
// lies outside it, or the row has no LeaderboardItem.
bool LeaderboardsPopup::SetEntry(engine::GameObject& row, int index) {
    if (!_leaderboard || index < 0 || index >= static_cast<int>(_leaderboard->Entries().size())) return false;
    row.SetActive(true);
    engine::Handle<LeaderboardItem>& item = _items[&row];
    // Covers a row that SetParts did not list as well as a handle whose component is gone.
    if (item.Get() == nullptr) item = row.GetComponent<LeaderboardItem>();
    LeaderboardItem* view = item.Get();
    if (view == nullptr) return false;
    const LeaderboardEntry& entry = _leaderboard->Entries()[static_cast<std::size_t>(index)];
    // The test for an empty id matters because a stored entry can lack its user id; with no known
    // player, such a row would otherwise match and be coloured as the player's own.
    view->Initialize(entry, {.Likes = _services.Likes, .Popups = Manager(), .Visitor = _services.Visitor},
                     !_userId.empty() && entry.UserId == _userId);
    return true;
}

bool LeaderboardsPopup::FooterTextShown() const { return _parts.FooterText != nullptr && _parts.FooterText->ActiveSelf(); }
bool LeaderboardsPopup::FooterButtonShown() const {
    return _parts.FooterButton != nullptr && _parts.FooterButton->ActiveSelf();
}

// The grid's instances are in recycling order, with the entry index of each at the same position
// in the mapping. Inactive rows and negative indices are skipped and the rest sorted by entry
// index: a mapping of 7, 5, -1, 6 gives the second, fourth and first instance.
std::vector<const LeaderboardItem*> LeaderboardsPopup::ShownRows() const {
    std::vector<const LeaderboardItem*> rows;
    if (_parts.Grid == nullptr) return rows;
    const std::vector<engine::GameObject*> instances = _parts.Grid->Instances();
    const std::vector<int>& mapping = _parts.Grid->IndexMapping();
    std::vector<std::pair<int, const LeaderboardItem*>> ordered;
    for (std::size_t i = 0; i < instances.size() && i < mapping.size(); ++i) {
        if (instances[i] == nullptr || !instances[i]->ActiveSelf() || mapping[i] < 0) continue;
        if (const auto* item = instances[i]->GetComponent<LeaderboardItem>()) ordered.emplace_back(mapping[i], item);
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, item] : ordered) rows.push_back(item);
    return rows;
}

void LeaderboardsPopup::OnLoginClicked() {
    if (Manager() != nullptr) Manager()->RequestPopup(std::make_shared<BWPMenuPopupRequest>(BWPMenuTab::Login));
}

// The address is read from the settings, with DefaultInfoURL handed over as the default.
void LeaderboardsPopup::OnInfoClicked() {
    engine::PlatformServices::OpenURLChecked(engine::Settings::GetString(InfoURLSetting, DefaultInfoURL));
}

}  // namespace kor
