/*
 * Holds the pointer to the installed platform services, answering with one shared recording object
 * while it is null, and checks an address's scheme before passing it to the current services'
 * OpenURL. A reference from Current is best not kept, as a later Install changes which object
 * answers.
 */
#include "engine/platform/PlatformServices.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

PlatformServices*& Installed() {
    static PlatformServices* services = nullptr;
    return services;
}

RecordingPlatformServices& StandIn() {
    static RecordingPlatformServices standIn;
    return standIn;
}

}  // namespace

void PlatformServices::Install(PlatformServices* services) { Installed() = services; }

PlatformServices& PlatformServices::Current() {
    if (PlatformServices* services = Installed()) return *services;
    return StandIn();
}

bool PlatformServices::IsOpenableURL(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || url.size() <= colon + 1) return false;
    std::string scheme;
    // Lower-cased so that "HTTPS:" matches too; std::tolower is undefined for negative char
    // values, hence the cast.
    for (const char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Control characters never belong in an address (they could end an argument early).
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (scheme == "mailto") return true;
    return (scheme == "http" || scheme == "https") && url.substr(colon + 1).starts_with("//") && url.size() > colon + 3;
}

bool PlatformServices::OpenURLChecked(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Error("Refused to open the address \"" + std::string(url) + "\": only http, https and mailto are opened");
        return false;
    }
    return Current().OpenURL(std::string(url));
}

}  // namespace engine
