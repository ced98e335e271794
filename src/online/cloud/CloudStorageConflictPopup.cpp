/*
 * Asks the player whether to keep the local or the cloud save when the two conflict. Create builds
 * two columns of the same layout and wires their buttons; Open fills the labels and stores the
 * request's actions. A pick locks the popup and asks for confirmation in a second one: cancelling
 * unlocks this popup, while confirming runs the stored action, which is given a callback to call
 * when it is done. That callback drops the actions, unlocks and closes the popup, and Close runs
 * the request's close action.
 */
#include "online/cloud/CloudStorageConflictPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"

namespace kor {
namespace {

using kit::Palette;

// Through the label's translatable text, so that it is mirrored in right-to-left languages.
void Show(const engine::Handle<engine::Text>& label, ILocalizedStringPtr text) {
    engine::Text* target = label.Get();
    if (target == nullptr) return;
    if (auto* localized = target->GetGameObject().GetComponent<LocalizedText>()) {
        localized->SetLocalizedString(std::move(text));
    } else {
        target->SetText(text ? text->Translate() : std::string());
    }
}

engine::Text& DynamicLabel(const std::string& name, engine::GameObject& panel, engine::Vector2 min, engine::Vector2 max,
                           int fontSize) {
    return *kit::Label::Localized(name, panel, min, max, fontSize).TextField();
}

// One column: its heading, the owner's name, "Level" over the level, the save time, the pick button.
struct Column {
    engine::Text* Name;
    engine::Text* Level;
    engine::Text* Date;
    engine::Button* Pick;
};

// Both columns share the same vertical bands, stacked without overlap from 0.76 down to 0.28, so
// only `left` and `right` set them apart.
Column AddColumn(engine::GameObject& panel, const std::string& prefix, float left, float right, const char* headingKey,
                 const char* pickKey, std::function<void()> onPick) {
    kit::Label::Localized(prefix + "Heading", panel, {left, 0.66f}, {right, 0.76f}, 34).SetLocalizedString(Localization::Key(headingKey));
    engine::Text& name = DynamicLabel(prefix + "Name", panel, {left, 0.56f}, {right, 0.66f}, 30);
    kit::Label::Localized(prefix + "LevelCaption", panel, {left, 0.47f}, {right, 0.55f}, 26).SetLocalizedString(Localization::Key("level"));
    engine::Text& level = DynamicLabel(prefix + "Level", panel, {left, 0.37f}, {right, 0.47f}, 40);
    engine::Text& date = DynamicLabel(prefix + "Date", panel, {left, 0.28f}, {right, 0.37f}, 24);
    // The button sits at the middle of its column: (0.04 + 0.48) / 2 = 0.26 for the local one,
    // (0.52 + 0.96) / 2 = 0.74 for the remote one.
    const kit::Button pick = kit::Button::Create(prefix + "Button", panel, {(left + right) / 2, 0.13f}, {300, 80},
                                                 Palette::Green, std::move(onPick),
                                                 {.fontSize = kit::Sizes::LargeButtonFont, .key = pickKey});
    return Column{&name, &level, &date, pick.Object->GetComponent<engine::Button>()};
}

}  // namespace

CloudStorageConflictPopup& CloudStorageConflictPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<CloudStorageConflictPopup>("CloudStorageConflictPopup", popupCanvas, {980, 620},
                                                                     shell);
    engine::GameObject& panel = *shell.Panel;
    engine::Text& title = kit::Label::Title("Title", panel, {0.1f, 0.86f}, {0.9f, 0.98f});
    title.GetGameObject().AddComponent<LocalizedText>("conflict_popup_title");
    kit::Label::Localized("Body", panel, {0.06f, 0.76f}, {0.94f, 0.86f}, 26).SetLocalizedString(Localization::Key("conflict_popup_body"));
    // The clicks capture a handle instead of the reference, because a button's callback may run
    // after the popup is destroyed; Get then gives null and the click does nothing.
    const engine::Handle<CloudStorageConflictPopup> handle(&popup);
    const Column local = AddColumn(panel, "Local", 0.04f, 0.48f, "conflict_local", "conflict_pick_local", [handle] {
        if (CloudStorageConflictPopup* alive = handle.Get()) alive->OnLocalClicked();
    });
    const Column remote = AddColumn(panel, "Remote", 0.52f, 0.96f, "conflict_remote", "conflict_pick_remote", [handle] {
        if (CloudStorageConflictPopup* alive = handle.Get()) alive->OnRemoteClicked();
    });
    popup.SetLabels(local.Name, local.Level, local.Date, remote.Name, remote.Level, remote.Date);
    if (local.Pick != nullptr) popup.AddButton(*local.Pick);
    if (remote.Pick != nullptr) popup.AddButton(*remote.Pick);
    return popup;
}

void CloudStorageConflictPopup::SetLabels(engine::Text* localName, engine::Text* localLevel, engine::Text* localDate,
                                          engine::Text* remoteName, engine::Text* remoteLevel, engine::Text* remoteDate) {
    _localName = localName;
    _localLevel = localLevel;
    _localDate = localDate;
    _remoteName = remoteName;
    _remoteLevel = remoteLevel;
    _remoteDate = remoteDate;
}

void CloudStorageConflictPopup::Open(PopupRequestPtr request) {
    ToggleableInteractionPopup::Open(std::move(request));
    const auto conflict = GetRequest<CloudStorageConflictPopupRequest>();
    if (!conflict) return;
    _localAction = conflict->LocalAction;
    _remoteAction = conflict->RemoteAction;
    _closeAction = conflict->CloseAction;
    // The suppliers for the local player may be unset; the fallbacks are an empty name and level
    // 1, the same defaults CloudGameState uses for a missing name and level.
    Show(_localName, Localization::Literal(_localGame.DisplayName ? _localGame.DisplayName() : std::string()));
    Show(_localLevel, Localization::Integer(static_cast<std::int32_t>(_localGame.Level ? _localGame.Level() : 1)));
    Show(_localDate, GetLocalizedDate(conflict->UTCSaveTime));
    const CloudGameState& remote = conflict->RemoteGameState;
    Show(_remoteName, Localization::Literal(remote.DisplayName));
    Show(_remoteLevel, Localization::Integer(static_cast<std::int32_t>(remote.PlayerLevel)));
    // Showing an empty text, rather than skipping the label, removes a date left over from an
    // earlier opening.
    Show(_remoteDate, remote.UTCSaveTime ? GetLocalizedDate(*remote.UTCSaveTime) : Localization::Literal(""));
}

// The time is marked as UTC first, whatever kind it carries, so that ToLocalTime applies the
// device's offset: 18:00 UTC reads as 20:00 where local time is two hours ahead.
ILocalizedStringPtr CloudStorageConflictPopup::GetLocalizedDate(DateTime utcTime) {
    return Localization::Concat({Localization::Literal("("),
                                 Localization::LongDateTime(DateTime::SpecifyKind(utcTime, DateTimeKind::Utc).ToLocalTime()),
                                 Localization::Literal(")")});
}

void CloudStorageConflictPopup::OnLocalClicked() {
    // Locked before the confirmation is asked for, so that the other save cannot be picked while
    // that popup is open.
    SetInteractable(false);
    ShowConfirmPopup(_localAction);
}

void CloudStorageConflictPopup::OnRemoteClicked() {
    SetInteractable(false);
    ShowConfirmPopup(_remoteAction);
}

// Takes the action by value and hands it to the button's closure, so OnConflictCallback may clear
// `_localAction` and `_remoteAction` while the running copy stays intact.
void CloudStorageConflictPopup::ShowConfirmPopup(ConflictResolutionCallback action) {
    PopupManager* manager = Manager();
    if (manager == nullptr) return;
    const engine::Handle<CloudStorageConflictPopup> handle(this);
    auto confirm = std::make_shared<GenericPopupRequest>("cloudstorage_conflict_confirm", false);
    confirm->SetTexts(Localization::Key("conflict_title"),
                      Localization::Concat({Localization::Key("confirmspend.sure"), Localization::LiteralNewLineString(),
                                            Localization::Key("conflict.warning")}),
                      nullptr);
    confirm->SetGreenOkButton([handle, action] {
        CloudStorageConflictPopup* alive = handle.Get();
        if (alive == nullptr || !action) return;
        // The popup stays locked while the action runs; it may finish much later, so its
        // completion callback looks the popup up again through the handle.
        action([handle] {
            if (CloudStorageConflictPopup* still = handle.Get()) still->OnConflictCallback();
        });
    });
    confirm->SetRedCancelButton([handle] {
        if (CloudStorageConflictPopup* alive = handle.Get()) alive->SetInteractable(true);
    });
    // Leaves the player the two buttons only; a dismissal would run neither of their callbacks,
    // and this popup would remain locked.
    confirm->SetDismissable(false);
    manager->RequestPopup(confirm);
}

void CloudStorageConflictPopup::OnConflictCallback() {
    _localAction = nullptr;
    _remoteAction = nullptr;
    SetInteractable(true);
    ForceClose();
}

void CloudStorageConflictPopup::Close(bool instant) {
    ToggleableInteractionPopup::Close(instant);
    // The action is moved out and the field cleared before the call, so that a second Close, even
    // one made from inside the action, does not run it again. The explicit null is needed because
    // a moved-from std::function has an unspecified state.
    std::function<void()> closeAction = std::move(_closeAction);
    _closeAction = nullptr;
    if (closeAction) closeAction();
}

}  // namespace kor
