// The child process of the payment order kill test: a player who buys through the publisher's payment
// orders on the test's local server, in the game saved in the folder of its first argument. Each run
// starts as the game scene does (the purchase handler, with the game's consumers, offers what waits
// in the store, the order query claims what was paid and not claimed), then buys each of the products
// in turn (a gold pack and the offers' store products, from the one the test names), confirming each
// success popup, and kills
// itself with SIGKILL at the moment of its third argument from the frame of its second on
// (OrderKillRecord). A run that reaches no such moment ends normally.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "model/Model.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "publisher/DesktopChannelSdk.h"
#include "publisher/MyGameSever.h"
#include "publisher/SDKManager.h"
#include "publisher/payment/ThirdManager.h"
#include "robustness/OrderKillRecord.h"
#include "store/IAPStore.h"
#include "store/PurchaseHandler.h"

namespace {

using namespace kor;
using kor::robustness::OrderKillRecord;

int g_frame = 0;
int g_killFrame = 0;
int g_moment = 0;

void KillAt(int moment) {
    if (moment == g_moment && g_frame >= g_killFrame) ::kill(::getpid(), SIGKILL);
}

// The desktop channel, with the moments of a payment marked.
class MarkedChannelSdk final : public IChannelSdk {
public:
    void Login() override {}
    void Logout() override {}
    void SetRoleDate(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&) override {}
    void ShowPay(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                 const std::string& e, const std::string& f) override {
        KillAt(OrderKillRecord::AfterOrderCreated);
        _desktop.ShowPay(a, b, c, d, e, f);
    }
    void ShowPay_Bazzar(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        const std::string& e, const std::string& f, const std::string& g) override {
        KillAt(OrderKillRecord::AfterOrderCreated);
        _desktop.ShowPay_Bazzar(a, b, c, d, e, f, g);
    }
    int PaymentsInFlight() const { return _desktop.PaymentsInFlight(); }

private:
    DesktopChannelSdk _desktop;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string folder = argv[1];
    g_killFrame = std::atoi(argv[2]);
    g_moment = std::atoi(argv[3]);
    const char* url = std::getenv(OrderKillRecord::ServerUrlVariable);
    const char* key = std::getenv(OrderKillRecord::ServerKeyVariable);
    if (url == nullptr || key == nullptr) return 2;

    engine::testing::Harness harness;
    engine::Settings::LoadFromText(std::string("Publisher.Host=") + url + "\nPublisher.DecryptKey=" + key +
                                   "\nPublisher.ChannelId=local\n");
    StorageController::Initialize(folder);
    engine::HttpClient http;
    MyGameSever& sever = MyGameSever::Instance();
    sever.Reset();
    sever.Bind(&http);
    auto channel = std::make_unique<MarkedChannelSdk>();
    const MarkedChannelSdk* marked = channel.get();
    SDKManager::Instance().SetChannelSdk(std::move(channel));

    const auto busy = [&] {
        return sever.RequestsInFlight() != 0 || sever.IsSaveDue() || ThirdManager::Instance().IsWalking() ||
               engine::MainThreadQueue::PendingCount() != 0 || marked->PaymentsInFlight() != 0;
    };
    int paymentsBefore = 0;
    const auto step = [&] {
        ++g_frame;
        KillAt(OrderKillRecord::AtFrame);
        harness.Step(1, 0.0f);
        const int payments = marked->PaymentsInFlight();
        if (payments < paymentsBefore) KillAt(OrderKillRecord::AfterPayment);
        paymentsBefore = payments;
    };
    const auto settle = [&] {
        do step();
        while (busy());
    };

    sever.UserName = std::string(OrderKillRecord::ChannelUser);
    sever.LoginTime = "1735689600";
    sever.Sign = "order-kill";
    bool loggedIn = false;
    sever.UserLogin([&loggedIn](int code) { loggedIn = code == MyGameSever::CodeSuccess; });
    settle();
    if (!loggedIn) return 3;

    Model model(&http, &ThirdManager::Instance());
    Game& game = model.StartGame();
    step();
    IAPStore& store = model.GameServer().IAPStore();
    store.PurchaseSuccessEvent.Add([](const Purchase&) { KillAt(OrderKillRecord::AfterClaimAnswer); });
    engine::GameObject& object = engine::GameObject::Create("PurchaseHandler");
    PurchaseHandler& handler = object.AddComponent<PurchaseHandler>();
    handler.ProductConsumedEvent.Add([](const QuenStoreProduct&) { KillAt(OrderKillRecord::AfterGrantBeforeSave); });
    game.PopupManager().PopupOpenedEvent.Add([](const PopupRequestPtr& request) {
        const auto* generic = dynamic_cast<const GenericPopupRequest*>(request.get());
        if (generic != nullptr && generic->AnalyticsScreenName() == PurchaseHandler::SuccessPopupName)
            KillAt(OrderKillRecord::SuccessPopupOpen);
    });
    // The consumers the game scene gives it: each offer's product is granted by its own.
    handler.Initialize(store, game.PopupManager(), game.CriticalProcesses(), game.GameStats(), game.CraneManager(),
                       game.Timing(), &game.GameState(), &game.TreasureChestManager(), &game.BuildingWarehouseManager(),
                       &game.CraneOfferManager(), &game.FlyingStartDealManager());
    ThirdManager::Instance().Chaxun();
    // The scene's start saves the game, as the game scene does.
    StorageController::Save();

    const auto confirmAll = [&] {
        while (true) {
            settle();
            const PopupRequestPtr top = game.PopupManager().TopPopup();
            if (!top) return;
            auto request = std::dynamic_pointer_cast<GenericPopupRequest>(top);
            // A granted chest asks for its opening popup: put away, as a player closes it.
            if (!request) {
                game.PopupManager().ClosePopup(top, true);
                continue;
            }
            game.PopupManager().ClosePopup(request, true);
            if (request->GreenButton() && request->GreenButton()->OnClick()) request->GreenButton()->OnClick()();
        }
    };
    confirmAll();
    // What waited in the store while a popup of the start showed (a granted chest's opening) is
    // offered once the popups are gone, as the game's retry does a minute later.
    handler.TryConsumingPurchases();
    confirmAll();
    // The run's first product is the test's choice, so that each product meets each kill moment.
    const char* first = std::getenv(OrderKillRecord::FirstProductVariable);
    const std::size_t offset = first != nullptr ? static_cast<std::size_t>(std::atoi(first)) : 0;
    for (std::size_t i = 0; i < OrderKillRecord::Products.size(); ++i) {
        const OrderKillRecord::Bought& bought = OrderKillRecord::Products[(offset + i) % OrderKillRecord::Products.size()];
        const QuenStoreProduct* product = store.FindProduct(bought.product);
        if (product == nullptr) return 4;
        handler.InitiatePurchase(*product, {}, {});
        confirmAll();
    }
    handler.TryConsumingPurchases();
    confirmAll();
    StorageController::Save();
    std::printf("order player: %d frames\n", g_frame);
    return 0;
}
