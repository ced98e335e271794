/*
 * Builds the island's panel in Template and fills it in Initialize, where the caller decides which
 * buttons are visible, which can be pressed and what they do; the overlay asks neither the map nor
 * the airship itself. SetUpButton and ShowText apply these choices to the single widgets.
 * BesideButton and PlaceBeside serve the price strips, and use the panel's own size and button
 * heights so that the strips line up with it.
 */
#include "islands/worldmap/IslandSelectedOverlay.h"

#include "engine/core/GameObject.h"
#include "islands/worldmap/SurfaceTypeInfoView.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/KeepOnScreen.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

using kit::Palette;

OverlayTemplate IslandSelectedOverlay::Template() {
    return {"IslandButtons", [](engine::GameObject& object) {
                // The overlay's own rectangle spans the island's box; the panel hangs below it.
                auto& area = object.AddComponent<engine::RectTransform>();
                area.SetAnchorMin({0, 0});
                area.SetAnchorMax({1, 1});
                engine::Image& back = kit::Element::Filled("Panel", object, {0.5f, 0.0f}, {0.5f, 0.0f},
                                                           Palette::CreamPanel, PanelSize, {0, -PanelGap});
                // With the pivot in the middle of its top edge the panel hangs down from the gap,
                // instead of being centred on the island's lower edge.
                back.GetRectTransform()->SetPivot({0.5f, 1.0f});
                // Inside the screen, clear of the balances, at every island; the price strip beside it
                // moves with it.
                back.GetGameObject().AddComponent<kit::KeepOnScreen>(IslandPanelMargins(), IslandPanelGroup);
                auto& overlay = object.AddComponent<IslandSelectedOverlay>();
                engine::GameObject& panel = back.GetGameObject();
                // The surfaces read from the right in right-to-left languages.
                panel.AddComponent<kit::Mirror>();
                overlay._title = &kit::Label::Localized("Title", panel, {0.04f, 0.84f}, {0.96f, 0.98f}, 30);
                overlay._airshipAndIslandStatusText =
                    &kit::Label::Localized("Status", panel, {0.04f, 0.72f}, {0.96f, 0.84f}, 22);
                overlay._airshipToFarAwayText =
                    &kit::Label::Localized("Distance", panel, {0.04f, 0.60f}, {0.96f, 0.72f}, 22);
                // Their actions come with each showing (Initialize).
                const auto button = [&panel](const char* name, float y, engine::Color color, const char* key) {
                    const kit::Button parts =
                        kit::Button::Create(name, panel, {0.5f, y}, {240, 58}, color, {}, kit::Button::OverlayLook());
                    parts.Localized->SetLocalizedString(Localization::Key(key));
                    return parts.Control;
                };
                // Open and Unlock take the same place in the panel, so a caller should make at
                // most one of them active.
                overlay._openButton = button("OpenButton", UnlockButtonY, Palette::Green, "worldmap_open");
                overlay._unlockButton = button("UnlockButton", UnlockButtonY, Palette::Gold, "worldmap_unlock");
                overlay._moveButton = button("MoveButton", MoveButtonY, Palette::Blue, "worldmap_move");
                overlay._surfaceTypeInfoParent =
                    &kit::Element::Create("Surfaces", panel, {0.04f, 0.02f}, {0.96f, 0.16f}).GetGameObject();
            }};
}

engine::Vector2 IslandSelectedOverlay::BesideButton(float buttonY, float height) {
    // The strip's top left corner, right of the panel, its middle level with the button's.
    const float buttonFromTop = PanelSize.y * (1.0f - buttonY);
    // For the Move button and a strip 170 high, the button is 330 * (1 - 0.27) = 240.9 below the
    // panel's top. The corner is then at x = 200 + 6 = 206 and y = -6 - 240.9 + 85 = -161.9, which
    // puts the strip's middle at -246.9, level with the button.
    return {PanelSize.x / 2 + PanelGap, -PanelGap - buttonFromTop + height / 2};
}

void IslandSelectedOverlay::PlaceBeside(engine::RectTransform& strip, float buttonY, float height) {
    const engine::Vector2 right = BesideButton(buttonY, height);
    // The offset counts from the panel's middle, so negating x mirrors it. The pivot has to change
    // sides as well, or the strip would grow back over the panel.
    if (kit::Mirror::RightToLeft()) {
        strip.SetPivot({1.0f, 1.0f});
        strip.SetAnchoredPosition({-right.x, right.y});
    } else {
        strip.SetPivot({0.0f, 1.0f});
        strip.SetAnchoredPosition(right);
    }
}

void IslandSelectedOverlay::SetUpButton(engine::Button* button, bool enabled, bool active, Action action) {
    if (button == nullptr) return;
    // Earlier listeners go first, so that setting up a button again replaces its action rather
    // than adding a second one to the same click.
    button->OnClick().RemoveAllListeners();
    if (action) button->OnClick().AddListener(std::move(action));
    button->SetInteractable(enabled);
    button->GetGameObject().SetActive(active);
}

void IslandSelectedOverlay::ShowText(LocalizedText* text, std::string& shownKey, bool shown, const std::string& key) {
    // The key is recorded even when the label is missing, so the key getters tell what was chosen.
    shownKey = shown ? key : std::string();
    if (text == nullptr) return;
    text->GetGameObject().SetActive(shown);
    if (shown) text->SetLocalizedString(Localization::Key(key));
}

void IslandSelectedOverlay::Initialize(bool openActive, Action openAction, bool unlockEnabled, bool unlockActive,
                                       Action unlockAction, bool moveEnabled, bool moveActive, Action moveAction,
                                       const std::vector<SurfaceTypeInfo>& surfaceTypeInfo, bool airshipOnIsland) {
    // One flag both shows and enables Open, while Unlock and Move can be visible yet not
    // pressable.
    SetUpButton(_openButton.Get(), openActive, openActive, std::move(openAction));
    SetUpButton(_unlockButton.Get(), unlockEnabled, unlockActive, std::move(unlockAction));
    SetUpButton(_moveButton.Get(), moveEnabled, moveActive, std::move(moveAction));
    ShowText(_title, _titleKey, true, unlockActive ? "undiscovered_island" : "discovered_island");
    ShowText(_airshipAndIslandStatusText, _statusKey, unlockActive && !airshipOnIsland, "unlock_this_island");
    // Needs the airship elsewhere, Unlock or Move visible, and not both of them enabled. For
    // example, a discovered island with Move visible but disabled gives true, and the text is
    // "move_airship_to_send" because Unlock is not active.
    const bool distance = !airshipOnIsland && (unlockActive || moveActive) && !(unlockEnabled && moveEnabled);
    ShowText(_airshipToFarAwayText, _distanceKey, distance,
             unlockActive ? "tutorial_move_airship" : "move_airship_to_send");
    if (engine::GameObject* parent = _surfaceTypeInfoParent.Get()) {
        const std::size_t count = surfaceTypeInfo.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The surfaces share the width equally, whatever their percentages: of 4, the one at
            // index 1 spans 0.25 to 0.5. An empty list never reaches the division.
            const float left = static_cast<float>(i) / static_cast<float>(count);
            const float right = static_cast<float>(i + 1) / static_cast<float>(count);
            engine::GameObject& row =
                kit::Element::Create("SurfaceTypeInfo", *parent, {left, 0}, {right, 1}).GetGameObject();
            row.AddComponent<SurfaceTypeInfoView>().Initialize(surfaceTypeInfo[i].SurfaceType,
                                                                surfaceTypeInfo[i].Percentage);
        }
        _surfaceRows = count;
    }
}

}  // namespace kor
