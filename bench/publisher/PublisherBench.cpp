// The welcome's work between the server login's answer and the start of the game with a 2 MB server
// save (the download over loopback, its decoding and the replacement of the game root; the intro's
// 0.5 s and the game's own start are not in it), and the main thread's share of one upload of that
// save: the save frozen when the upload is asked for, plus the frame in which its body (made on the
// upload worker) comes back and the request is handed to the HTTP client. The worker's own time and
// the wait for the answer are not counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "devserver/publisher/PublisherServer.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "publisher/MyGameSever.h"

namespace {

using kor::MyGameSever;
using kor::StorageController;

constexpr const char* Key = "kor5-bench-key16";

// The client logged in at a fresh server whose save of the account is about 2 MB of save text.
class Fixture {
public:
    Fixture() : _server(Options()) {
        _server.Start();
        engine::Settings::LoadFromText("Publisher.Host=" + _server.Url() + "\nPublisher.DecryptKey=" + Key + "\n");
        MyGameSever& client = MyGameSever::Instance();
        client.Reset();
        client.Bind(&_http);
        StorageController::Initialize(std::nullopt);
        client.UserName = "bench-player";
        client.Sign = "bench-sign";
        bool done = false;
        client.UserLogin([&done](int) { done = true; });
        StepUntil(done);
        // 1.5 MB of letters: 2 MB once the save is in Base64.
        std::mt19937 random(5);
        std::string filler(1'500'000, 'a');
        for (char& c : filler) c = static_cast<char>('a' + random() % 26);
        StorageController::GameRoot().Set("Filler", filler);
        done = false;
        client.UpLoadFile([&done](int) { done = true; });
        StepUntil(done);
    }
    ~Fixture() {
        MyGameSever::Instance().Bind(nullptr);
        MyGameSever::Instance().Reset();
        StorageController::Shutdown();
    }
    void StepUntil(const bool& done) {
        while (!done) _harness.Step(1, 0.0f);
    }
    void StepFrame() { _harness.Step(1, 0.0f); }
    void StepUntilAnswered() {
        while (MyGameSever::Instance().RequestsInFlight() != 0) _harness.Step(1, 0.0f);
    }

private:
    static kor::devserver::PublisherServerOptions Options() {
        kor::devserver::PublisherServerOptions options;
        options.aesKey = Key;
        return options;
    }

    engine::testing::Harness _harness;
    kor::devserver::PublisherServer _server;
    engine::HttpClient _http;
};

void BM_DownloadAndReplaceA2MbSave(benchmark::State& state) {
    Fixture fixture;
    MyGameSever& client = MyGameSever::Instance();
    for (auto _ : state) {
        bool done = false;
        client.DownFile([&done](int) { done = true; });
        fixture.StepUntil(done);
        StorageController::ReplaceGameRootFromString(client.CunDang);
    }
    state.counters["save_bytes"] = static_cast<double>(client.CunDang.size());
}
BENCHMARK(BM_DownloadAndReplaceA2MbSave)->Unit(benchmark::kMillisecond);

void BM_MainThreadShareOfOneUploadOfA2MbSave(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Fixture fixture;
    MyGameSever& client = MyGameSever::Instance();
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        client.UpLoadFile({});
        Clock::duration mainThread = Clock::now() - start;
        // Only the frames that have something from another thread to run count: the one that sends
        // the finished body (waiting for the worker is not the main thread's time).
        while (client.UploadBodiesInMaking() != 0) {
            if (engine::MainThreadQueue::PendingCount() == 0) {
                std::this_thread::yield();
                continue;
            }
            start = Clock::now();
            fixture.StepFrame();
            mainThread += Clock::now() - start;
        }
        state.SetIterationTime(std::chrono::duration<double>(mainThread).count());
        fixture.StepUntilAnswered();
    }
}
BENCHMARK(BM_MainThreadShareOfOneUploadOfA2MbSave)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
