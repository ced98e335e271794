// A persistent identifier of this installation: a random GUID made on first use and kept in
// "Installation/id" in the persistent data folder, so that each installation is its own device to
// the game's servers and two installations never share one (the shared, seedable engine::Random is
// not used for it).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class InstallationId {
public:
    static constexpr std::string_view FileName = "id";

    // The identifier of the application's persistent data folder.
    static std::string ForApplication();
    // The identifier kept in `folder`, made there when missing or unreadable. Should the file not be
    // writable, a new identifier is returned (and logged) for this run.
    static std::string Get(const std::filesystem::path& folder);
};

}  // namespace engine
