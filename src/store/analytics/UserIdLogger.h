// Reports once per installation that the web service's user id kept with the device differs from
// the one kept inside the game save (a save brought over from another player or device).
#pragma once

#include <string_view>

#include "foundation/storage/StorageDictionary.h"

namespace kor {

class UserIdLogger {
public:
    static constexpr std::string_view HasLoggedKey = "UserIdLogger.HasLogged";
    static constexpr std::string_view WebServiceKey = "WebService";
    static constexpr std::string_view UserIdKey = "UserId";

    UserIdLogger() = delete;

    // On the stored forever and game roots.
    static void Log();
    // Nothing once reported, or when either root lacks its user id; otherwise, when the ids differ,
    // reports the change (device id old, save id new) and remembers it in the forever root.
    static void Log(const StorageDictionary& foreverRoot, const StorageDictionary& gameRoot);
};

}  // namespace kor
