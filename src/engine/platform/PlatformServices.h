// What the operating system does for the game outside its window: the clipboard, opening a web
// address in the device's browser and the error message box a fatal error ends with. The backend
// installs the platform's services; without one (and in the headless backend) a recording stand-in
// keeps the clipboard in memory and lists the addresses it was asked to open and the error messages
// it was asked to show, so tests can read them back. Main thread only.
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
    // Shows the player an error in a message box over the window and returns once it was closed
    // (the run's fatal error, before the game ends); a platform without one shows nothing (the log
    // has the error).
    virtual void ShowErrorMessage(const std::string& message) { (void)message; }
    // Switches the platform's text input (its on-screen keyboard, its input method) on while a text
    // field has the focus.
    virtual void SetTextInputActive(bool active) { _textInputActive = active; }
    bool IsTextInputActive() const { return _textInputActive; }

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

private:
    bool _textInputActive = false;
};

// Keeps the clipboard in memory and records the opened addresses and the error messages.
class RecordingPlatformServices final : public PlatformServices {
public:
    std::string ClipboardText() override { return _clipboard; }
    void SetClipboardText(const std::string& text) override { _clipboard = text; }
    bool OpenURL(const std::string& url) override {
        _openedURLs.push_back(url);
        return true;
    }

    void ShowErrorMessage(const std::string& message) override { _errorMessages.push_back(message); }

    const std::vector<std::string>& OpenedURLs() const { return _openedURLs; }
    const std::vector<std::string>& ErrorMessages() const { return _errorMessages; }
    void Clear() {
        _clipboard.clear();
        _openedURLs.clear();
        _errorMessages.clear();
    }

private:
    std::string _clipboard;
    std::vector<std::string> _openedURLs;
    std::vector<std::string> _errorMessages;
};

}  // namespace engine
