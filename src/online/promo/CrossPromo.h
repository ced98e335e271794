// The maker's lists of its other games, fetched from its cross-promotion server (over HTTPS, through
// the cached requests, one day for a list) and prepared for the promotion popup, the welcome strip
// and the other-games list: every game gets the referral link of the place that shows it, the game
// that is running is dropped, installed games can be dropped, the list is ordered, and its icons,
// banners or promotion images are downloaded. The promotion picks one game at random, weighted by
// its factor.
//
// One per process, owned by the server services; its work runs as routines of the server routine
// runner, on the main thread. Callbacks may come after the asker has gone: askers guard themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "online/promo/BrightcoGame.h"
#include "online/web/CachedWebRequestBase.h"

namespace engine {
class HttpClient;
}

namespace kor {

class RoutineRunner;

class CrossPromo {
public:
    enum class Referer { Promo = 0, MoreGames = 1, OtherGames = 2 };

    using GameList = std::vector<BrightcoGamePtr>;
    using ListCallback = std::function<void(GameList games)>;
    // Called with null when no game can be shown.
    using GameCallback = std::function<void(BrightcoGamePtr game)>;
    // A whole number from min to maxExclusive - 1, uniformly (engine::Random::Range by default).
    using IndexDraw = std::function<int(int min, int maxExclusive)>;

    static constexpr std::string_view RefererIngamePromo = "brightco_promo";
    static constexpr std::string_view RefererMoreGames = "brightco_moregames";
    static constexpr std::string_view RefererOtherGames = "brightco_othergames";
    static constexpr int JsonCacheExperationDurationInDays = 1;
    static constexpr int TextureCacheExperationDurationInDays = 7;
    static constexpr int AppIconCacheDurationInDays = 1;

    // The server's address ("https://host:port/"), a setting so that the tests and the development
    // run can point it at the local server.
    static constexpr std::string_view HostSetting = "CrossPromo.Host";
    static constexpr std::string_view DefaultHost = "https://127.0.0.1:18443/";
    // The running application's identifier (its package name).
    static constexpr std::string_view ApplicationIdSetting = "Application.Identifier";
    static constexpr std::string_view DefaultApplicationId = "net.kor5.islands";
    // No transfer takes longer than this, so a server that never answers ends as an error.
    static constexpr int RequestTimeoutSeconds = 30;

    // The runner and the client are not owned and must outlive the cross promotion; without a
    // client every list is empty. The application identifier is read once, here.
    CrossPromo(RoutineRunner& routineRunner, engine::HttpClient* httpClient, IndexDraw draw = {});
    CrossPromo(const CrossPromo&) = delete;
    CrossPromo& operator=(const CrossPromo&) = delete;

    const std::string& ApplicationId() const { return _applicationId; }

    // The welcome strip's list; with downloadIcons the icons are fetched, installed games dropped
    // (unless included) and the list sorted, else it comes as fetched.
    void GetMoreGamesList(bool includeAlreadyInstalledGames, ListCallback callback, bool downloadIcons);
    // The other-games list, with banners.
    void GetOtherGamesList(bool includeAlreadyInstalledGames, ListCallback callback, bool downloadBanners);
    // One game for the promotion popup, with its promotion image; null when none can be shown.
    void GetPromoItem(GameCallback callback);
    // The referer's list, parsed and prepared; empty on any failure.
    void GetBrightcoGames(Referer referer, ListCallback callback);
    // Downloads one game's icon, then reports the game.
    void DownloadGameIcon(BrightcoGamePtr game, GameCallback callback);
    // Downloads every game's icon (banner) side by side, then calls back once all have ended.
    void LoadIcons(GameList games, std::function<void()> callback);
    void LoadBanners(GameList games, std::function<void()> callback);

    std::string MoreGamesURL() const { return RefererToUrl(Referer::MoreGames); }
    std::string PromoURL() const { return RefererToUrl(Referer::Promo); }
    std::string OtherGamesURL() const { return RefererToUrl(Referer::OtherGames); }
    std::string RefererToUrl(Referer referer) const;
    static std::string_view RefererToCampaign(Referer referer);
    static std::string Host();

    // The text as games; an empty list (and a warning) when it is no JSON array.
    static GameList ParseJSON(std::string_view text);
    // Sets every game's referral link and drops the running application's own entry.
    void InitializeItems(GameList& games, Referer referer) const;
    // Games that are not installed first; within each, higher factors first.
    static void Sort(GameList& games);
    static void RemoveInstalled(GameList& games);
    // The promotion draw: every game counts factor + 1 times (a negative factor not at all). The
    // index of the game `ticket` (0 .. total - 1) falls on, and the total.
    static std::int64_t DrawPoolSize(const GameList& games);
    static std::size_t GameAtTicket(const GameList& games, std::int64_t ticket);

private:
    enum class Image { Icon, Banner, Promo };

    CachedWebRequestBase::RequestMaker MakeRequest() const;
    engine::Routine GetBrightcoGamesRoutine(Referer referer, ListCallback callback);
    engine::Routine DownloadImageRoutine(BrightcoGamePtr game, Image image, GameCallback callback);
    void LoadImages(GameList games, Image image, std::function<void()> callback);
    void PickPromoItem(GameList games, GameCallback callback);

    RoutineRunner* _routineRunner;     // not owned
    engine::HttpClient* _httpClient;  // not owned; may be null
    IndexDraw _draw;
    std::string _applicationId;
};

}  // namespace kor
