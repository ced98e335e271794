/*
 * Builds the fishing button in code and keeps it in step with one fishing event. Create lays a
 * waiting and a running group over the same area and returns the button hidden; Initialize then
 * binds the event and shows its present state. The three subscribed events all lead to
 * UpdateContent, which reads the state afresh from the event, so it can be called at any time and
 * in any order.
 */
#include "events/fishing/FishingEventButton.h"

#include <memory>

#include "engine/ui/Image.h"
#include "events/fishing/FishingEvent.h"
#include "localization/Localization.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

void FishingEventButton::Initialize(FishingEvent& fishingEvent) {
    HUDCurrencyTweenHelper::Initialize();
    // Drops a previous binding first; otherwise a second Initialize would leave handlers on the
    // old event or subscribe twice to the same one.
    Unsubscribe();
    _fishingEvent = &fishingEvent;
    fishingEvent.IsActiveChangedEvent += _activeHandler;
    fishingEvent.QuestStartedEvent += _contentHandler;
    fishingEvent.QuestStoppedEvent += _contentHandler;
    UpdateContent();
}

void FishingEventButton::OnIsActiveChanged(bool /*isActive*/) { UpdateContent(); }

void FishingEventButton::UpdateContent() {
    if (_fishingEvent == nullptr) return;
    GetGameObject().SetActive(_fishingEvent->IsActive());
    const SpecialQuest* quest = _fishingEvent->FishingQuest();
    // A quest that exists but is not active counts as waiting, just like no quest at all.
    _running = quest != nullptr && quest->IsActive();
    if (_parts.QuestInactiveRoot != nullptr) _parts.QuestInactiveRoot->SetActive(!_running);
    if (_parts.QuestActiveRoot != nullptr) _parts.QuestActiveRoot->SetActive(_running);
    // The tweener is switched along with the groups, so that it belongs to the one on show.
    SetActiveTweener(_running ? _parts.ActiveGroupTweener : _parts.InactiveGroupTweener);
    // The inner button is bound only while a quest runs, and let go otherwise because the event
    // replaces its quest when one stops.
    if (_parts.QuestButton != nullptr) {
        if (_running)
            _parts.QuestButton->Initialize(*_fishingEvent);
        else
            _parts.QuestButton->Deinitialize();
    }
}

bool FishingEventButton::Shown() const { return GetGameObject().ActiveSelf(); }

void FishingEventButton::OnClicked() {
    if (_fishingEvent != nullptr) _fishingEvent->OpenQuestPopup();
}

// This button has no text for the value, so there is nothing to write.
void FishingEventButton::UpdateValue(const Decimal& /*value*/) {}

// Clearing the pointer makes a repeated call do nothing, and UpdateContent and OnClicked as well.
void FishingEventButton::Unsubscribe() {
    if (_fishingEvent == nullptr) return;
    _fishingEvent->IsActiveChangedEvent -= _activeHandler;
    _fishingEvent->QuestStartedEvent -= _contentHandler;
    _fishingEvent->QuestStoppedEvent -= _contentHandler;
    _fishingEvent = nullptr;
}

// The handlers are bound to this component, so they leave the event before the base class cleans
// up.
void FishingEventButton::OnDestroy() {
    Unsubscribe();
    HUDCurrencyTweenHelper::OnDestroy();
}

FishingEventButton& FishingEventButton::Create(engine::GameObject& parent, engine::Vector2 position) {
    using kit::Palette;
    // The click callback is needed before the component exists. It shares this empty handle, which
    // is filled once the component is added, and a click that finds it empty does nothing.
    auto handle = std::make_shared<engine::Handle<FishingEventButton>>();
    const kit::Button button = kit::Button::Create(
        "FishingEventButton", parent, {0, 1}, {170, 72}, Palette::HudCapsule,
        [handle] {
            if (FishingEventButton* b = handle->Get()) b->OnClicked();
        },
        {.greyWhenDisabled = false, .label = false, .anchoredPosition = position});
    engine::GameObject& object = *button.Object;
    auto& fishing = object.AddComponent<FishingEventButton>();
    *handle = &fishing;
    // Looks the sprite up when called, and gives null while there is no sprite collection.
    const auto rodIcon = [] {
        const UISpriteAssetCollection* sprites = UISpriteAssetCollection::Instance();
        return sprites != nullptr ? sprites->GetSprite(UISpriteType::FishingQuestIcon) : nullptr;
    };
    Parts parts;
    // Waiting: the fishing picture and the word.
    engine::GameObject& inactive = kit::Element::Create("QuestInactive", object, {0, 0}, {1, 1}).GetGameObject();
    // The pictures and bars are not raycast targets, so a tap on them goes to the button itself.
    kit::Icon::Provided("Icon", inactive, {0.22f, 0.5f}, {56, 56}, rodIcon).SetRaycastTarget(false);
    kit::Label::Localized("Label", inactive, {0.4f, 0}, {0.98f, 1}, 22, engine::TextAnchor::MiddleLeft, Palette::White)
        .SetLocalizedString(Localization::Key("fishing"));
    parts.QuestInactiveRoot = &inactive;
    parts.InactiveGroupTweener = &HUDCurrencyTweenHelper::AddBump(inactive);
    // Running: the quest's button with its progress and the time left.
    engine::GameObject& active = kit::Element::Create("QuestActive", object, {0, 0}, {1, 1}).GetGameObject();
    engine::Image& icon = kit::Icon::Create("Icon", active, {0.02f, 0.2f}, {0.4f, 0.98f});
    icon.SetRaycastTarget(false);
    kit::Element::Filled("ProgressBack", active, {0.04f, 0.06f}, {0.96f, 0.18f}, Palette::BarTrack).SetRaycastTarget(false);
    // Has the same anchors as the track, so a horizontal fill covers it in proportion to the
    // progress.
    engine::Image& fill = kit::Element::Filled("ProgressFill", active, {0.04f, 0.06f}, {0.96f, 0.18f}, Palette::CityFill);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    LocalizedText& time = kit::Label::Localized("Timer", active, {0.42f, 0.2f}, {0.98f, 0.98f}, 20,
                                                engine::TextAnchor::MiddleLeft, Palette::White);
    auto& timer = active.AddComponent<DateTimeTimerView>();
    timer.SetTimerLabel(&time);
    const kit::Badge achieved = kit::Badge::Mark(active);
    auto& quest = active.AddComponent<FishingQuestButton>();
    quest.SetParts(&icon, &fill, achieved.Root, nullptr);
    quest.SetTimer(&timer);
    // The attention bump acts on the whole running group and the currency bump below on its icon
    // alone, so the two work on different objects.
    quest.SetAttentionTweener(&HUDCurrencyTweenHelper::AddBump(active));
    parts.QuestActiveRoot = &active;
    parts.ActiveGroupTweener = &HUDCurrencyTweenHelper::AddBump(icon.GetGameObject());
    parts.QuestButton = &quest;
    // The parts are passed by value, so they have to be complete by now.
    fishing.SetParts(parts);
    // Hidden until the event says otherwise.
    object.SetActive(false);
    return fishing;
}

}  // namespace kor
