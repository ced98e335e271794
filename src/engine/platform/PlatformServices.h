// What the operating system does for the game outside its window: the clipboard and opening a web
// address in the device's browser. The backend installs the platform's services; without one (and in
// the headless backend) a recording stand-in keeps the clipboard in memory and lists the addresses
// it was asked to open, so tests can read both back. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // Hands the address to the platform; false when it could not.
    virtual bool OpenURL(const std::string& url) = 0;
    // The user's preferred languages, most preferred first ("en-US", "fa"); empty when the platform
    // does not say.
    virtual std::vector<std::string> PreferredLanguages() { return {}; }

    // The installed services (not owned; nullptr goes back to the recording stand-in). The
    // installer uninstalls them before they are destroyed.
    static void Install(PlatformServices* services);
    static PlatformServices& Current();

    // ---- Facades the game calls
    static std::string GetClipboard() { return Current().ClipboardText(); }
    static void SetClipboard(const std::string& text) { Current().SetClipboardText(text); }
    // Only web and mail addresses (http, https, mailto) are opened: an address from a server or a
    // translation must never start a local program or open a local file. Refused ones are logged.
    static bool OpenURLChecked(std::string_view url);
    static bool IsOpenableURL(std::string_view url);
};

// Keeps the clipboard in memory and records the opened addresses.
class RecordingPlatformServices final : public PlatformServices {
public:
    std::string ClipboardText() override { return _clipboard; }
    void SetClipboardText(const std::string& text) override { _clipboard = text; }
    bool OpenURL(const std::string& url) override {
        _openedURLs.push_back(url);
        return true;
    }

    const std::vector<std::string>& OpenedURLs() const { return _openedURLs; }
    void Clear() {
        _clipboard.clear();
        _openedURLs.clear();
    }

private:
    std::string _clipboard;
    std::vector<std::string> _openedURLs;
};

}  // namespace engine
