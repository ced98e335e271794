#include "devserver/second/SecondServer.h"

#include <chrono>

namespace kor::devserver {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (text[i] == '+') {
            decoded += ' ';
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::vector<std::string> SplitDecoded(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(Decode(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : std::string(separator)) + parts[i];
    return text;
}

}  // namespace

SecondServer::SecondServer() = default;

SecondServer::~SecondServer() { Stop(); }

void SecondServer::Register(httplib::Server& server) {
    server.Get(std::string(PayQueryPath), [this](const httplib::Request& request, httplib::Response& response) {
        response.set_content(Answer(request.target), "text/plain; charset=utf-8");
    });
    server.Get(std::string(PicturePath), [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(_mutex);
        ++_pictureRequests;
        if (!_picture) {
            response.status = 404;
            response.set_content("no picture", "text/plain");
            return;
        }
        response.set_content(std::string(_picture->begin(), _picture->end()), "image/jpeg");
    });
}

int SecondServer::Start(int port) {
    Stop();
    _host = std::make_unique<LocalHttpHost>();
    // One request a connection: a test stops the server while its client may still hold one open,
    // and the stop would wait for the idle connection to time out.
    _host->Http().set_keep_alive_max_count(1);
    Register(_host->Http());
    return _host->Start("127.0.0.1", port);
}

void SecondServer::Stop() {
    if (!_host) return;
    _host->Stop();
    _host.reset();
}

std::string SecondServer::Url() const { return _host ? _host->Url() : std::string(); }

void SecondServer::ConfirmPayment(std::string payNo, std::string productId) {
    std::lock_guard lock(_mutex);
    _confirmed.insert_or_assign(std::move(payNo), std::move(productId));
}

void SecondServer::ExpirePayment(std::string payNo) {
    std::lock_guard lock(_mutex);
    _expired.insert(std::move(payNo));
}

void SecondServer::AddExchangeCode(std::string code, std::string items) {
    std::lock_guard lock(_mutex);
    _exchangeCodes.insert_or_assign(std::move(code), std::move(items));
}

void SecondServer::SetLatestVersion(int version, std::string url) {
    std::lock_guard lock(_mutex);
    _latestVersion = version;
    _updateUrl = std::move(url);
}

void SecondServer::SetPicture(std::optional<std::vector<std::uint8_t>> bytes) {
    std::lock_guard lock(_mutex);
    _picture = std::move(bytes);
}

void SecondServer::SetClock(std::function<std::int64_t()> nowMilliseconds) {
    std::lock_guard lock(_mutex);
    _clock = std::move(nowMilliseconds);
}

std::vector<std::string> SecondServer::Queries() const {
    std::lock_guard lock(_mutex);
    return _queries;
}

int SecondServer::PictureRequests() const {
    std::lock_guard lock(_mutex);
    return _pictureRequests;
}

std::string SecondServer::Answer(const std::string& target) {
    std::lock_guard lock(_mutex);
    const std::size_t question = target.find('?');
    const std::string_view query = question == std::string::npos ? std::string_view() : std::string_view(target).substr(question + 1);
    const std::size_t equals = query.find('=');
    const std::string key(query.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : query.substr(equals + 1);

    if (key == "noset") {
        const std::vector<std::string> numbers = SplitDecoded(value, ',');
        _queries.push_back("noset=" + Joined(numbers, ","));
        std::vector<std::string> deliveries;
        for (const std::string& number : numbers) {
            const auto found = _confirmed.find(number);
            if (found == _confirmed.end()) continue;
            deliveries.push_back(number + "#" + found->second);
            _confirmed.erase(found);
        }
        if (!deliveries.empty()) return "query_res_send," + Joined(deliveries, "|");
        for (const std::string& number : numbers)
            if (_expired.erase(number) != 0) return "query_res_delete," + number;
        return "query_res_no";
    }
    if (key == "login") {
        const std::vector<std::string> parts = SplitDecoded(value, '=');
        _queries.push_back("login=" + Joined(parts, "="));
        const std::int64_t now = _clock ? _clock()
                                        : std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::system_clock::now().time_since_epoch()).count();
        return "success," + std::to_string(now);
    }
    if (key == "update") {
        const std::string text = Decode(value);
        _queries.push_back("update=" + text);
        constexpr std::string_view prefix = "query_version";
        int version = 0;
        if (text.starts_with(prefix)) {
            try {
                version = std::stoi(text.substr(prefix.size()));
            } catch (const std::exception&) {
                version = 0;
            }
        }
        if (_latestVersion > version) return "update_apk," + _updateUrl;
        return "no_update";
    }
    if (key == "exchange") {
        const std::vector<std::string> parts = SplitDecoded(value, '=');
        _queries.push_back("exchange=" + Joined(parts, "="));
        if (parts.size() != 2) return "nocode";
        const auto found = _exchangeCodes.find(parts[0]);
        if (found == _exchangeCodes.end()) return "nocode";
        if (!_usedCodes.insert({parts[0], parts[1]}).second) return "dup";
        return "giveitem," + found->second;
    }
    _queries.push_back(std::string(query));
    return "unknown";
}

}  // namespace kor::devserver
