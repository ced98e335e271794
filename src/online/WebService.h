// Client of the maker's web service. So far only its address: the base of the web-service API,
// the host from the start-up setting "WebService.Host" followed by the path "v2/kor5/".
#pragma once

#include <string>

#include "engine/core/Settings.h"

namespace kor {

class WebService {
public:
    static constexpr const char* HostSetting = "WebService.Host";
    static constexpr const char* DefaultHost = "http://127.0.0.1:18080/";
    static constexpr const char* ApiPath = "v2/kor5/";

    // "http://127.0.0.1:18080/v2/kor5/" with the default host.
    static std::string Domain() {
        std::string host = engine::Settings::GetString(HostSetting, DefaultHost);
        if (host.empty()) host = DefaultHost;
        if (host.back() != '/') host += '/';
        return host + ApiPath;
    }
};

}  // namespace kor
