// The publisher's second server on loopback: plain GET queries under "/payquery?" and the guide
// picture "/gonglue.jpg".
//   noset=NO,NO...        the pay query: "query_res_send,NO#PRODUCT|NO#PRODUCT" for the listed numbers
//                         with a confirmed delivery (each delivered once), else "query_res_delete,NO"
//                         for the first listed number the server knows will never be paid, else
//                         "query_res_no";
//   login=UID=VERSION     "success," and the server's time in milliseconds since 1970;
//   update=query_versionN "update_apk,URL" when a newer version is configured, else "no_update";
//   exchange=CODE=UID     "giveitem,ITEM#COUNT|..." for a known code the first time that user uses it,
//                         "dup" after, "nocode" for an unknown code.
// Values in the query are percent-decoded piece by piece after splitting at "=" and ",", so an
// encoded "=" or "," stays part of its value. Everything received is recorded for tests.
//
// Request threads of the HTTP server call in; one lock guards all state.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/LocalHttpHost.h"

namespace kor::devserver {

class SecondServer {
public:
    static constexpr std::string_view PayQueryPath = "/payquery";
    static constexpr std::string_view PicturePath = "/gonglue.jpg";

    SecondServer();
    ~SecondServer();
    SecondServer(const SecondServer&) = delete;
    SecondServer& operator=(const SecondServer&) = delete;

    // Adds the second server's paths to an HTTP server.
    void Register(httplib::Server& server);
    // In-process use: serves on loopback on a host of its own; returns the port (-1 on failure).
    int Start(int port = 0);
    void Stop();
    std::string Url() const;

    // A payment confirmed by the aggregator and not delivered to the game yet.
    void ConfirmPayment(std::string payNo, std::string productId);
    // A payment that will never be paid: the pay query tells the game to forget it.
    void ExpirePayment(std::string payNo);
    void AddExchangeCode(std::string code, std::string items);
    // The version the login's version query answers as newer (0: none), and its download address.
    void SetLatestVersion(int version, std::string url);
    // The picture's bytes; none: the picture is missing (HTTP 404).
    void SetPicture(std::optional<std::vector<std::uint8_t>> bytes);
    // The time the login answers with; unset: the system clock's.
    void SetClock(std::function<std::int64_t()> nowMilliseconds);

    // The decoded queries received, oldest first ("noset=a,b", "login=uid=1", ...), and the picture
    // requests.
    std::vector<std::string> Queries() const;
    int PictureRequests() const;

private:
    std::string Answer(const std::string& target);

    mutable std::mutex _mutex;
    std::unique_ptr<LocalHttpHost> _host;
    std::map<std::string, std::string> _confirmed;  // payment number -> product id
    std::set<std::string> _expired;
    std::map<std::string, std::string> _exchangeCodes;  // code -> items
    std::set<std::pair<std::string, std::string>> _usedCodes;  // (code, user)
    int _latestVersion = 0;
    std::string _updateUrl;
    std::optional<std::vector<std::uint8_t>> _picture;
    std::function<std::int64_t()> _clock;
    std::vector<std::string> _queries;
    int _pictureRequests = 0;
};

}  // namespace kor::devserver
