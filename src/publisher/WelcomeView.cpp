/*
 * Runs the welcome screen as a chain of asynchronous steps: Initialize asks the channel for a
 * login, LoginCallBack stores the identity that arrives, OpenLoginPopup passes it to the server,
 * DownloadAndStart settles which save counts, and StartGameWith starts the game. LoginButton and
 * RegisterButton enter from the forms and, on success, join the chain at DownloadAndStart. _busy
 * keeps a second login or registration from starting while a request runs, and _gameStarted closes
 * the chain for good. A step that fails leaves its own restart in _retry. Request callbacks hold a
 * handle to the view, because an answer may come after the view is gone.
 */
#include "publisher/WelcomeView.h"

#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogRedaction.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Preferences.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "model/GameSceneRequest.h"
#include "model/Model.h"
#include "presentation/audio/AudioManager.h"
#include "publisher/MyGameSever.h"
#include "publisher/SDKManager.h"

namespace kor {
namespace {

// UTF-16 code units of a UTF-8 text: a character beyond the basic plane takes two.
std::size_t Utf16Length(std::string_view utf8) {
    // Counts lead bytes only. "a", "é" and an emoji take 1, 2 and 4 bytes in UTF-8, and add 1, 1
    // and 2 units here, 4 in all.
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a character that its lead byte has already counted.
        if ((byte & 0xC0) == 0x80) continue;
        // A lead byte of 0xF0 or more opens a four-byte sequence, which is a surrogate pair in
        // UTF-16.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A scene need not supply every label: a null one is skipped, so callers pass handle results on
// unchecked. SetActive does the same for objects.
void ShowKey(engine::Text* label, const char* key) {
    if (label != nullptr) label->SetText(Localization::Key(key)->Translate());
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

// Forms come in as bare pointers but are kept as handles, since they must last across requests
// that take many frames. Resolve turns them back into pointers, any of which may be null, for use
// within one call.
WelcomeView::FormHandles WelcomeView::Keep(const Form& form) {
    FormHandles handles;
    handles.root = form.root;
    handles.name = form.name;
    handles.password = form.password;
    handles.tips = form.tips;
    handles.tipsButton = form.tipsButton;
    handles.underline = form.underline;
    return handles;
}

WelcomeView::Form WelcomeView::Resolve(const FormHandles& handles) {
    return {handles.root.Get(), handles.name.Get(), handles.password.Get(), handles.tips.Get(),
            handles.tipsButton.Get(), handles.underline.Get()};
}

void WelcomeView::SetLoginForm(const Form& form) { _login = Keep(form); }
void WelcomeView::SetRegisterForm(const Form& form) { _register = Keep(form); }

void WelcomeView::Initialize(Model& model, SceneLoader& sceneLoader) {
    _model = &model;
    _sceneLoader = &sceneLoader;

    // Without a user key the label is emptied, so that no sentence with a gap in it is shown.
    if (engine::Text* label = _playerIdLabel.Get()) {
        const std::string& userKey = model.Device().User().UserKey();
        label->SetText(userKey.empty() ? std::string()
                                       : Localization::Format(Localization::Key(PlayerIdKey),
                                                              {Localization::Literal(userKey)})
                                             ->Translate());
    }
    if (engine::Text* label = _versionLabel.Get()) {
        label->SetText(Localization::Format(Localization::Key(VersionKey),
                                            {Localization::Literal(std::string(NativeGameVersion::Version))})
                           ->Translate());
    }
    _userName = engine::Preferences::GetString(UserNamePreferenceKey, "");
    // Only a convenience for the player: the login request does not read this field.
    if (engine::InputField* name = _login.name.Get()) name->SetText(_userName);

    engine::Handle<WelcomeView> self(this);
    // The receiver has to be registered before Login is called below, or a result that comes back
    // at once would find nobody listening. The registration is kept in _loginReceiver and given up
    // in OnDestroy.
    _loginReceiver = engine::MessageBus::Register(std::string(ReceiverName), std::string(LoginMethod),
                                                  [self](const std::string& text) {
                                                      if (WelcomeView* view = self.Get()) view->LoginCallBack(text);
                                                  });
    // When the channel login already took place, for example on an earlier visit to this screen,
    // OpenLoginPopup goes straight to the server. Otherwise it returns at once, and LoginCallBack
    // calls it again when the result is in.
    if (!SDKManager::Instance().IsLogin) SDKManager::Instance().Login();
    OpenLoginPopup();
}

// Each welcome screen starts the channel SDK's bridge, which starts the publisher's analytics.
void WelcomeView::Start() { SDKManager::Instance().StartAnalytics(NativeGameVersion::Version); }

void WelcomeView::OnDestroy() { _loginReceiver.Reset(); }

void WelcomeView::LoginCallBack(const std::string& text) {
    // With exceptions turned off, broken text parses to a discarded value. That value, like a
    // valid array or a bare number, is no object, so one test below catches them all.
    const nlohmann::json result = nlohmann::json::parse(text, nullptr, false);
    if (!result.is_object()) {
        // Its text may hold the identity: only its length is logged.
        engine::Log::Error("The channel login result is no JSON object (" + std::to_string(text.size()) + " characters)");
        ShowLoginForm();
        // No identity has arrived yet, so the retry repeats the channel login and not the server
        // login.
        ShowFailure(_login.tips.Get(), [] { SDKManager::Instance().Login(); });
        return;
    }
    // Accepts fields of whatever JSON type: a missing or null one gives an empty text, a string
    // comes without its quotes, and anything else is written as JSON, so the number 1700 becomes
    // "1700".
    const auto textOf = [&result](const char* key) -> std::string {
        const auto found = result.find(key);
        if (found == result.end() || found->is_null()) return {};
        return found->is_string() ? found->get<std::string>() : found->dump();
    };
    MyGameSever& server = MyGameSever::Instance();
    server.UserName = textOf("username");
    server.LoginTime = textOf("logintime");
    const auto realName = result.find("RealNameType");
    // The value may come as a number or as text: 2 and "2" both give 2. A missing field, another
    // type, or text that std::stod rejects, such as "abc", gives 0. The cast below drops any
    // fraction.
    double realNameType = 0;
    if (realName != result.end()) {
        if (realName->is_number()) {
            realNameType = realName->get<double>();
        } else if (realName->is_string()) {
            try {
                realNameType = std::stod(realName->get<std::string>());
            } catch (const std::exception&) {
                realNameType = 0;
            }
        }
    }
    server.RealNameType = static_cast<int>(realNameType);
    server.Sign = textOf("sign");
    // The channel identity never reaches a log line, whatever a caller logs.
    engine::LogRedaction::SetSecret("publisher.channelUserName", server.UserName);
    engine::LogRedaction::SetSecret("publisher.channelSign", server.Sign);
    // Must be set before OpenLoginPopup, which does nothing while the channel login is
    // outstanding.
    SDKManager::Instance().IsLogin = true;
    // The channel's user name is an identity: never in the log.
    server.DebugLogError("登录回调：玩家姓名: (" + std::to_string(server.UserName.size()) + " characters)");
    OpenLoginPopup();
}

void WelcomeView::OpenLoginPopup() {
    // Reached from Initialize, from LoginCallBack and from a retry, so a repeated channel result
    // cannot start a second request or disturb a running game.
    if (!SDKManager::Instance().IsLogin || _busy || _gameStarted) return;
    _busy = true;
    // A retry left from an earlier failure would start the same work again beside this request.
    HideRetry();
    engine::Handle<WelcomeView> self(this);
    MyGameSever::Instance().UserLogin(
        [self](int code) {
            if (WelcomeView* view = self.Get()) view->OnServerLogin(code);
        },
        [self] {
            if (WelcomeView* view = self.Get()) {
                view->_busy = false;
                view->ShowLoginForm();
                // The retry may capture the bare view, because it is stored in that view's own
                // _retry. _busy is cleared above, since OpenLoginPopup would otherwise return
                // without doing anything.
                view->ShowFailure(view->_login.tips.Get(), [view] { view->OpenLoginPopup(); });
            }
        });
}

// Ends the automatic login. A forced update shows its notice and goes no further, so no game
// starts; success goes on to the save; any other code opens the form without a message.
void WelcomeView::OnServerLogin(int code) {
    _busy = false;
    if (code == MyGameSever::CodeForcedUpdate) {
        ChangeTips(MyGameSever::Instance().errorMsg, _updateText.Get());
        SetActive(_qianggengObj.Get(), true);
        return;
    }
    if (code == MyGameSever::CodeSuccess) {
        DownloadAndStart();
        return;
    }
    // The login form lets the player try again or register.
    ShowLoginForm();
}

void WelcomeView::ShowLoginForm() {
    if (!_gameStarted) SetActive(_login.root.Get(), true);
}

// Decides between the local save and the server's. Its callers have finished their own request by
// now, so it sets _busy again for the download.
void WelcomeView::DownloadAndStart() {
    MyGameSever& server = MyGameSever::Instance();
    if (!server.UserID.empty() && server.SaveNotOnServerUser() == server.UserID) {
        // The newest progress of this account is here and not on the server: it stays, and goes up.
        engine::Log::Info("The local save is newer than the server's: kept and uploaded");
        // A null save text means "keep the local game". StartGameWith also records the account as
        // the save's owner, and it does so before the upload begins.
        StartGameWith(nullptr);
        server.ShangChuanCunDang();
        return;
    }
    _busy = true;
    HideRetry();
    engine::Handle<WelcomeView> self(this);
    server.DownFile(
        [self](int code) {
            if (WelcomeView* view = self.Get()) view->OnDownload(code);
        },
        [self] {
            if (WelcomeView* view = self.Get()) {
                view->_busy = false;
                view->ShowLoginForm();
                view->ShowFailure(view->_login.tips.Get(), [view] { view->DownloadAndStart(); });
            }
        });
}

void WelcomeView::OnDownload(int code) {
    _busy = false;
    // StartGameWith tells three cases apart by its pointer: null keeps the local game, an empty
    // text puts a new game in its place, and any other text is the save to load. The empty one
    // therefore needs an object to point to.
    static const std::string emptySave;
    MyGameSever& server = MyGameSever::Instance();
    if (code == MyGameSever::CodeSuccess) {
        StartGameWith(&server.CunDang);
    } else if (code == MyGameSever::CodeNoSave) {
        const std::string owner = server.SaveAccount();
        // For UserID "7", an owner of "" or "7" keeps the local game, while an owner of "9" leads
        // to the new game below. An empty UserID can claim nothing and gets the new game too.
        if (!server.UserID.empty() && (owner.empty() || owner == server.UserID)) {
            // The server holds nothing yet, but the local save is this account's game, or a game of
            // no account yet (one played before logins were asked for): an empty game in its place
            // would lose it. It stays, and goes up. Another account's game gives way.
            engine::Log::Info("The server holds no save of this account; the local game is kept and uploaded");
            StartGameWith(nullptr);
            server.ShangChuanCunDang();
            return;
        }
        StartGameWith(&emptySave);
    }
}

void WelcomeView::StartGameWith(const std::string* saveText) {
    // Later calls change nothing once a game runs, so a late answer cannot swap the save under it.
    // Before Initialize there is no model to start.
    if (_gameStarted || _model == nullptr) return;
    if (saveText != nullptr) {
        try {
            // Runs before any state of the view changes. If it throws, _gameStarted is still false
            // and the save's owner is untouched, which is what allows the retry below.
            StorageController::ReplaceGameRootFromString(*saveText);
        } catch (const std::exception& error) {
            // A save that does not decode or migrate leaves the local tree as it was; the player
            // may try the download again.
            engine::Log::Error(std::string("The server's save could not be put in place: ") + error.what());
            ShowLoginForm();
            ShowFailure(_login.tips.Get(), [this] { DownloadAndStart(); });
            return;
        }
    }
    _gameStarted = true;
    // The local save holds this account's game from now on.
    MyGameSever::Instance().SetSaveAccount(MyGameSever::Instance().UserID);
    SetActive(_login.root.Get(), false);
    SetActive(_register.root.Get(), false);
    HideRetry();
    StartCoroutine(IntroAnimationRoutine());
    _model->StartGame();
}

// Holds one retry at a time: a newer failure replaces the action of the older one, whatever label
// each of them wrote to.
void WelcomeView::ShowFailure(engine::Text* label, std::function<void()> retry) {
    ShowKey(label, NetworkErrorKey);
    _retry = std::move(retry);
    SetActive(_retryButton.Get(), true);
}

void WelcomeView::HideRetry() {
    _retry = nullptr;
    SetActive(_retryButton.Get(), false);
}

void WelcomeView::OnRetryClick() {
    if (!_retry) return;
    // Moved out before it is called, because the action usually reaches HideRetry, which clears
    // _retry and would destroy the function while it runs. Hiding first also means that a failure
    // reported during the call keeps its new retry.
    const std::function<void()> retry = std::move(_retry);
    HideRetry();
    retry();
}

// The link belongs to the forced-update message. Each button press turns it off, and only a
// forced-update answer turns it on again.
void WelcomeView::ShowUpdateLink(const Form& form, bool shown) {
    if (form.tipsButton != nullptr) form.tipsButton->SetInteractable(shown);
    SetActive(form.underline, shown);
}

void WelcomeView::LoginButton() {
    if (_busy || _gameStarted) return;
    const Form form = Resolve(_login);
    ShowUpdateLink(form, false);
    // The server login needs the channel identity, so without one the press only restarts the
    // channel login. LoginCallBack then carries on by itself, with no second press.
    if (!SDKManager::Instance().IsLogin) {
        SDKManager::Instance().Login();
        return;
    }
    _busy = true;
    HideRetry();
    engine::Handle<WelcomeView> self(this);
    // The server login sends the channel identity; the typed name is not sent, so it is never
    // stored as the account's name.
    MyGameSever::Instance().UserLogin(
        [self](int code) {
            WelcomeView* view = self.Get();
            if (view == nullptr) return;
            view->_busy = false;
            // Resolved again because the form's objects may have gone while the request was under
            // way.
            const Form login = Resolve(view->_login);
            if (code == MyGameSever::CodeSuccess) {
                SetActive(login.root, false);
                view->DownloadAndStart();
            } else if (code == MyGameSever::CodeForcedUpdate) {
                ChangeTips(MyGameSever::Instance().errorMsg, login.tips);
                // The message on the form becomes clickable, and TipClick opens the download
                // address.
                view->ShowUpdateLink(login, true);
            } else {
                ChangeTips(MyGameSever::Instance().errorMsg, login.tips);
            }
        },
        [self] {
            if (WelcomeView* view = self.Get()) {
                view->_busy = false;
                view->ShowFailure(view->_login.tips.Get(), [view] { view->LoginButton(); });
            }
        });
}

void WelcomeView::OpenRegisterPopup() {
    if (!_gameStarted) SetActive(_register.root.Get(), true);
}

void WelcomeView::CloseRegisterPopup() { SetActive(_register.root.Get(), false); }

void WelcomeView::RegisterButton() {
    if (_busy || _gameStarted) return;
    const Form form = Resolve(_register);
    ShowUpdateLink(form, false);
    // A missing field reads as empty, which JudgeAccount rejects, so no request goes out without
    // both entries.
    const std::string name = form.name != nullptr ? form.name->GetText() : std::string();
    const std::string password = form.password != nullptr ? form.password->GetText() : std::string();
    if (!JudgeAccount(name, password, form.tips)) return;
    _busy = true;
    HideRetry();
    engine::Handle<WelcomeView> self(this);
    MyGameSever::Instance().UserRegister(
        name, password,
        [self, name](int code) {
            WelcomeView* view = self.Get();
            if (view == nullptr) return;
            view->_busy = false;
            const Form registration = Resolve(view->_register);
            if (code == MyGameSever::CodeSuccess) {
                SetActive(registration.root, false);
                SetActive(view->_login.root.Get(), false);
                // The server took this name for the new account: now it is the account's name.
                engine::Preferences::SetString(UserNamePreferenceKey, name);
                view->_userName = name;
                SDKManager::Instance().UserName = name;
                view->DownloadAndStart();
            } else if (code == MyGameSever::CodeForcedUpdate) {
                ChangeTips(MyGameSever::Instance().errorMsg, registration.tips);
                view->ShowUpdateLink(registration, true);
            } else {
                ChangeTips(MyGameSever::Instance().errorMsg, registration.tips);
            }
        },
        [self] {
            if (WelcomeView* view = self.Get()) {
                view->_busy = false;
                // A retry reads and checks the fields afresh, so corrections typed after the
                // failure are used.
                view->ShowFailure(view->_register.tips.Get(), [view] { view->RegisterButton(); });
            }
        });
}

bool WelcomeView::JudgeAccount(std::string_view name, std::string_view password, engine::Text* label) {
    // The empty tests come first because an empty entry would also fail the length tests and get
    // the less fitting message. A name needs at least 3 units and a password at least 5: "ab"
    // fails and "abc" passes, "1234" fails and "12345" passes. A single emoji counts as 2 and is
    // too short for a name.
    const char* failure = nullptr;
    if (name.empty()) {
        failure = UserNameEmptyKey;
    } else if (password.empty()) {
        failure = PasswordEmptyKey;
    } else if (Utf16Length(name) <= 2) {
        failure = NameLengthKey;
    } else if (Utf16Length(password) <= 4) {
        failure = PasswordLengthKey;
    } else if (name.find_first_of("&=") != std::string_view::npos ||
               password.find_first_of("&=") != std::string_view::npos) {
        failure = InvalidCharacterKey;
    }
    if (failure == nullptr) return true;
    ShowKey(label, failure);
    return false;
}

void WelcomeView::ChangeTips(const std::string& message, engine::Text* label) {
    if (message.empty() || label == nullptr) return;
    label->SetText(Localization::Format(Localization::Key(message), {Localization::Literal("")})->Translate());
}

void WelcomeView::TipClick() {
    const std::string& url = MyGameSever::Instance().DownUrl;
    if (!url.empty()) engine::PlatformServices::OpenURLChecked(url);
}

engine::Routine WelcomeView::IntroAnimationRoutine() {
    // The HUD carries the play button, so hiding it keeps the player from starting before the
    // intro is over. Started at 10.0 seconds, the wait ends with the first frame at or after 10.5,
    // or with the next frame after a skip.
    if (engine::GameObject* hud = _hudRoot.Get()) hud->SetActive(false);
    const double end = engine::Time::RealtimeSinceStartup() + IntroDelaySeconds;
    while (engine::Time::RealtimeSinceStartup() < end && !_skipAnimation) co_yield engine::NextFrame();
    // Fetched again, since the object may have been destroyed during the frames in between.
    if (engine::GameObject* hud = _hudRoot.Get()) hud->SetActive(true);
    // A skip does not shorten this pause; it only ends the wait above.
    co_yield engine::WaitForSecondsRealtime(IntroTailSeconds);
}

bool WelcomeView::IsPlayButtonShown() const {
    const engine::GameObject* hud = _hudRoot.Get();
    // Looks at the whole hierarchy: a HUD that is active under an inactive parent does not count
    // as shown.
    return hud != nullptr && hud->ActiveInHierarchy();
}

void WelcomeView::OnPlayClick() {
    // A tap that comes before the model has a game is dropped without using up the one tap that
    // counts. The model test also covers _sceneLoader, as Initialize sets both together.
    if (_hasClickedPlay || _model == nullptr || _model->Game() == nullptr) return;
    _hasClickedPlay = true;
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ButtonClick);
    _sceneLoader->LoadScene(std::make_unique<GameSceneRequest>(*_model));
}

// Only sets a flag, which the intro reads on its next frame. A skip before the intro begins
// therefore removes its first wait.
void WelcomeView::OnSkipAnimationClicked() { _skipAnimation = true; }

}  // namespace kor
