// Fixed values that several views use: the reference screen density, the version text shown to the
// player, service addresses (empty in this build) and the Unix epoch.
#pragma once

#include <string>
#include <string_view>

#include "foundation/values/DateTime.h"

namespace kor {

class KorGameConstants {
public:
    static constexpr float ReferenceDPI = 96.0f;
    // The screen's density as the engine reports it; ReferenceDPI when it reports 0 or less.
    static float CurrentDPI();
    // "1.0.1 (Build 27920)", with "Debug " before "Build" in a development build.
    static std::string VersionString();

    static constexpr std::string_view UpdateUrl = "";
    static constexpr std::string_view AppIdentifier = "";
    static constexpr std::string_view SocialServiceName = "";
    static constexpr bool SocialServiceSupported = true;
    static constexpr std::string_view FacebookUrl = "";
    static constexpr std::string_view TwitterUrl = "";
    static constexpr std::string_view BrightmoorWorksUrl = "";
    static constexpr std::string_view TermsOfServiceUrl = "";
    static constexpr std::string_view PrivacyPolicyUrl = "";
    // The maker's forum page of this game (the address is a placeholder until the maker gives its own).
    static constexpr std::string_view FaqUrl = "https://forum.brightmoorworks.example/kor5-forum";
    // 1970-01-01 00:00:00 UTC.
    static constexpr DateTime UnixOriginTimestamp = DateTime::UnixEpoch;
};

}  // namespace kor
