// Load test of the game's backend server on loopback, with the server killed and restarted once:
// simulated players (a thread each) sign in by device, push a save of a given size a number of
// times (upload address, multipart upload) and pull each pushed save back (metadata, download). Half
// way through the server process is killed (SIGKILL) and started again on the same port and data
// folder. Checks that every push either succeeded or was reported failed to its player, that every
// pull after a successful push served that player's own save, and that at the end each player's
// cloud save is the last one it was told was stored (or a later one whose answer the kill cut off).
// Prints throughput and latency percentiles; exits 1 when a save was lost or served to another
// player. Bounded: every request has a time limit, the run a deadline.
//
//   kor5-backend-loadtest [--server PATH] [--players 200] [--pushes 20] [--bytes 204800]
// (KOR5_LOAD_VERBOSE=1 prints each failed request's status or error keys.)
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/crypto/Hmac.h"
#include "engine/platform/Settings.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string server;
    int players = 200;
    int pushes = 20;
    std::size_t bytes = 200 * 1024;
};

// The server as a child process: started on a port (0: any), its port read from its first line.
class ServerProcess {
public:
    ServerProcess(std::string binary, std::string dataFolder) : _binary(std::move(binary)), _data(std::move(dataFolder)) {}
    ~ServerProcess() { Kill(); }

    bool Start(int port) {
        int pipes[2];
        if (pipe(pipes) != 0) return false;
        _pid = fork();
        if (_pid == 0) {
            dup2(pipes[1], STDERR_FILENO);
            close(pipes[0]);
            const std::string portText = std::to_string(port);
            execl(_binary.c_str(), _binary.c_str(), "--host", "127.0.0.1", "--port", portText.c_str(), "--promo-port",
                  "0", "--data", _data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipes[1]);
        FILE* output = fdopen(pipes[0], "r");
        char line[512];
        int found = 0;
        while (found <= 0 && std::fgets(line, sizeof line, output) != nullptr) {
            const char* at = std::strstr(line, "listening on http://127.0.0.1:");
            if (at != nullptr) found = std::atoi(at + std::strlen("listening on http://127.0.0.1:"));
        }
        // The rest of its output is drained (and dropped) so that the server never blocks on it.
        std::thread([output] {
            char rest[512];
            while (std::fgets(rest, sizeof rest, output) != nullptr) {
            }
            std::fclose(output);
        }).detach();
        _port = found;
        return found > 0;
    }
    void Kill() {
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    int Port() const { return _port; }

private:
    std::string _binary;
    std::string _data;
    pid_t _pid = -1;
    int _port = 0;
};

struct Shared {
    std::string key;
    std::string secret;
    std::atomic<int> port{0};
    std::atomic<int> pushesDone{0};
    std::atomic<int> pushesOk{0};
    std::atomic<int> pushesFailed{0};
    std::atomic<int> wrongServed{0};
    std::atomic<int> pullsFailed{0};
    std::atomic<long long> bytesPushed{0};
    std::mutex latencyLock;
    std::vector<double> latencies;  // milliseconds of successful pushes (address + upload)
};

std::string SaveText(const std::string& device, int push, std::size_t bytes) {
    std::string text = "player=" + device + ";push=" + std::to_string(push) + ";";
    text.reserve(bytes);
    unsigned state = static_cast<unsigned>(std::hash<std::string>()(device)) + static_cast<unsigned>(push) * 7919u;
    while (text.size() < bytes) {
        state = state * 1103515245u + 12345u;
        text += static_cast<char>('a' + (state >> 16) % 26);
    }
    return text;
}

std::string PathOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? std::string("/") : url.substr(slash);
}

class Player {
public:
    Player(Shared& shared, int index, const Options& options)
        : _shared(shared), _device("load-device-" + std::to_string(index)), _options(options) {}

    void Run() {
        for (int push = 0; push < _options.pushes; ++push) {
            const Clock::time_point start = Clock::now();
            const bool ok = (!_token.empty() || SignIn()) && Push(push);
            _shared.pushesDone++;
            if (!ok) {
                // Reported to the player: it counts the push failed and goes on with the next one.
                _shared.pushesFailed++;
                _failedSince.push_back(push);
                // A player saves again a little later, not at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            const double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            {
                const std::lock_guard<std::mutex> lock(_shared.latencyLock);
                _shared.latencies.push_back(millis);
            }
            _shared.pushesOk++;
            _shared.bytesPushed += static_cast<long long>(_options.bytes);
            _lastAcked = push;
            _failedSince.clear();
            // Pulled back at once: nobody else pushes for this player, so it must be this save.
            std::optional<std::pair<std::string, std::string>> pulled = Pull();
            if (!pulled) {
                _shared.pullsFailed++;
            } else if (pulled->first != StateGuid(push) || pulled->second != SaveText(_device, push, _options.bytes)) {
                _shared.wrongServed++;
                std::fprintf(stderr, "load: %s pushed %d but was served another save\n", _device.c_str(), push);
            }
        }
    }

    // At the end: the cloud holds the last push it was told was stored, or a later one whose answer
    // was cut off. False when the save was lost or is another player's.
    bool CheckFinal() {
        std::optional<std::pair<std::string, std::string>> pulled;
        for (int attempt = 0; attempt < 20 && !pulled; ++attempt) {
            if (_token.empty() && !SignIn()) continue;
            pulled = Pull();
        }
        if (!pulled) {
            std::fprintf(stderr, "load: %s: the final pull failed\n", _device.c_str());
            return false;
        }
        std::vector<int> allowed = _failedSince;
        if (_lastAcked >= 0) allowed.push_back(_lastAcked);
        if (allowed.empty()) return pulled->first.empty();
        for (int push : allowed) {
            if (pulled->first == StateGuid(push) && pulled->second == SaveText(_device, push, _options.bytes)) return true;
        }
        std::fprintf(stderr, "load: %s: the cloud holds '%s', not its last stored save (%d)\n", _device.c_str(),
                     pulled->first.c_str(), _lastAcked);
        return false;
    }

private:
    std::string StateGuid(int push) const { return _device + "-state-" + std::to_string(push); }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", _shared.port.load());
        client.set_connection_timeout(std::chrono::seconds(2));
        client.set_read_timeout(std::chrono::seconds(30));
        client.set_write_timeout(std::chrono::seconds(30));
        return client;
    }
    httplib::Headers Headers(const std::string& body) const {
        httplib::Headers headers{{"X-Api-Key", _shared.key},
                                 {"X-Signature", engine::Hmac::Sha256Hex(_shared.secret, body)}};
        if (!_token.empty()) headers.emplace("X-Auth-Token", _token);
        return headers;
    }
    std::optional<Json> Request(const Json& request) {
        const std::string body = request.dump();
        httplib::Client client = Client();
        const httplib::Result result = client.Post("/gs/request", Headers(body), body, "application/json");
        if (!result || result->status != 200) {
            if (std::getenv("KOR5_LOAD_VERBOSE")) std::fprintf(stderr, "load: %s: request %d\n", _device.c_str(), result ? result->status : -1);
            return std::nullopt;
        }
        Json answer = Json::parse(result->body, nullptr, false);
        if (std::getenv("KOR5_LOAD_VERBOSE") && answer.is_object() && answer.contains("error")) std::fprintf(stderr, "load: %s: %s\n", _device.c_str(), answer["error"].dump().c_str());
        if (!answer.is_object()) return std::nullopt;
        if (answer.contains("error")) {
            // A session the server no longer knows signs in again next time.
            if (answer["error"].contains("authentication")) _token.clear();
            return std::nullopt;
        }
        return answer;
    }
    bool SignIn() {
        const std::optional<Json> answer = Request(
            {{"@class", "DeviceAuthenticationRequest"}, {"deviceId", _device}, {"deviceOS", "load"}, {"deviceType", "load"}});
        if (!answer || !answer->contains("authToken")) return false;
        _token = (*answer)["authToken"].get<std::string>();
        return true;
    }
    bool Push(int push) {
        const Json metadata = {{"SaveGuid", _device + "-save"},
                               {"SaveStateGuid", StateGuid(push)},
                               {"SaveTimeTicks", 638000000000000000LL + push},
                               {"PlayerLevel", push + 1},
                               {"GameVersion", {{"Major", 1}, {"Minor", 0}, {"Revision", 1}}}};
        const std::optional<Json> address = Request(
            {{"@class", "GetUploadUrlRequest"},
             {"uploadData", {{"CloudStorage", {{"DeviceId", _device}, {"Metadata", metadata}}}}}});
        if (!address || !address->contains("url")) return false;
        httplib::Client client = Client();
        const httplib::MultipartFormDataItems items = {
            {"file", SaveText(_device, push, _options.bytes), "saveData", "string"}};
        const httplib::Result result = client.Post(PathOf((*address)["url"].get<std::string>()).c_str(), items);
        return result && result->status == 200;
    }
    // The cloud save's state and text, or none.
    std::optional<std::pair<std::string, std::string>> Pull() {
        const std::optional<Json> answer =
            Request({{"@class", "LogEventRequest"}, {"eventKey", "CloudStoragePullMetadata"}, {"DeviceId", _device}});
        if (!answer) return std::nullopt;
        const Json& cloud = (*answer)["scriptData"]["CloudStorage"];
        if (!cloud.contains("DownloadUrl")) return std::make_pair(std::string(), std::string());
        httplib::Client client = Client();
        const httplib::Result result = client.Get(PathOf(cloud["DownloadUrl"].get<std::string>()).c_str());
        if (!result || result->status != 200) return std::nullopt;
        return std::make_pair(cloud.value("SaveStateGuid", ""), result->body);
    }

    Shared& _shared;
    std::string _device;
    const Options& _options;
    std::string _token;
    int _lastAcked = -1;
    std::vector<int> _failedSince;  // failed pushes after the last acknowledged one
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.server = (std::filesystem::path(argv[0]).parent_path() / "kor5-devserver").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--server") options.server = argv[i + 1];
        else if (flag == "--players") options.players = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--pushes") options.pushes = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--bytes") options.bytes = static_cast<std::size_t>(std::max(64, std::atoi(argv[i + 1])));
    }
    char folderTemplate[] = "/tmp/kor5-backend-load-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr) return 2;

    Shared shared;
    shared.key = engine::Settings::GetString("Backend.ApiKey");
    shared.secret = engine::Settings::GetString("Backend.ApiSecret");
    ServerProcess server(options.server, folder);
    if (!server.Start(0)) {
        std::fprintf(stderr, "load: the server '%s' did not start\n", options.server.c_str());
        return 2;
    }
    shared.port = server.Port();

    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < options.players; ++i) players.push_back(std::make_unique<Player>(shared, i, options));
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (auto& player : players) threads.emplace_back([&player] { player->Run(); });

    // Half way through: killed, and started again on its port with its data folder.
    const int total = options.players * options.pushes;
    double downMillis = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes(10);
    while (shared.pushesDone.load() < total / 2 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Clock::time_point killedAt = Clock::now();
    server.Kill();
    bool restarted = false;
    for (int attempt = 0; attempt < 50 && !restarted; ++attempt) {
        restarted = server.Start(shared.port.load());
        if (!restarted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    downMillis = std::chrono::duration<double, std::milli>(Clock::now() - killedAt).count();
    if (!restarted) {
        std::fprintf(stderr, "load: the server did not start again\n");
        std::quick_exit(2);
    }
    for (std::thread& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    int lost = 0;
    for (auto& player : players) lost += player->CheckFinal() ? 0 : 1;
    server.Kill();
    std::filesystem::remove_all(folder);

    std::printf("backend load: %d players x %d pushes of %zu bytes, server killed and restarted once (down %.0f ms)\n",
                options.players, options.pushes, options.bytes, downMillis);
    std::printf("  pushes: %d stored, %d reported failed, %d unaccounted\n", shared.pushesOk.load(),
                shared.pushesFailed.load(), total - shared.pushesOk.load() - shared.pushesFailed.load());
    std::printf("  throughput: %.1f pushes/s, %.1f MB/s over %.1f s\n", shared.pushesOk.load() / seconds,
                static_cast<double>(shared.bytesPushed.load()) / 1e6 / seconds, seconds);
    std::printf("  push latency (address + upload): p50 %.1f ms, p99 %.1f ms\n", Percentile(shared.latencies, 0.5),
                Percentile(shared.latencies, 0.99));
    std::printf("  pulls: %d failed, %d served another save; final saves lost or wrong: %d\n", shared.pullsFailed.load(),
                shared.wrongServed.load(), lost);
    const bool ok = lost == 0 && shared.wrongServed.load() == 0 &&
                    shared.pushesOk.load() + shared.pushesFailed.load() == total;
    return ok ? 0 : 1;
}
