#include "publisher/helper/HttpHelper.h"

#include <charconv>
#include <vector>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Settings.h"
#include "publisher/helper/LogMask.h"
#include "publisher/helper/PluginNotify.h"
#include "publisher/helper/SDKBaseConfig.h"
#include "publisher/helper/TimeUtil.h"
#include "publisher/helper/logger.h"

namespace kor::SDKHelp {
namespace {

// An error line of the caller's (the log manager names the caller's method).
void Error(std::string_view format, std::initializer_list<std::string> args,
           const std::source_location& caller = std::source_location::current()) {
    const std::vector<std::string> values(args);
    logger::error(format, std::span<const std::string>(values), caller);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The address as it may be logged: the query's values masked.
std::string MaskedUrl(const std::string& url) {
    const std::size_t query = url.find('?');
    if (query == std::string::npos) return url;
    return url.substr(0, query + 1) + LogMask::MaskParts(std::string_view(url).substr(query + 1), "=,&");
}

}  // namespace

std::string HttpHelper::url_base() { return engine::Settings::GetString(UrlBaseSetting, DefaultUrlBase); }

HttpHelper::HttpHelper(engine::HttpClient* httpClient) : _httpClient(httpClient) {}

HttpHelper::~HttpHelper() = default;

void HttpHelper::querypay(const std::string& data) {
    std::string encoded;
    for (const std::string& payno : Split(data, ','))
        encoded += (encoded.empty() ? "" : ",") + engine::HttpForm::UrlEncode(payno);
    const std::string url = query_url() + encoded;
    Error("query pay = {0}", {MaskedUrl(url)});
    Send(url, Answer::Pay);
}

void HttpHelper::sendlogin() {
    Error("send login uid = {0}", {LogMask::Mask(SDKBaseConfig::client_uuid)});
    Send(query_login_url() + engine::HttpForm::UrlEncode(SDKBaseConfig::client_uuid) + "=" + std::to_string(versioncode),
         Answer::Login);
}

void HttpHelper::queryversion() { Send(query_version_url() + std::to_string(versioncode), Answer::Version); }

void HttpHelper::sendexchangecode(const std::string& code) {
    const std::string url = query_exchangecode_url() + engine::HttpForm::UrlEncode(code) + "=" +
                            engine::HttpForm::UrlEncode(SDKBaseConfig::client_uuid);
    Error("HttpHelper httpsendexchange req {0}", {MaskedUrl(url)});
    Send(url, Answer::Exchange);
}

void HttpHelper::Log(std::string_view msg) {
    const std::vector<std::string> args = {std::string(msg)};
    logger::info("SystemLog : {0}", std::span<const std::string>(args));
}

void HttpHelper::Send(std::string url, Answer answer) {
    if (!_runner || _runner->Component() == nullptr) _runner = std::make_unique<RoutineRunner>("__HttpHelper");
    _runner->StartCoroutine(Request(std::move(url), answer));
}

engine::Routine HttpHelper::Request(std::string url, Answer answer) {
    ++_inFlight;
    std::string text;
    if (_httpClient != nullptr) {
        engine::HttpRequestPtr request = engine::HttpRequest::Get(url);
        _httpClient->Send(request);
        while (!request->IsDone()) co_yield engine::NextFrame();
        const bool failed = request->IsNetworkError() || request->IsHttpError();
        if (failed) co_yield engine::NextFrame();
        text = request->IsNetworkError() ? request->Error() : request->Text();
    } else {
        co_yield engine::NextFrame();
    }
    --_inFlight;
    switch (answer) {
        case Answer::Pay: OnPayAnswer(text); break;
        case Answer::Login: OnLoginAnswer(text); break;
        case Answer::Version: OnVersionAnswer(text); break;
        case Answer::Exchange: OnExchangeAnswer(text); break;
    }
}

void HttpHelper::OnPayAnswer(const std::string& answer) {
    const std::vector<std::string> parts = Split(answer, ',');
    Error("HttpHelper query pay httpres {0}", {parts[0] + " (" + std::to_string(answer.size()) + " characters)"});
    if (parts[0] == "query_res_send" && parts.size() > 1) {
        SDKBaseConfig::EnsurePluginNotify();
        for (const std::string& delivery : Split(parts[1], '|')) {
            const std::vector<std::string> fields = Split(delivery, '#');
            if (fields.size() < 2 || fields[0].empty()) continue;
            // The re-issue starts the order query; the server's paid orders are what is granted.
            SDKBaseConfig::m_PluginCom()->Call(std::string(PluginNotify::ReissueMessage) + ":0|" + fields[0] + "|" +
                                               fields[1]);
            SDKBaseConfig::delpaykey(fields[0]);
        }
    } else if (parts[0] == "query_res_delete" && parts.size() > 1) {
        SDKBaseConfig::delpaykey(parts[1]);
    }
}

bool HttpHelper::OnLoginAnswer(const std::string& answer) {
    SDKBaseConfig::onPlayerLogin("guest");
    constexpr std::string_view prefix = "success,";
    std::int64_t timestamp = 0;
    const char* begin = answer.data() + (answer.starts_with(prefix) ? prefix.size() : 0);
    const char* end = answer.data() + answer.size();
    const auto [stop, error] = std::from_chars(begin, end, timestamp);
    if (!answer.starts_with(prefix) || begin == end || error != std::errc() || stop != end) {
        Error("HttpHelper httpsendlogin: not a login answer ({0} characters)", {std::to_string(answer.size())});
        return false;
    }
    Error("HttpHelper httpsendlogin {0}, timeccc={1}", {std::string(prefix), std::to_string(timestamp)});
    Error("111xxxxxxxxxxxxx cur_time = {0}", {TimeUtil::GetDateString()});
    TimeUtil::Initialize(timestamp);
    Error("222xxxxxxxxxxxxx cur_time = {0}", {TimeUtil::GetDateString()});
    return true;
}

void HttpHelper::OnVersionAnswer(const std::string& answer) {
    Error("HttpHelper httpsendqueryversion {0}", {LogMask::MaskParts(answer, ",")});
    // The version answer is only compared: nothing in the library acts on an update.
    if (Split(answer, ',')[0] == "update_apk") Log("a newer version is available");
}

void HttpHelper::OnExchangeAnswer(const std::string& answer) {
    const std::vector<std::string> parts = Split(answer, ',');
    Error("HttpHelper httpsendexchange {0}", {parts[0] + " (" + std::to_string(answer.size()) + " characters)"});
    if (parts[0] != "giveitem" || parts.size() < 2) return;
    for (const std::string& item : Split(parts[1], '|')) {
        const std::vector<std::string> fields = Split(item, '#');
        if (fields.size() < 2) continue;
        std::int32_t count = 0;
        std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), count);
        // Exchange codes grant nothing in this library: the items are only logged.
        Error("itemid = {0}, count = {1}", {fields[0], std::to_string(count)});
    }
}

}  // namespace kor::SDKHelp
