// Asks for the display name and level of the account that took a link code; the reply's script data holds "MetaData".
#pragma once

#include <string>
#include <string_view>

#include "online/backend/LogEventRequest.h"

namespace kor {

class RequestUserGetMetaData final : public LogEventRequest {
public:
    static constexpr std::string_view EventKey = "UserGetMetaData";

    RequestUserGetMetaData(KorGameSparksInstance& instance, std::string_view linkCode) : LogEventRequest(instance, EventKey) { SetEventAttribute("LinkCode", linkCode); }
};

}  // namespace kor
