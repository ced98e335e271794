// The hub that shows the running tutorial: it hands the started tutorial to the view made for its
// type, takes that view down when the tutorial stops or finishes, and shows the quit button of the
// quittable (initial) tutorials while no popup that needs the screen is in the way. It owns the
// shared dialog and pointer of all views (components of its scene).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "quests/tutorial/TutorialType.h"

namespace engine {
class Camera;
}

namespace kor {

class IslandsManagerView;
class KorCanvasScaler;
class Popup;
class PopupManager;
class PopupManagerView;
class SpriteLibrary;
class Tutorial;
class TutorialDialog;
class TutorialManager;
class TutorialPointer;
class TutorialView;
class WorldMapNewIslandTutorialView;
class WorldMapView;

class TutorialManagerView : public engine::Component {
public:
    static constexpr std::string_view QuitConfirmScreenName = "tutorial_quit_confirm";

    TutorialManagerView();
    ~TutorialManagerView() override;

    // Builds the tutorial layer over the whole of `canvas` (an interface canvas above the popups):
    // the mask, the advisor dialog, the pointer and the hidden quit button, set up as this view's parts.
    // The canvas scaler sizes the mask's hole (none: unscaled).
    static TutorialManagerView& Create(engine::GameObject& canvas, KorCanvasScaler* canvasScaler);

    // Set up with the scene (not owned). Without an interface camera, interface elements are laid out
    // in screen pixels.
    void SetParts(TutorialPointer* pointer, TutorialDialog* dialog, engine::Camera* uiCamera,
                  engine::GameObject* quitButton);
    // The view of one tutorial type (not owned; none removes it).
    void SetView(TutorialType type, TutorialView* view);
    // Whether a popup shown now needs the screen without the quit button (the build confirmation,
    // the road selection, the level-up popup): the scene knows those popups.
    void SetQuitButtonBlockedByPopup(std::function<bool()> blocked) { _popupBlocksQuit = std::move(blocked); }

    // The manager and the popup manager (for the quit confirmation) are not owned and outlive the
    // view; the other collaborators may be none.
    void Initialize(TutorialManager& tutorialManager, PopupManager* popupManager, PopupManagerView* popupManagerView,
                    WorldMapView* worldMapView, IslandsManagerView* islandsManagerView);

    TutorialPointer* Pointer() const { return _tutorialPointer.Get(); }
    // The hint that follows a newly unlocked island on the world map (Create's; not tied to a tutorial).
    WorldMapNewIslandTutorialView* NewIslandHint() const { return _newIslandHint.Get(); }
    bool IsQuitButtonShown() const;
    bool IsQuitTutorialPopupOpen() const { return _quitTutorialPopupOpen; }

    // Where the player is to touch now, on the screen (engine pixels from the bottom-left corner):
    // the pointer's target, else the advisor's continue button once its text is in; none otherwise.
    std::optional<engine::Vector2> ScreenTarget() const;

    // Bound to the quit button.
    void OnQuitTutorialClicked();

protected:
    void OnDestroy() override;

private:
    void OnTutorialStarted(Tutorial& tutorial);
    void OnTutorialStopped(Tutorial& tutorial);
    void OnTutorialFinished(Tutorial& tutorial);
    void OnPopupShown(Popup& popup);
    void OnPopupHidden(Popup& popup);
    void DeinitializeTutorial(Tutorial& tutorial);
    bool PopupBlocksQuitButton() const;
    void UpdateQuitButton();
    void SetQuitButtonShown(bool shown);
    void Unsubscribe();

    engine::Handle<TutorialPointer> _tutorialPointer;
    engine::Handle<TutorialDialog> _tutorialDialog;
    engine::Handle<engine::Camera> _uiCamera;
    engine::Handle<engine::GameObject> _quitButton;
    engine::Handle<WorldMapNewIslandTutorialView> _newIslandHint;
    std::array<engine::Handle<TutorialView>, 16> _views;  // by type value

    TutorialManager* _tutorialManager = nullptr;  // not owned
    PopupManager* _popupManager = nullptr;        // not owned
    engine::Handle<PopupManagerView> _popupManagerView;
    engine::Handle<WorldMapView> _worldMapView;
    engine::Handle<IslandsManagerView> _islandsManagerView;
    std::function<bool()> _popupBlocksQuit;
    bool _quitTutorialPopupOpen = false;
    // The advisor's and the pointer's pictures (Create's).
    std::unique_ptr<SpriteLibrary> _sprites;
};

}  // namespace kor
