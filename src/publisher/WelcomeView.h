// The welcome scene's view: gates the start of every game on the publisher's account. It asks the
// channel SDK to log the player in, logs in at the publisher's server with the identity that comes
// back (as a text message to the object "WelcomeView"), shows the forced-update notice when the
// server demands it, offers a login form (a retry of the server login) and a registration form after
// a failed login, downloads the save held on the server and puts it in place of the local game,
// starts the game and then brings in the play button, which loads the game scene. The local game is
// kept and uploaded instead while it is marked as not on the server for this account, and when the
// server holds no save and the local one is this account's game or no account's (a game played before
// logins were asked for); otherwise a server without a save gives a new game. A request that gets no usable answer (network, time limit, a body
// that is no JSON or has no code) shows a message with a retry button: the screen never waits
// forever. The info box shows the player id and the version.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/MessageBus.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace kor {

class Model;
class SceneLoader;

class WelcomeView final : public engine::Component {
public:
    static constexpr float IntroDelaySeconds = 0.5f;
    static constexpr float IntroTailSeconds = 1.0f;
    static constexpr const char* UserNamePreferenceKey = "UserName";
    static constexpr const char* PlayerIdKey = "loading_screen.social_your_player_id";
    static constexpr const char* VersionKey = "your_game_version";
    // The registration check's messages.
    static constexpr const char* UserNameEmptyKey = "BWP_USERNAME_EMPTY";
    static constexpr const char* PasswordEmptyKey = "BWP_PASSWORD_EMPTY";
    static constexpr const char* NameLengthKey = "BWP_NAME_LENGTH_ERROR";
    static constexpr const char* PasswordLengthKey = "BWP_PASSWORD_LENGTH_ERROR";
    // "&" and "=" would add fields to the request's query.
    static constexpr const char* InvalidCharacterKey = "BWP_INVALID_CHARACTER";
    // A request that got no usable answer.
    static constexpr const char* NetworkErrorKey = "publisher_network_error";
    // Where the channel SDK sends its login result.
    static constexpr std::string_view ReceiverName = "WelcomeView";
    static constexpr std::string_view LoginMethod = "LoginCallBack";

    // Scene-side references (not owned).
    void SetHudRoot(engine::GameObject* hudRoot) { _hudRoot = hudRoot; }
    void SetPlayerIdLabel(engine::Text* label) { _playerIdLabel = label; }
    void SetVersionLabel(engine::Text* label) { _versionLabel = label; }
    struct Form {
        engine::GameObject* root = nullptr;
        engine::InputField* name = nullptr;
        engine::InputField* password = nullptr;
        engine::Text* tips = nullptr;
        engine::Selectable* tipsButton = nullptr;
        engine::GameObject* underline = nullptr;
    };
    void SetLoginForm(const Form& form);
    void SetRegisterForm(const Form& form);
    // The forced-update notice and its label.
    void SetUpdateNotice(engine::GameObject* root, engine::Text* text) {
        _qianggengObj = root;
        _updateText = text;
    }
    // The retry button shown with a failure message.
    void SetRetryButton(engine::GameObject* retry) { _retryButton = retry; }

    // Both are not owned: the model outlives the welcome scene, the scene loader is the scene's.
    void Initialize(Model& model, SceneLoader& sceneLoader);

    // The channel SDK's login result (a JSON object).
    void LoginCallBack(const std::string& text);

    // Button handlers.
    void LoginButton();
    void RegisterButton();
    void OpenRegisterPopup();
    void CloseRegisterPopup();
    void TipClick();
    void OnRetryClick();
    // Only the first tap counts: loads the game scene with the model.
    void OnPlayClick();
    void OnSkipAnimationClicked();

    // The registration check, first failing test wins (lengths in UTF-16 code units); the label shows
    // the failure's message. True when the entries are acceptable.
    static bool JudgeAccount(std::string_view name, std::string_view password, engine::Text* label);
    // Shows a server message on a label: a translation key is translated, other texts show as they
    // are; an empty message changes nothing.
    static void ChangeTips(const std::string& message, engine::Text* label);

    // The account name remembered from the last login here (empty when none).
    const std::string& UserName() const { return _userName; }
    bool HasClickedPlay() const { return _hasClickedPlay; }
    bool IsGameStarted() const { return _gameStarted; }
    // The play button is shown (the intro has brought it in).
    bool IsPlayButtonShown() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The server login after the channel login.
    void OpenLoginPopup();
    void OnServerLogin(int code);
    // The download and start, after every successful login or registration.
    void DownloadAndStart();
    void OnDownload(int code);
    void StartGameWith(const std::string* saveText);
    void ShowFailure(engine::Text* label, std::function<void()> retry);
    void ShowLoginForm();
    void HideRetry();
    void ShowUpdateLink(const Form& form, bool shown);
    engine::Routine IntroAnimationRoutine();

    struct FormHandles {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::InputField> name;
        engine::Handle<engine::InputField> password;
        engine::Handle<engine::Text> tips;
        engine::Handle<engine::Selectable> tipsButton;
        engine::Handle<engine::GameObject> underline;
    };
    static Form Resolve(const FormHandles& handles);
    static FormHandles Keep(const Form& form);

    Model* _model = nullptr;              // not owned
    SceneLoader* _sceneLoader = nullptr;  // not owned
    engine::Handle<engine::GameObject> _hudRoot;
    engine::Handle<engine::Text> _playerIdLabel;
    engine::Handle<engine::Text> _versionLabel;
    FormHandles _login;
    FormHandles _register;
    engine::Handle<engine::GameObject> _qianggengObj;
    engine::Handle<engine::Text> _updateText;
    engine::Handle<engine::GameObject> _retryButton;
    std::function<void()> _retry;
    engine::MessageBus::Registration _loginReceiver;
    std::string _userName;
    bool _hasClickedPlay = false;
    bool _skipAnimation = false;
    bool _gameStarted = false;
    bool _busy = false;  // a login, registration or download is under way
};

}  // namespace kor
