// The main thread's part of a cloud push of a 2 MB save (target under 3 ms): stamping the save
// (CloudStorage::Serialize) and TryPush, which encodes the cloud storage root and hands the bytes to
// the backend client; the upload-address request and the upload itself run on the clients' threads,
// outside the timed part, against the backend server on loopback. Each iteration waits (untimed)
// for its upload to end, so that every timed push starts one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "device/Settings.h"
#include "devserver/backend/BackendServer.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "online/GameSparksServer.h"
#include "online/backend/HttpBackendClient.h"

namespace {

constexpr const char* Key = "benchkey0001";
constexpr const char* Secret = "benchsecret000000000000000000001";

// About 2 MB of game state that does not compress: 2,000 entries of 1 KB of pseudo-random letters.
void FillTwoMegabytes() {
    std::vector<std::string> padding(2000, std::string(1024, 'a'));
    unsigned seed = 12345;
    for (std::string& entry : padding) {
        for (char& letter : entry) {
            seed = seed * 1103515245u + 12345u;
            letter = static_cast<char>('a' + (seed >> 16) % 26);
        }
    }
    kor::StorageController::GameRoot().Set("BenchPadding", padding);
}

void BM_StampAndPushATwoMegabyteSave(benchmark::State& state) {
    engine::testing::Harness harness;
    kor::devserver::BackendServerOptions serverOptions;
    serverOptions.apiKey = Key;
    serverOptions.apiSecret = Secret;
    kor::devserver::BackendServer backend(serverOptions);
    if (backend.Start(0) <= 0) {
        state.SkipWithError("the backend server did not start");
        return;
    }
    kor::StorageController::Initialize(std::nullopt);
    FillTwoMegabytes();
    {
        kor::Settings settings(kor::StorageController::DeviceRoot().GetStorageDict("Settings"));
        settings.ToggleAuthenticationAllowed(true);
        engine::HttpClient http;
        kor::HttpBackendClientOptions client;
        client.Host = backend.Url();
        kor::GameSparksServer::Options options;
        options.Client = std::make_unique<kor::HttpBackendClient>(client);
        options.Platform = std::make_unique<kor::KorGameSparksPlatform>("bench-device", Key, Secret);
        options.SignIn = true;
        options.HttpClient = &http;
        kor::GameSparksServer server(settings, std::move(options));
        kor::CloudStorage& cloud = server.CloudStorage();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto stepUntil = [&](auto condition) {
            while (!condition() && std::chrono::steady_clock::now() < limit) harness.Step(1, 0.0f);
            return condition();
        };
        if (!stepUntil([&] { return server.Authenticator().CurrentAuthentication().IsAuthenticated(); })) {
            state.SkipWithError("no sign-in");
            return;
        }
        cloud.Serialize();
        cloud.ConflictResolved();
        const std::size_t bytes =
            kor::StorageController::StorageToString(kor::StorageController::CloudStorageRoot()).size();
        for (auto _ : state) {
            cloud.Serialize();
            cloud.TryPush(5);
            state.PauseTiming();
            if (!cloud.IsPushing() || !stepUntil([&] { return !cloud.IsPushing(); })) {
                state.SkipWithError("the push did not start or end");
                break;
            }
            state.ResumeTiming();
        }
        state.counters["save_bytes"] = static_cast<double>(bytes);
        state.counters["stored"] = backend.StoredUploads();
    }
    kor::StorageController::Shutdown();
    backend.Stop();
}
BENCHMARK(BM_StampAndPushATwoMegabyteSave)->Unit(benchmark::kMillisecond)->Iterations(20);

// The part of the above that is the save text of the cloud storage root alone (the same 2 MB).
void BM_EncodeTheTwoMegabyteCloudStorageRoot(benchmark::State& state) {
    kor::StorageController::Initialize(std::nullopt);
    FillTwoMegabytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kor::StorageController::StorageToString(kor::StorageController::CloudStorageRoot()));
    }
    kor::StorageController::Shutdown();
}
BENCHMARK(BM_EncodeTheTwoMegabyteCloudStorageRoot)->Unit(benchmark::kMillisecond);

}  // namespace
