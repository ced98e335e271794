// What a server answered to an HTTP request: status, headers (looked up without regard to case)
// and the body bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpResponse {
public:
    using Header = std::pair<std::string, std::string>;

    // 0 when no answer arrived.
    int StatusCode() const { return _statusCode; }
    // The status line's reason ("Not Found"); empty over HTTP/2.
    const std::string& ReasonPhrase() const { return _reasonPhrase; }

    // Every value of a header, in the order received, then all joined with ", " (nullopt when absent).
    std::vector<std::string> HeaderValues(std::string_view name) const;
    std::optional<std::string> GetHeader(std::string_view name) const;
    const std::vector<Header>& Headers() const { return _headers; }

    const std::string& Text() const { return _body; }
    std::span<const std::uint8_t> Bytes() const;

    // Header names are compared without regard to case.
    static bool SameHeaderName(std::string_view a, std::string_view b);

    // Filled in by the client while the answer arrives.
    void SetStatus(int code, std::string reasonPhrase);
    void AddHeader(std::string name, std::string value);
    void ClearHeaders() { _headers.clear(); }
    void AppendBody(const char* data, std::size_t size) { _body.append(data, size); }

private:
    int _statusCode = 0;
    std::string _reasonPhrase;
    std::vector<Header> _headers;
    std::string _body;
};

}  // namespace engine
