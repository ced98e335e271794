// The game scene's quit confirmation: the back key opens a "quit the game?" popup at once (over any
// other popup), and pressing it again while that popup is requested closes it. OK quits the
// application; cancel only closes the popup.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor {

class GameQuitter final : public engine::Component {
public:
    static constexpr const char* AnalyticsScreenName = "quit_game_confirm";

    // The view is the scene's; its popup queue is the game's (neither owned).
    void Initialize(PopupManagerView& popupManagerView);

    const std::shared_ptr<GenericPopupRequest>& QuitRequest() const { return _quitRequest; }
    // The quit popup while it is shown.
    Popup* QuitPopup() const { return _quitPopup.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    void OnPopupShown(Popup& popup);
    void OnPopupHidden(Popup& popup);

    engine::Handle<PopupManagerView> _popupManagerView;
    PopupManager* _popupManager = nullptr;  // not owned
    std::shared_ptr<GenericPopupRequest> _quitRequest;
    engine::Handle<Popup> _quitPopup;
};

}  // namespace kor
