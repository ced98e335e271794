/*
 * Connects the tutorial manager's events to the views and keeps the quit button in step with them.
 * A started tutorial is looked up by its type value in _views and its view receives the shared
 * dialog, pointer and scene views; stopping or finishing takes that view down. Popup events, the
 * end of a start and the closing of the quit confirmation lead to UpdateQuitButton, which works
 * the button's state out afresh. SetParts and SetView belong before Initialize, which passes the
 * parts on and may start a view at once.
 */
#include "quests/tutorial/views/TutorialManagerView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/play/PlayTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/worldmap/WorldMapView.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/SpriteLibrary.h"
#include "quests/tutorial/Tutorial.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"
#include "quests/tutorial/views/TutorialView.h"
#include "quests/tutorial/views/WorldMapNewIslandTutorialView.h"

namespace kor {

namespace {
using TutorialHandler = TutorialManager::TutorialEventHandler;
using PopupHandler = PopupManagerView::PopupEventHandler;

// The type value is the index itself, so InTable has to be checked first: of the 16 slots, 1 to 15
// are used, slot 0 stays empty and a value of 16 would lie past the end.
std::size_t Slot(TutorialType type) { return static_cast<std::size_t>(type); }
bool InTable(TutorialType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 15;
}
}  // namespace

TutorialManagerView::TutorialManagerView() { SetReceivesFrameCalls(false); }
TutorialManagerView::~TutorialManagerView() = default;

void TutorialManagerView::SetParts(TutorialPointer* pointer, TutorialDialog* dialog, engine::Camera* uiCamera,
                                   engine::GameObject* quitButton) {
    _tutorialPointer = pointer;
    _tutorialDialog = dialog;
    _uiCamera = uiCamera;
    _quitButton = quitButton;
}

// Only fills the slot: a tutorial already running gets the new view at its next start event or the
// next Initialize. A type outside the table is ignored.
void TutorialManagerView::SetView(TutorialType type, TutorialView* view) {
    if (InTable(type)) _views[Slot(type)] = view;
}

void TutorialManagerView::Initialize(TutorialManager& tutorialManager, PopupManager* popupManager,
                                     PopupManagerView* popupManagerView, WorldMapView* worldMapView,
                                     IslandsManagerView* islandsManagerView) {
    // Has to come before the members are overwritten, since it needs the old managers to remove
    // the handlers; without it a second Initialize would handle each event twice.
    Unsubscribe();
    _tutorialManager = &tutorialManager;
    _popupManager = popupManager;
    _popupManagerView = popupManagerView;
    _worldMapView = worldMapView;
    _islandsManagerView = islandsManagerView;
    if (auto* dialog = _tutorialDialog.Get()) dialog->Initialize();
    if (auto* pointer = _tutorialPointer.Get()) pointer->Initialize(_uiCamera.Get(), worldMapView);
    if (auto* hint = _newIslandHint.Get()) hint->Initialize(worldMapView, popupManagerView, _tutorialPointer.Get());
    // What a play script's "tap target" touches: where the pointer leads, else the advisor's continue
    // button.
    engine::PlayTarget::SetProvider([self = engine::Handle<TutorialManagerView>(this)] {
        // The provider is kept outside this object, so it holds a handle and answers with no
        // target once the view is gone.
        const TutorialManagerView* view = self.Get();
        return view != nullptr ? view->ScreenTarget() : std::nullopt;
    });
    tutorialManager.TutorialStartedEvent += TutorialHandler::Bind(this, &TutorialManagerView::OnTutorialStarted);
    tutorialManager.TutorialStoppedEvent += TutorialHandler::Bind(this, &TutorialManagerView::OnTutorialStopped);
    tutorialManager.TutorialFinishedEvent += TutorialHandler::Bind(this, &TutorialManagerView::OnTutorialFinished);
    if (popupManagerView != nullptr) {
        popupManagerView->PopupShownEvent += PopupHandler::Bind(this, &TutorialManagerView::OnPopupShown);
        popupManagerView->PopupHiddenEvent += PopupHandler::Bind(this, &TutorialManagerView::OnPopupHidden);
    }
    // Sets a known state first; the start below may show the button again.
    SetQuitButtonShown(false);
    // A tutorial that began while the game was being built gets its view at once.
    if (Tutorial* active = tutorialManager.ActiveTutorial()) OnTutorialStarted(*active);
}

// Also called directly by Initialize. A type outside the table ends up like an empty slot: no
// view, and a warning unless it is InsufficientCranes. The quit button is updated either way, so a
// tutorial without a view can still be quit.
void TutorialManagerView::OnTutorialStarted(Tutorial& tutorial) {
    const TutorialType type = tutorial.GetTutorialType();
    TutorialView* view = InTable(type) ? _views[Slot(type)].Get() : nullptr;
    if (view != nullptr) {
        view->Initialize(tutorial, _tutorialDialog.Get(), _tutorialPointer.Get(), _popupManagerView.Get(),
                         _worldMapView.Get(), _islandsManagerView.Get());
    } else if (type != TutorialType::InsufficientCranes) {
        engine::Log::Warning("There is no view to initialize for " + std::string(TutorialTypeName(type)));
    }
    // The view may have finished the tutorial while setting itself up: then no quit button.
    UpdateQuitButton();
}

void TutorialManagerView::OnTutorialStopped(Tutorial& tutorial) {
    DeinitializeTutorial(tutorial);
    // Hidden outright, not through UpdateQuitButton, so the result does not depend on whether the
    // manager still reports this tutorial as active during its event.
    SetQuitButtonShown(false);
}

void TutorialManagerView::OnTutorialFinished(Tutorial& tutorial) {
    DeinitializeTutorial(tutorial);
    SetQuitButtonShown(false);
}

void TutorialManagerView::DeinitializeTutorial(Tutorial& tutorial) {
    const TutorialType type = tutorial.GetTutorialType();
    if (!InTable(type)) {
        engine::Log::Warning("There is no view to deinitialize for " + std::string(TutorialTypeName(type)));
        return;
    }
    // An empty slot is passed over silently here, as the start has already dealt with it.
    if (TutorialView* view = _views[Slot(type)].Get()) view->Deinitialize();
}

void TutorialManagerView::OnPopupShown(Popup& /*popup*/) { UpdateQuitButton(); }
void TutorialManagerView::OnPopupHidden(Popup& /*popup*/) { UpdateQuitButton(); }

// The view's own flag covers the quit confirmation; the scene's callback, which may be unset,
// covers the other popups.
bool TutorialManagerView::PopupBlocksQuitButton() const {
    return _quitTutorialPopupOpen || (_popupBlocksQuit && _popupBlocksQuit());
}

// Nothing is remembered between calls: the button shows only if a tutorial is active, it can be
// quit and no popup blocks it. Before Initialize and after OnDestroy there is no manager, which
// hides it.
void TutorialManagerView::UpdateQuitButton() {
    const Tutorial* active = _tutorialManager != nullptr ? _tutorialManager->ActiveTutorial() : nullptr;
    SetQuitButtonShown(active != nullptr && active->CanQuit() && !PopupBlocksQuitButton());
}

// Switches the object only on a real change, so the frequent updates cost nothing when the state
// stays the same.
void TutorialManagerView::SetQuitButtonShown(bool shown) {
    if (auto* button = _quitButton.Get(); button != nullptr && button->ActiveSelf() != shown) button->SetActive(shown);
}

bool TutorialManagerView::IsQuitButtonShown() const {
    const auto* button = _quitButton.Get();
    return button != nullptr && button->ActiveSelf();
}

void TutorialManagerView::OnQuitTutorialClicked() {
    if (_popupManager == nullptr || _tutorialManager == nullptr) return;
    // Set before the request, so that the shown event of the confirmation, or of another popup,
    // cannot bring the button back while the question is open.
    _quitTutorialPopupOpen = true;
    SetQuitButtonShown(false);
    // The request keeps these callbacks and may outlive the view, so they reach it through a
    // handle.
    const engine::Handle<TutorialManagerView> self(this);
    auto dismiss = [self] {
        if (TutorialManagerView* view = self.Get()) {
            view->_quitTutorialPopupOpen = false;
            view->UpdateQuitButton();
        }
    };
    // Captured as a plain pointer, which relies on the manager outliving the view and the popup's
    // callbacks.
    TutorialManager* manager = _tutorialManager;
    auto request = std::make_shared<GenericPopupRequest>(std::string(QuitConfirmScreenName), false);
    request->SetTexts(Localization::Key("quit_tutorial"), Localization::Key("tutorial_quit_confirm"), nullptr)
        .SetDismissable(true, dismiss)
        // The manager itself refuses when the tutorial running by now cannot be quit.
        .SetGreenOkButton([manager, dismiss] {
            // Quit first, then dismiss: the other way round the button would be worked out while
            // the tutorial is still active and could reappear for a moment. If the manager
            // refuses, dismiss brings the button back where it is still allowed.
            manager->QuitTutorial();
            dismiss();
        })
        .SetRedCancelButton(dismiss);
    _popupManager->RequestPopup(request);
}

// Used by both Initialize and OnDestroy, and harmless before the first Initialize, when both
// managers are still unset.
void TutorialManagerView::Unsubscribe() {
    if (_tutorialManager != nullptr) {
        _tutorialManager->TutorialStartedEvent -= TutorialHandler::Bind(this, &TutorialManagerView::OnTutorialStarted);
        _tutorialManager->TutorialStoppedEvent -= TutorialHandler::Bind(this, &TutorialManagerView::OnTutorialStopped);
        _tutorialManager->TutorialFinishedEvent -= TutorialHandler::Bind(this, &TutorialManagerView::OnTutorialFinished);
    }
    if (auto* popups = _popupManagerView.Get()) {
        popups->PopupShownEvent -= PopupHandler::Bind(this, &TutorialManagerView::OnPopupShown);
        popups->PopupHiddenEvent -= PopupHandler::Bind(this, &TutorialManagerView::OnPopupHidden);
    }
}

std::optional<engine::Vector2> TutorialManagerView::ScreenTarget() const {
    if (const TutorialPointer* pointer = _tutorialPointer.Get()) {
        // The pointer goes first; the continue button counts only when the pointer has no target.
        if (std::optional<engine::Vector2> target = pointer->ScreenTarget()) return target;
    }
    const TutorialDialog* dialog = _tutorialDialog.Get();
    const engine::GameObject* button = dialog != nullptr ? dialog->ContinueTarget() : nullptr;
    const auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and (300,
    // 114) give (200, 82). Without a camera these coordinates are already screen pixels.
    engine::Vector3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    if (const engine::Camera* camera = _uiCamera.Get()) middle = camera->WorldToScreenPoint(middle);
    return engine::Vector2{middle.x, middle.y};
}

void TutorialManagerView::OnDestroy() {
    engine::PlayTarget::SetProvider({});
    // Needs _tutorialManager to remove the handlers, so the pointer is cleared only afterwards.
    Unsubscribe();
    _tutorialManager = nullptr;
}

}  // namespace kor
