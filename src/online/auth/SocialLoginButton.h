// The social sign-in button (in the settings popup): switches the social sign-in on, or, after a
// confirmation, off. Its look follows one state shared by every such button: logged in while social
// sign-in is allowed, logged out while it is not, and not interactable while a switch is under way
// or the platform has no social service. The label is the social service's name. It re-reads the
// state on every change of the player's backend authentication, and re-applies it when shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace kor {

class GameSparksAuthentication;
class GameSparksServer;
class PopupManager;
class Settings;

class SocialLoginButton final : public engine::Component {
public:
    enum class State { LoggedIn = 0, LoggedOut = 1, Uninteractable = 2 };

    // The picture and colours of one state (a state without a sprite keeps the image's sprite).
    struct Look {
        const engine::Sprite* Sprite = nullptr;
        engine::Color ImageColor{1, 1, 1, 1};
        engine::Color TextColor{1, 1, 1, 1};
        engine::Color ShadowColor{0, 0, 0, 0.5f};
    };

    // Template side (not owned): the clickable button with its picture, the label and its shadow.
    void SetButton(engine::Button* button, engine::Image* image) {
        _button = button;
        _image = image;
    }
    void SetText(engine::Text* text, engine::Shadow* shadow) {
        _text = text;
        _shadow = shadow;
    }
    void SetLooks(Look loggedIn, Look loggedOut, Look disabled) {
        _loggedIn = loggedIn;
        _loggedOut = loggedOut;
        _disabled = disabled;
    }

    // A button whose object was never active is destroyed without OnDestroy: it lets go of the server
    // here too, so the server's events never reach a destroyed button.
    ~SocialLoginButton() override;

    // None is owned; the settings and the server outlive the button, the popup manager its game.

    void Initialize(PopupManager& popupManager, Settings& settings, GameSparksServer& server);

    void OnClicked();

    // The state every social sign-in button shows.
    static State CurrentState() { return _state; }
    static bool IsWaitingForCallback() { return _waitingForCallback; }

protected:
    void OnEnable() override { UpdateVisuals(); }
    void OnDestroy() override;

private:
    void UpdateState();
    void UpdateVisuals();
    void Apply(const Look& look, bool interactable);
    void OnAuthenticationChanged(GameSparksAuthentication& newAuthentication, GameSparksAuthentication& previous);
    // Ends a switch, whatever its answer.
    void OnToggleAnswered();
    // The backend has shut down: nothing of it may be used again.
    void OnServerShutdown();
    void StopFollowingServer();
    void ToggleSocialAuthenticationAllowed(bool on);

    static State _state;
    static bool _waitingForCallback;

    engine::Handle<engine::Button> _button;
    engine::Handle<engine::Image> _image;
    engine::Handle<engine::Text> _text;
    engine::Handle<engine::Shadow> _shadow;
    Look _loggedIn;
    Look _loggedOut;
    Look _disabled;
    PopupManager* _popupManager = nullptr;  // not owned
    Settings* _settings = nullptr;          // not owned
    GameSparksServer* _server = nullptr;    // not owned
    int _clickListener = 0;
};

}  // namespace kor
