// The client of the publisher's game server: the language code that every request carries, the
// player's server identity, and the save upload that the game requests after player actions. Every
// request is a JSON POST sent by a resumable routine; its answer reaches the caller through the
// request's callback slot.
//
// A plain process-wide singleton; the device settings' language reaches it through the listener the
// start-up connects (Settings::SetLanguageListener). Requests need the
// application's HTTP client, which the application binds at start-up; until then (tests of game code
// that run without an application) a save upload only warns, once, and does nothing.
// Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/core/Routine.h"
#include "engine/platform/Settings.h"
#include "foundation/messaging/Callback.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor {

class MyGameSever {
public:
    using ResultCallback = Callback<void(int)>;

    // The server's language codes of the three cultures.
    static constexpr std::string_view FarsiLang = "bs";
    static constexpr std::string_view EnglishLang = "en";
    static constexpr std::string_view ChineseLang = "zh";

    // Start-up settings: the server's base address and the debug-log switch.
    static constexpr std::string_view SeverUrlSetting = "Publisher.Host";
    static constexpr std::string_view DebugLogSetting = "Publisher.DebugLog";

    // The answer codes every request reports through its callback.
    static constexpr int CodeFailure = 0;
    static constexpr int CodeSuccess = 1;

    // Request numbers (each request kind keeps its caller's callback in the slot of its number).
    static constexpr int UploadRequest = 5;
    static constexpr std::size_t CallbackSlotCount = 45;
    static constexpr std::string_view UploadPath = "/Home/Upload";

    // The fixed headers of every request.
    static constexpr std::string_view ContentType = "application/json;charset=utf-8";
    static constexpr std::string_view ClearanceHeader = "CLEARANCE";
    static constexpr std::string_view ClearanceValue = "YOUR_TARGET_SERVER";

    // The scene object on which the requests run; it survives scene switches.
    static constexpr std::string_view RunnerName = "MyGameSever";

    static MyGameSever& Instance() {
        static MyGameSever instance;
        return instance;
    }

    // The base address of the server; every request goes to it followed by the request's path.
    std::string severurl;
    // The latest callback of each request kind.
    std::array<ResultCallback, CallbackSlotCount> back_num;
    // The "msg" of the last answer that failed.
    std::string errorMsg;
    // The debug-log switch: DebugLogError writes nothing while it is off.
    bool log = false;
    // The server's user id and login token of the last successful login; empty before the first one
    // (an empty value travels as JSON null in the upload).
    std::string UserID;
    std::string Token;
    // "zh", "en" or "bs"; empty until the settings set it.
    std::string Lang;
    // Sets Lang to the server's code of a culture identifier ("Farsi", "English",
    // "Chinese_Simplified"); other identifiers leave it unchanged.
    void SetLanguageOfCulture(std::string_view cultureIdentifier) {
        if (cultureIdentifier == "Farsi") {
            Lang = FarsiLang;
        } else if (cultureIdentifier == "English") {
            Lang = EnglishLang;
        } else if (cultureIdentifier == "Chinese_Simplified") {
            Lang = ChineseLang;
        }
    }

    // The application's HTTP client (not owned; it must stay alive until it is unbound with null).
    void Bind(engine::HttpClient* httpClient);
    bool IsBound() const { return _httpClient != nullptr; }

    // Saves the game and uploads the cloud-storage save to the publisher's server. Before the client
    // is bound the save is still written; only the upload is left out (with one warning).
    // The save is written at the end of the frame of the request, not within the call: the requests
    // come from inside the player's changes (a building's state write, the end of its construction,
    // its landing from the warehouse), and the change goes on after them (the experience earned, the
    // warehouse entry taken out). Written at once, the file would hold half of the change, and a game
    // killed before the next save would restart with it. By the end of the frame every change is
    // whole; all requests of one frame give one save.
    // Coalesced: popup closes, building changes and purchases ask for it in bursts, so at most one
    // save and upload is under way; a request while one runs marks one more to follow, which saves
    // and uploads the state as it stands when the first has ended. The last state is always written
    // and sent, however many requests came in between.
    void ShangChuanCunDang();
    // Whether a save asked for in this frame is still waiting for the end of the frame.
    bool IsSaveDue() const { return _saveDue; }
    // Saves and uploads at once, whatever is under way: for the log-out, which releases the game right
    // after (so it saves also before the client is bound). A marked follow-up is dropped: this upload carries the latest state, and a later one
    // would save a game that is no longer there.
    void SaveAndUploadNow();
    // Whether a coalesced save and upload is under way, and whether another one will follow it.
    bool IsUploadInFlight() const { return _uploadInFlight; }
    bool IsUploadPending() const { return _uploadPending; }

    // The address of a request: the base address without its final "/"s, then the path (which begins
    // with "/").
    static std::string RequestUrl(std::string_view base, std::string_view path);

    // Uploads the save text of the cloud-storage root as it stands; the callback receives 1 when the
    // server accepted it and is not called otherwise.
    void UpLoadFile(ResultCallback callback);

    // Writes the text to the log at error level when the debug log is on.
    void DebugLogError(std::string_view text) const;

    // The answer text as it may be logged: the value of every "token" in it masked.
    static std::string MaskToken(std::string_view answer);

private:
    MyGameSever()
        : severurl(engine::Settings::GetString(SeverUrlSetting)),
          log(engine::Settings::GetBool(DebugLogSetting, false)) {}

    // True when requests can be sent; otherwise warns (once until the next Bind).
    bool CanSend();
    // `ended` (may be empty) runs when the request has ended, whatever its outcome.
    void StartSendPost(std::string url, std::string body, int n, Callback<void()> ended = {});
    // The send routine of every request: POSTs the JSON body to the address and acts on the answer
    // as request number `n` says, then runs `ended`. The token travels only over https or to loopback.
    engine::Routine SendPost(std::string url, std::string body, int n, Callback<void()> ended);
    // The upload's JSON body from the cloud-storage root as it stands.
    std::string UploadBody() const;
    // Waits for the end of the frame, then saves and uploads (or marks the follow-up).
    engine::Routine SaveAtEndOfFrame();
    // One coalesced save and upload; its end starts the marked follow-up, if any.
    void StartCoalescedUpload();
    void OnCoalescedUploadEnded();
    void HandleAnswer(int n, const std::string& answer);

    engine::HttpClient* _httpClient = nullptr;  // not owned
    // Runs the send routines; made again when the engine has destroyed its object.
    std::unique_ptr<RoutineRunner> _runner;
    bool _warnedUnbound = false;
    bool _uploadInFlight = false;
    bool _uploadPending = false;
    bool _saveDue = false;  // a request of this frame waits for its end
};

}  // namespace kor
