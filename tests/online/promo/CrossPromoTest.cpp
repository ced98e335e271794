// The cross-promotion lists from the local HTTPS server: the running app dropped and the referral
// link set, the weighted promotion draw, installed games, the order, answers that are no array,
// failed pictures, and a server whose certificate the test authority did not sign.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/time/ClockTestSupport.h"
#include "online/promo/CrossPromoTestSupport.h"
#include "online/promo/CrossSellingController.h"

namespace kor {
namespace {

using GameList = CrossPromo::GameList;

// Runs the tests against a server started afresh for each one, with Fetch and PromoItem turning
// the callback interface into plain calls that step frames until the answer is in. The environment
// creates its CrossPromo at the first Promo() call and returns the same one afterwards. A test
// with a draw of its own must therefore pass it before it fetches anything, since a later draw is
// ignored. Which games count as installed is read from _env.Installed at the moment of asking, so
// a test can change it halfway.
class CrossPromoTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        _env.Start(testing::ClosedPortUrl());
    }
    void TearDown() override {
        // Reverse order of SetUp: the server, client and runner go while the clock fixture's
        // harness is still up.
        _env.Stop();
        OfflineClockTest::TearDown();
    }

    std::optional<GameList> Fetch(CrossPromo::Referer referer) {
        // Empty means no answer came, which a test can tell apart from an answer with an empty
        // list.
        std::optional<GameList> result;
        _env.Promo().GetBrightcoGames(referer, [&result](GameList games) { result = std::move(games); });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result;
    }
    BrightcoGamePtr PromoItem() {
        // A flag of its own, because a null game is a valid answer (no promotion) and can't mark
        // the wait as over.
        bool answered = false;
        BrightcoGamePtr item;
        _env.Promo().GetPromoItem([&](BrightcoGamePtr game) {
            item = std::move(game);
            answered = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return answered; }));
        return item;
    }
    static std::vector<std::string> Names(const GameList& games) {
        std::vector<std::string> names;
        for (const BrightcoGamePtr& game : games) names.push_back(game->DisplayName());
        return names;
    }
    // A list of games on this server, each {name, factor}; their pictures are the harbour's.
    std::string ListOf(const std::vector<std::pair<std::string, int>>& games) const {
        // Names go into the JSON unescaped, so they must hold no quotes or backslashes. {"one", 1}
        // becomes factor 1 with package and app id "pkg.one".
        std::string text = "[";
        for (const auto& [name, factor] : games) {
            // Longer than the opening bracket means a game is already written, so a comma is due.
            if (text.size() > 1) text += ",";
            const std::string images = _env.Server().Url() + "images/harbour";
            text += R"({"factor":)" + std::to_string(factor) + R"(,"packageName":"pkg.)" + name + R"(","displayName":")" +
                    name + R"(","appIconUrl":")" + images + R"(_icon.png","largeImageUrl":")" + images +
                    R"(_promo.png","bannerUrl":")" + images + R"(_banner.png","appId":"pkg.)" + name + R"("})";
        }
        return text + "]";
    }

    // Mutable because the const ListOf asks for the server's address through the non-const
    // Server().
    mutable testing::PromoServerEnvironment _env;
};

TEST_F(CrossPromoTest, TheRunningAppIsDroppedAndEveryGameCarriesItsReferralLink) {
    const std::optional<GameList> games = Fetch(CrossPromo::Referer::MoreGames);
    ASSERT_TRUE(games);
    EXPECT_EQ(Names(*games), (std::vector<std::string>{"Harbour Lights", "Orchard Isle", "Lighthouse Keeper"}));
    for (const BrightcoGamePtr& game : *games) {
        EXPECT_NE(game->AppId(), testing::PromoServerEnvironment::OwnAppId);
        // The inner = and & are escaped as %3D and %26, so the whole campaign text stays one
        // referrer value. Medium and campaign both follow the referer passed to Fetch, here the
        // more-games one.
        EXPECT_EQ(game->RefererLink(),
                  "&referrer=utm_source%3Dnet.kor5.islands%26utm_medium%3Dbrightco_moregames"
                  "%26utm_campaign%3Dbrightco_moregames");
    }
    EXPECT_EQ((*games)[0]->Factor(), 3);
    EXPECT_EQ((*games)[0]->PackageName(), "net.kor5.harbour");
    EXPECT_TRUE((*games)[0]->AppIconUrl().ends_with("/images/harbour_icon.png"));
    EXPECT_EQ(_env.Promo().PromoURL(), _env.Server().Url() + "googleplay/promo.php?app=net.kor5.islands");
    EXPECT_EQ(_env.Promo().OtherGamesURL(), _env.Server().Url() + "googleplay/other_games.php?app=net.kor5.islands");
}

// Factors 0, 1 and 3 take 1, 2 and 4 of 7 tickets; -1 takes none. A scripted draw hands out each
// ticket once.
TEST_F(CrossPromoTest, ThePromotionDrawWeighsEachGameByItsFactorPlusOne) {
    _env.Server().SetList("promo", ListOf({{"zero", 0}, {"minus", -1}, {"one", 1}, {"three", 3}}));
    std::vector<int> poolSizes;
    int ticket = 0;
    // Must come before the first PromoItem, which would otherwise create the CrossPromo without
    // this draw. The ticket is captured by reference, so the loop below decides what each draw
    // returns.
    _env.Promo([&](int min, int maxExclusive) {
        EXPECT_EQ(min, 0);
        poolSizes.push_back(maxExclusive);
        return ticket;
    });
    std::map<std::string, int> wins;
    for (ticket = 0; ticket < 7; ++ticket) {
        const BrightcoGamePtr game = PromoItem();
        ASSERT_NE(game, nullptr) << ticket;
        ASSERT_NE(game->PromoImage(), nullptr);
        EXPECT_EQ(game->PromoImage()->Width(), 1500);
        ++wins[game->DisplayName()];
    }
    // "minus" has no entry at all, as only winners are counted. The weights are 0+1, -1+1, 1+1 and
    // 3+1, in sum 7.
    EXPECT_EQ(wins, (std::map<std::string, int>{{"zero", 1}, {"one", 2}, {"three", 4}}));
    // Seven entries of 7, one draw for each request. The round brackets matter: braces would make
    // a vector of two sevens.
    EXPECT_EQ(poolSizes, std::vector<int>(7, 7));
    // The excluded game still stands in the lists.
    _env.Server().SetList("more_games", ListOf({{"zero", 0}, {"minus", -1}}));
    EXPECT_EQ(Names(*Fetch(CrossPromo::Referer::MoreGames)), (std::vector<std::string>{"zero", "minus"}));
}

TEST_F(CrossPromoTest, WithEveryGameInstalledThereIsNoPromotionAndNoOtherGame) {
    _env.Installed = {"net.kor5.harbour", "net.kor5.orchard", "net.kor5.lighthouse"};
    bool drawn = false;
    // Notes whether it is called: with no game left to promote, the draw must not be asked for an
    // index from an empty pool.
    _env.Promo([&](int, int) {
        drawn = true;
        return 0;
    });
    EXPECT_EQ(PromoItem(), nullptr);
    EXPECT_FALSE(drawn);

    std::optional<GameList> others;
    // The first argument decides whether installed games stay in: false leaves none here, true
    // below gives all three.
    _env.Promo().GetOtherGamesList(false, [&](GameList games) { others = std::move(games); }, true);
    ASSERT_TRUE(PumpUntil([&] { return others.has_value(); }));
    EXPECT_TRUE(others->empty());
    std::optional<GameList> all;
    _env.Promo().GetOtherGamesList(true, [&](GameList games) { all = std::move(games); }, true);
    ASSERT_TRUE(PumpUntil([&] { return all.has_value(); }));
    EXPECT_EQ(all->size(), 3u);
    for (const BrightcoGamePtr& game : *all) EXPECT_NE(game->BannerImage(), nullptr) << game->DisplayName();
}

TEST_F(CrossPromoTest, TheWelcomeListPutsGamesNotInstalledFirstThenHigherFactors) {
    // Harbour Lights leads the served list in the first test; being installed is what moves it to
    // the end here.
    _env.Installed = {"net.kor5.harbour"};
    std::optional<GameList> games;
    _env.Promo().GetMoreGamesList(true, [&](GameList list) { games = std::move(list); }, true);
    ASSERT_TRUE(PumpUntil([&] { return games.has_value(); }));
    EXPECT_EQ(Names(*games), (std::vector<std::string>{"Orchard Isle", "Lighthouse Keeper", "Harbour Lights"}));
    for (const BrightcoGamePtr& game : *games) {
        ASSERT_NE(game->AppIcon(), nullptr);
        EXPECT_EQ(game->AppIcon()->Width(), 128);
    }
    // The strip shows the first game that is not installed, else the first, else none.
    EXPECT_EQ(CrossSellingController::GetSingleItem(*games)->DisplayName(), "Orchard Isle");
    // The list isn't fetched again, so the installed check runs inside GetSingleItem. With all
    // three installed it falls back to the first entry, which happens to be the same game as
    // before.
    _env.Installed = {"net.kor5.harbour", "net.kor5.orchard", "net.kor5.lighthouse"};
    EXPECT_EQ(CrossSellingController::GetSingleItem(*games)->DisplayName(), "Orchard Isle");
    EXPECT_EQ(CrossSellingController::GetSingleItem({}), nullptr);
}

TEST_F(CrossPromoTest, AnAnswerThatIsNoJsonArrayGivesAnEmptyListAndAWarning) {
    // Each answer under a list of its own: a list once fetched is read from the cache for a day.
    const struct {
        const char* list;
        CrossPromo::Referer referer;
        const char* answer;
    } cases[] = {
        {"promo", CrossPromo::Referer::Promo, R"({"factor": 3})"},
        {"more_games", CrossPromo::Referer::MoreGames, "not json at all"},
        {"other_games", CrossPromo::Referer::OtherGames, "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Cleared for each case, so a warning from the case before can't satisfy the check.
        Harness().Log().Clear();
        _env.Server().SetList(c.list, c.answer);
        const std::optional<GameList> games = Fetch(c.referer);
        ASSERT_TRUE(games);
        EXPECT_TRUE(games->empty());
        EXPECT_TRUE(Harness().Log().Contains("Failed parsing gameslist JSON: \n"));
    }
}

TEST_F(CrossPromoTest, APromotionWhosePictureFailsShowsNothing) {
    // The only game holds the single ticket (0+1), so it is certain to be drawn and a null answer
    // can only come from its picture.
    _env.Server().SetList("promo", ListOf({{"only", 0}}));
    _env.Server().FailImage("harbour_promo.png");
    EXPECT_EQ(PromoItem(), nullptr);
    EXPECT_TRUE(Harness().Log().Contains("Error downloading from " + _env.Server().Url() + "images/harbour_promo.png"));
}

// The same set-up with the rogue certificate option. The client still trusts just the test
// authority's file, so the connection itself has to fail.
class RogueCrossPromoTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        devserver::CrossPromoServerOptions options;
        options.rogueCertificate = true;
        _env.Start(testing::ClosedPortUrl(), options);
    }
    void TearDown() override {
        _env.Stop();
        OfflineClockTest::TearDown();
    }
    testing::PromoServerEnvironment _env;
};

TEST_F(RogueCrossPromoTest, AServerCertificateNotFromTheTestAuthorityIsRefused) {
    std::optional<GameList> games;
    _env.Promo().GetBrightcoGames(CrossPromo::Referer::Promo, [&](GameList list) { games = std::move(list); });
    ASSERT_TRUE(PumpUntil([&] { return games.has_value(); }));
    // A failed download still answers the caller, with an empty list.
    EXPECT_TRUE(games->empty());
    EXPECT_TRUE(Harness().Log().Contains("Failed downloading more games list from " + _env.Promo().PromoURL()));
    // No request was counted, so the refusal came before the address was even asked for.
    EXPECT_EQ(_env.Server().RequestCount("/googleplay/promo.php"), 0);
    // The failure leaves nothing in the cache that could later pass for a fetched list.
    EXPECT_FALSE(CachedWebRequestBase::IsCached(_env.Promo().PromoURL()));
}

}  // namespace
}  // namespace kor
