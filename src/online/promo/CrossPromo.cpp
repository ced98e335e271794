/*
 * Fetches lists of games over cached web requests and delivers them through callbacks. A list is
 * downloaded in a coroutine, parsed, given its referral link and stripped of the running app. The
 * icon and banner paths then download an image per game before they filter and sort, while the
 * promotion path draws one game by weight and loads its image. A failed download ends in an empty
 * list or a null game, so callers still get their answer. The coroutines use this object, which
 * must outlive them.
 */
#include "online/promo/CrossPromo.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "foundation/routines/RoutineRunner.h"
#include "online/promo/JsonHelper.h"
#include "online/web/CachedWebRequest.h"
#include "online/web/CachedWebRequestTexture.h"

namespace kor {

// An empty draw falls back to the engine's random range, whose upper bound is exclusive. The
// application id is read once here, whereas Host() reads its setting at each call.
CrossPromo::CrossPromo(RoutineRunner& routineRunner, engine::HttpClient* httpClient, IndexDraw draw)
    : _routineRunner(&routineRunner),
      _httpClient(httpClient),
      _draw(draw ? std::move(draw) : IndexDraw([](int min, int maxExclusive) { return engine::Random::Range(min, maxExclusive); })),
      _applicationId(engine::Settings::GetString(ApplicationIdSetting, DefaultApplicationId)) {}

std::string CrossPromo::Host() {
    std::string host = engine::Settings::GetString(HostSetting, DefaultHost);
    // The default must be filled in before back() is called, which is undefined on an empty
    // string.
    if (host.empty()) host = DefaultHost;
    // The paths appended in RefererToUrl have no leading slash.
    if (host.back() != '/') host += '/';
    return host;
}

std::string CrossPromo::RefererToUrl(Referer referer) const {
    const char* path = "googleplay/more_games.php?app=";
    if (referer == Referer::Promo) path = "googleplay/promo.php?app=";
    else if (referer == Referer::OtherGames) path = "googleplay/other_games.php?app=";
    return Host() + path + _applicationId;
}

std::string_view CrossPromo::RefererToCampaign(Referer referer) {
    switch (referer) {
        case Referer::Promo: return RefererIngamePromo;
        case Referer::MoreGames: return RefererMoreGames;
        case Referer::OtherGames: return RefererOtherGames;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

CachedWebRequestBase::RequestMaker CrossPromo::MakeRequest() const {
    engine::HttpClient* client = _httpClient;
    // Captures just the client pointer and not this, so the maker itself does not depend on the
    // CrossPromo. The client must still be alive when a request is made.
    return [client](const std::string& url) -> engine::HttpRequestPtr {
        if (client == nullptr) return nullptr;
        engine::HttpRequestPtr request = engine::HttpRequest::Get(url);
        request->SetTimeout(std::chrono::seconds(RequestTimeoutSeconds));
        return client->Send(std::move(request));
    };
}

void CrossPromo::GetBrightcoGames(Referer referer, ListCallback callback) {
    if (!callback) return;
    _routineRunner->StartCoroutine(GetBrightcoGamesRoutine(referer, std::move(callback)));
}

// The parameters are taken by value, so they live in the coroutine's frame and survive the wait
// below.
engine::Routine CrossPromo::GetBrightcoGamesRoutine(Referer referer, ListCallback callback) {
    const std::string url = RefererToUrl(referer);
    auto request = std::make_shared<CachedWebRequest>(url, MakeRequest(), JsonCacheExperationDurationInDays);
    co_yield engine::WaitUntil(std::shared_ptr<engine::CustomYieldInstruction>(request));
    if (!request->Error().empty()) {
        engine::Log::Warning("Failed downloading more games list from " + url + "\n Error: " + request->Error());
        // The callback runs on failure too, with an empty list, so that the steps chained to it
        // still finish.
        callback({});
        co_return;
    }
    GameList games = ParseJSON(request->Text());
    InitializeItems(games, referer);
    callback(std::move(games));
}

// Two kinds of failure end in an empty list: a missing result, which means the text is no array,
// and an exception from the parser.
CrossPromo::GameList CrossPromo::ParseJSON(std::string_view text) {
    try {
        std::optional<GameList> games = JsonHelper::GetJsonArray(text);
        if (!games) {
            engine::Log::Warning("Failed parsing gameslist JSON: \n" + std::string(text) + "\nthe answer is no array");
            return {};
        }
        return std::move(*games);
    } catch (const std::exception& error) {
        engine::Log::Warning("Failed parsing gameslist JSON: \n" + std::string(text) + "\n" + error.what());
        return {};
    }
}

void CrossPromo::InitializeItems(GameList& games, Referer referer) const {
    const std::string campaign(RefererToCampaign(referer));
    // %3D and %26 are the encoded = and &, so everything after "referrer=" remains a single
    // parameter value. Decoded, it reads
    // utm_source=<id>&utm_medium=<campaign>&utm_campaign=<campaign>.
    const std::string link = "&referrer=utm_source%3D" + _applicationId + "%26utm_medium%3D" + campaign +
                             "%26utm_campaign%3D" + campaign;
    // Runs from the back, so erasing an entry does not shift those still to be visited. The
    // running app is dropped, as it should not advertise itself.
    for (std::size_t i = games.size(); i-- > 0;) {
        games[i]->SetRefererLink(link);
        if (games[i]->AppId() == _applicationId) games.erase(games.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CrossPromo::Sort(GameList& games) {
    // Games not installed come first, and within each group the higher factor. The order of games
    // equal in both is unspecified, as std::sort is not stable.
    std::sort(games.begin(), games.end(), [](const BrightcoGamePtr& a, const BrightcoGamePtr& b) {
        const bool aInstalled = a->IsInstalled();
        const bool bInstalled = b->IsInstalled();
        if (aInstalled != bInstalled) return !aInstalled;
        return a->Factor() > b->Factor();
    });
}

void CrossPromo::RemoveInstalled(GameList& games) {
    for (std::size_t i = games.size(); i-- > 0;) {
        if (games[i]->IsInstalled()) games.erase(games.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::int64_t CrossPromo::DrawPoolSize(const GameList& games) {
    std::int64_t total = 0;
    for (const BrightcoGamePtr& game : games) {
        // The added 1 gives a game of factor 0 one ticket, while a negative factor gives none.
        // Factors 0, 2 and -1 make 1 + 3 = 4 tickets. Widening before the addition keeps the
        // largest int from overflowing.
        if (game->Factor() >= 0) total += static_cast<std::int64_t>(game->Factor()) + 1;
    }
    return total;
}

std::size_t CrossPromo::GameAtTicket(const GameList& games, std::int64_t ticket) {
    // The same as a pool holding each game factor + 1 times in list order, without building it: a
    // server's factor of millions would otherwise take as many entries.
    for (std::size_t i = 0; i < games.size(); ++i) {
        // Must skip the same games as DrawPoolSize, or tickets and pool would disagree. With
        // factors 0, 2 and -1, ticket 0 finds the first game and tickets 1 to 3 the second; ticket
        // 4 is past the pool and returns the size, 3.
        if (games[i]->Factor() < 0) continue;
        const std::int64_t tickets = static_cast<std::int64_t>(games[i]->Factor()) + 1;
        if (ticket < tickets) return i;
        ticket -= tickets;
    }
    return games.size();
}

void CrossPromo::GetMoreGamesList(bool includeAlreadyInstalledGames, ListCallback callback, bool downloadIcons) {
    if (!callback) return;
    GetBrightcoGames(Referer::MoreGames, [this, includeAlreadyInstalledGames, callback = std::move(callback),
                                          downloadIcons](GameList games) mutable {
        if (!downloadIcons) {
            callback(std::move(games));
            return;
        }
        // A copy of the pointers, not of the games, so the icons arrive in the same objects the
        // lambda holds. It is made beforehand because the call below moves games away.
        GameList pending = games;
        LoadIcons(std::move(pending), [games = std::move(games), includeAlreadyInstalledGames, callback]() mutable {
            if (!includeAlreadyInstalledGames) RemoveInstalled(games);
            Sort(games);
            callback(std::move(games));
        });
    });
}

void CrossPromo::GetOtherGamesList(bool includeAlreadyInstalledGames, ListCallback callback, bool downloadBanners) {
    if (!callback) return;
    GetBrightcoGames(Referer::OtherGames, [this, includeAlreadyInstalledGames, callback = std::move(callback),
                                           downloadBanners](GameList games) mutable {
        if (!downloadBanners) {
            callback(std::move(games));
            return;
        }
        GameList pending = games;
        // Runs once every download has ended, even a failed one. A game may therefore arrive
        // without a banner, and the receiver has to check.
        LoadBanners(std::move(pending), [games = std::move(games), includeAlreadyInstalledGames, callback]() mutable {
            if (!includeAlreadyInstalledGames) RemoveInstalled(games);
            Sort(games);
            callback(std::move(games));
        });
    });
}

void CrossPromo::GetPromoItem(GameCallback callback) {
    if (!callback) {
        engine::Log::Error("CrossPromo::GetPromoItem needs a callback");
        return;
    }
    GetBrightcoGames(Referer::Promo, [this, callback = std::move(callback)](GameList games) mutable {
        PickPromoItem(std::move(games), std::move(callback));
    });
}

void CrossPromo::PickPromoItem(GameList games, GameCallback callback) {
    RemoveInstalled(games);
    const std::int64_t poolSize = DrawPoolSize(games);
    // True when no game is left, or only games with negative factors.
    if (poolSize <= 0) {
        callback(nullptr);
        return;
    }
    // The draw works with int bounds, so a larger pool is cut at the largest int.
    const int drawn = _draw(0, static_cast<int>(std::min<std::int64_t>(poolSize, 0x7fffffff)));
    // The clamp holds a supplied draw to the pool, which guarantees that the index below names a
    // game.
    const std::size_t index = GameAtTicket(games, std::clamp<std::int64_t>(drawn, 0, poolSize - 1));
    BrightcoGamePtr game = games[index];
    _routineRunner->StartCoroutine(DownloadImageRoutine(game, Image::Promo, [callback](BrightcoGamePtr loaded) {
        // A game without its promotion image is reported as null.
        callback(loaded && loaded->PromoImage() ? std::move(loaded) : nullptr);
    }));
}

void CrossPromo::DownloadGameIcon(BrightcoGamePtr game, GameCallback callback) {
    if (!game) return;
    _routineRunner->StartCoroutine(DownloadImageRoutine(std::move(game), Image::Icon, std::move(callback)));
}

void CrossPromo::LoadIcons(GameList games, std::function<void()> callback) {
    LoadImages(std::move(games), Image::Icon, std::move(callback));
}

void CrossPromo::LoadBanners(GameList games, std::function<void()> callback) {
    LoadImages(std::move(games), Image::Banner, std::move(callback));
}

void CrossPromo::LoadImages(GameList games, Image image, std::function<void()> callback) {
    // Every download removes its game, successful or not; the list is ready once none is left.
    auto pending = std::make_shared<GameList>(games);
    for (const BrightcoGamePtr& game : games) {
        // The downloads run side by side, one coroutine per game. The handlers share the pending
        // list, which keeps it alive until the last one is done.
        _routineRunner->StartCoroutine(DownloadImageRoutine(game, image, [pending](BrightcoGamePtr done) {
            std::erase(*pending, done);
        }));
    }
    // The list and callback are passed as parameters because the lambda is a temporary: captures
    // would die with it, while parameters are kept in the coroutine's frame. An empty list skips
    // the waiting altogether.
    _routineRunner->StartCoroutine([](std::shared_ptr<GameList> waiting, std::function<void()> then) -> engine::Routine {
        while (!waiting->empty()) co_yield engine::NextFrame();
        if (then) then();
    }(pending, std::move(callback)));
}

engine::Routine CrossPromo::DownloadImageRoutine(BrightcoGamePtr game, Image image, GameCallback callback) {
    const std::string url = image == Image::Icon     ? game->AppIconUrl()
                            : image == Image::Banner ? game->BannerUrl()
                                                     : game->LargeImageUrl();
    const int days = image == Image::Icon ? AppIconCacheDurationInDays : TextureCacheExperationDurationInDays;
    auto request = std::make_shared<CachedWebRequestTexture>(url, MakeRequest(), days);
    co_yield engine::WaitUntil(std::shared_ptr<engine::CustomYieldInstruction>(request));
    std::unique_ptr<engine::Texture2D> texture = request->Texture();
    if (!request->Error().empty() || !texture) {
        // No error and no texture means that an answer came but gave no image.
        const std::string error = request->Error().empty() ? "the answer is no image" : request->Error();
        if (image == Image::Banner) engine::Log::Warning("Error downloading from " + url + ", " + error);
        else engine::Log::Warning("Error downloading from " + url + " " + error);
        // Drops a texture that came along with an error, so the checks below need only test the
        // pointer.
        texture.reset();
    }
    // A failed icon or banner leaves what the game had; a failed promotion image leaves none.
    if (image == Image::Icon) {
        if (texture) game->SetAppIcon(std::move(texture));
    } else if (image == Image::Banner) {
        if (texture) game->SetBannerImage(std::move(texture));
    }
    else if (callback) game->SetPromoImage(std::move(texture));
    // Called after a failure as well; LoadImages relies on this, since its waiting coroutine would
    // otherwise never see the list empty.
    if (callback) callback(std::move(game));
}

}  // namespace kor
