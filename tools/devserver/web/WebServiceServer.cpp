#include "devserver/web/WebServiceServer.h"

#include <chrono>
#include <cstdio>
#include <cctype>

#include <nlohmann/json.hpp>

#include "devserver/LocalHttpHost.h"

namespace kor::devserver {

namespace {

using Json = nlohmann::json;

std::string_view Trim(std::string_view text) {
    const char* const whitespace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

std::string_view KeyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            result += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

// A JSON value of the control API as text: play scripts send whole numbers as numbers.
std::string TextOf(const Json& body, const char* name) {
    const auto found = body.find(name);
    if (found == body.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) return std::to_string(found->get<long long>());
    return found->dump();
}

// Whether a value holds an email address of the plain form name@host.
bool IsEmail(std::string_view text) {
    const std::size_t at = text.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < text.size() && text.find('@', at + 1) == std::string_view::npos;
}

}  // namespace

WebServiceServer::WebServiceServer(std::string userProperties, bool log) : _log(log) {
    SetUserProperties(std::move(userProperties));
}

WebServiceServer::~WebServiceServer() { Stop(); }

void WebServiceServer::Register(httplib::Server& server) {
    for (std::string_view path : {UserPropsPath, ApiPath, ErrorPath}) {
        server.Post(std::string(path), [this, path](const httplib::Request& request, httplib::Response& response) {
            Serve(path, request, response);
        });
    }
    const auto control = [this](const httplib::Request& request, httplib::Response& response) {
        if (!LocalHttpHost::IsLoopback(request.remote_addr)) {
            response.status = 403;
            response.set_content("the control API answers loopback callers only", "text/plain");
            return;
        }
        ServeControl(request.path.substr(LocalHttpHost::ControlPrefix.size()), request, response);
    };
    for (const char* operation : {"userprops", "userprops-remove", "sale", "web-forms", "web-inject", "web-clear", "redeem",
                                  "redeem-ready"}) {
        const std::string path = std::string(LocalHttpHost::ControlPrefix) + operation;
        server.Get(path, control);
        server.Post(path, control);
    }
}

int WebServiceServer::Start(int port) {
    Stop();
    _host = std::make_unique<LocalHttpHost>();
    Register(_host->Http());
    {
        std::lock_guard lock(_mutex);
        _shutDown = false;
    }
    return _host->Start("127.0.0.1", port);
}

void WebServiceServer::Stop() {
    if (!_host) return;
    Shutdown();
    _host->Stop();
    _host.reset();
}

std::string WebServiceServer::Url() const { return _host ? _host->Url() + "/" : std::string(); }

void WebServiceServer::Shutdown() {
    std::lock_guard lock(_mutex);
    _shutDown = true;
    _changed.notify_all();
}

void WebServiceServer::SetUserProperties(std::string text) {
    std::vector<std::string> lines;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text.substr(position, end - position));
        position = end + 1;
    }
    std::lock_guard lock(_mutex);
    _lines = std::move(lines);
}

void WebServiceServer::SetUserProperty(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    for (std::string& line : _lines) {
        if (KeyOf(line) == key) {
            line = key + "=" + value;
            return;
        }
    }
    _lines.push_back(key + "=" + value);
}

void WebServiceServer::AnnounceSale(const std::string& type, const std::string& seconds) {
    if (type.empty()) {
        RemoveUserProperty("saletype");
        RemoveUserProperty("saleseconds");
        return;
    }
    SetUserProperty("saletype", type);
    SetUserProperty("saleseconds", seconds);
}

void WebServiceServer::RemoveUserProperty(const std::string& key) {
    std::lock_guard lock(_mutex);
    std::erase_if(_lines, [&key](const std::string& line) { return KeyOf(line) == key; });
}

std::string WebServiceServer::UserProperties() const {
    std::lock_guard lock(_mutex);
    std::string text;
    for (const std::string& line : _lines) text += line + "\n";
    return text;
}

void WebServiceServer::Inject(std::string_view path, WebServiceFault fault, int count, int delaySeconds) {
    std::lock_guard lock(_mutex);
    _faults[std::string(path)] = Injected{fault, count, delaySeconds};
}

void WebServiceServer::ClearFaults(std::string_view path) {
    std::lock_guard lock(_mutex);
    if (path.empty()) {
        _faults.clear();
    } else if (auto found = _faults.find(path); found != _faults.end()) {
        _faults.erase(found);
    }
}

void WebServiceServer::SetRedeemAnswer(const std::string& code, const std::string& answer) {
    std::lock_guard lock(_mutex);
    _redeemAnswers[code] = answer;
}

void WebServiceServer::SetRegisterAnswer(std::optional<std::string> answer) {
    std::lock_guard lock(_mutex);
    _registerAnswer = std::move(answer);
}

void WebServiceServer::SetRedeemReady(bool ready) {
    std::lock_guard lock(_mutex);
    _redeemReady = ready;
}

std::vector<WebServiceServer::ReceivedForm> WebServiceServer::Forms(std::string_view path) const {
    std::lock_guard lock(_mutex);
    std::vector<ReceivedForm> result;
    for (const ReceivedForm& form : _forms) {
        if (path.empty() || form.path == path) result.push_back(form);
    }
    return result;
}

void WebServiceServer::ClearForms() {
    std::lock_guard lock(_mutex);
    _forms.clear();
}

std::vector<std::pair<std::string, std::string>> WebServiceServer::ParseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t position = 0;
    while (position < body.size()) {
        std::size_t end = body.find('&', position);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(position, end - position);
        position = end + 1;
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            fields.emplace_back(Decode(pair), std::string());
        } else {
            fields.emplace_back(Decode(pair.substr(0, equals)), Decode(pair.substr(equals + 1)));
        }
    }
    return fields;
}

std::string WebServiceServer::Shape(std::string text, WebServiceFault fault) {
    switch (fault) {
        case WebServiceFault::Crlf: {
            std::string result;
            for (char c : text) {
                if (c == '\n') result += '\r';
                result += c;
            }
            return result;
        }
        case WebServiceFault::Duplicate: return text + text;
        case WebServiceFault::Equals: return text + "equals=a=b=c\n";
        case WebServiceFault::Comma:
            for (std::size_t i = 1; i + 1 < text.size(); ++i) {
                if (text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                    std::isdigit(static_cast<unsigned char>(text[i + 1])))
                    text[i] = ',';
            }
            return text;
        case WebServiceFault::Delay:
        case WebServiceFault::Http500:
        case WebServiceFault::Http404: break;
    }
    return text;
}

std::string WebServiceServer::AnswerApi(const std::vector<std::pair<std::string, std::string>>& fields) {
    const auto field = [&fields](std::string_view name) -> std::string {
        for (const auto& [key, value] : fields) {
            if (key == name) return value;
        }
        return {};
    };
    const std::string action = field("action");
    if (action == "redeemcode_extended") {
        if (!_redeemReady) return "DB_IP == empty";
        const auto found = _redeemAnswers.find(field("code"));
        return found != _redeemAnswers.end() ? found->second : "UNKNOWN_CODE";
    }
    if (action == "register" && _registerAnswer) return *_registerAnswer;
    if (action == "register") return IsEmail(field("email")) ? "SUCCESS" : "INVALID_EMAIL";
    return {};
}

void WebServiceServer::Serve(std::string_view path, const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(_mutex);
    ReceivedForm form;
    form.path = std::string(path.substr(path.rfind('/') + 1));
    form.fields = ParseForm(request.body);
    _forms.push_back(form);

    std::optional<Injected> fault;
    if (auto found = _faults.find(form.path); found != _faults.end()) {
        fault = found->second;
        if (found->second.remaining > 0 && --found->second.remaining == 0) _faults.erase(found);
    }

    std::string answer;
    if (path == UserPropsPath) {
        for (const std::string& line : _lines) answer += line + "\n";
    } else if (path == ApiPath) {
        answer = AnswerApi(form.fields);
    } else {
        answer = "OK";
    }
    if (_log) {
        std::fprintf(stderr, "kor5-devserver: %s, %zu fields%s%s\n", form.path.c_str(), form.fields.size(),
                     fault ? ", fault " : "", fault ? std::string(ToString(fault->fault)).c_str() : "");
        if (path == ErrorPath) {
            for (const auto& [name, value] : form.fields) std::fprintf(stderr, "  %s=%s\n", name.c_str(), value.c_str());
        }
    }
    if (fault) {
        switch (fault->fault) {
            case WebServiceFault::Delay:
                // Held past the client's limit; a shutdown lets it go at once.
                _changed.wait_for(lock, std::chrono::seconds(fault->delaySeconds), [this] { return _shutDown; });
                break;
            case WebServiceFault::Http500:
                response.status = 500;
                response.set_content("Internal Server Error", "text/plain");
                return;
            case WebServiceFault::Http404:
                response.status = 404;
                response.set_content("Not Found", "text/plain");
                return;
            default: answer = Shape(std::move(answer), fault->fault); break;
        }
    }
    response.set_content(answer, "text/plain");
}

void WebServiceServer::ServeControl(std::string_view operation, const httplib::Request& request,
                                    httplib::Response& response) {
    const Json body = request.body.empty() ? Json::object() : Json::parse(request.body, nullptr, false);
    const auto reply = [&response](int status, const Json& json) {
        response.status = status;
        response.set_content(json.dump(), "application/json");
    };
    if (!body.is_object()) return reply(400, Json::object({{"error", "expected a JSON object"}}));

    if (operation == "userprops") {
        if (body.contains("text")) {
            SetUserProperties(TextOf(body, "text"));
        } else if (body.contains("key")) {
            SetUserProperty(TextOf(body, "key"), TextOf(body, "value"));
        } else {
            return reply(200, Json::object({{"text", UserProperties()}}));
        }
        return reply(200, Json::object({{"text", UserProperties()}}));
    }
    if (operation == "userprops-remove") {
        RemoveUserProperty(TextOf(body, "key"));
        return reply(200, Json::object({{"text", UserProperties()}}));
    }
    if (operation == "sale") {
        AnnounceSale(TextOf(body, "type"), body.contains("seconds") ? TextOf(body, "seconds") : std::string("3600"));
        return reply(200, Json::object({{"text", UserProperties()}}));
    }
    if (operation == "web-forms") {
        Json forms = Json::array();
        const std::string path = request.has_param("path") ? request.get_param_value("path") : std::string();
        for (const ReceivedForm& form : Forms(path)) {
            Json fields = Json::array();
            for (const auto& [name, value] : form.fields) fields.push_back(Json::array({name, value}));
            forms.push_back(Json::object({{"path", form.path}, {"fields", fields}}));
        }
        return reply(200, forms);
    }
    if (operation == "web-inject") {
        const std::optional<WebServiceFault> fault = ParseWebServiceFault(TextOf(body, "fault"));
        if (!fault || TextOf(body, "path").empty())
            return reply(400, Json::object({{"error", "expected {\"path\", \"fault\"}"}}));
        const int count = body.value("count", 0);
        const int seconds = body.value("seconds", DefaultDelaySeconds);
        Inject(TextOf(body, "path"), *fault, count, seconds);
        return reply(200, Json::object({{"injected", ToString(*fault)}}));
    }
    if (operation == "web-clear") {
        ClearFaults(TextOf(body, "path"));
        return reply(200, Json::object({{"cleared", true}}));
    }
    if (operation == "redeem") {
        SetRedeemAnswer(TextOf(body, "code"), TextOf(body, "answer"));
        return reply(200, Json::object({{"code", TextOf(body, "code")}}));
    }
    if (operation == "redeem-ready") {
        SetRedeemReady(body.value("ready", 1) != 0);
        return reply(200, Json::object({{"ready", body.value("ready", 1) != 0}}));
    }
    reply(404, Json::object({{"error", "unknown operation"}}));
}

}  // namespace kor::devserver
