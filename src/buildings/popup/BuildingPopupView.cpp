// The building popup's view, built in code piece by piece (each piece hands back its parts of
// BuildingPopup::View): the header, the picture, the slot of the conversion offers, the statistics
// with the price buttons, the running conversion and the management buttons, in the order they are
// drawn.
#include <string>

#include "buildings/conversion/CurrencyConversionLine.h"
#include "buildings/image/BuildingImage.h"
#include "buildings/popup/BuildingPopup.h"
#include "buildings/popup/BuildingPopupIconContainer.h"
#include "buildings/popup/BuildingPopupStatsContainer.h"
#include "economy/properties/BuildingProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"

namespace kor {

namespace {

using kit::Palette;
using PopupHandle = engine::Handle<BuildingPopup>;

// A button of the popup that calls one of its handlers while the popup lives.
kit::Button PopupButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                        engine::Vector2 size, engine::Color color, PopupHandle handle, void (BuildingPopup::*click)(),
                        const kit::Button::Options& options) {
    return kit::Button::Create(
        name, parent, anchor, size, color,
        [handle, click] {
            if (BuildingPopup* popup = handle.Get()) (popup->*click)();
        },
        options);
}

struct Header {
    engine::Text* title = nullptr;
    engine::Text* subtitle = nullptr;
};

Header CreateHeader(engine::GameObject& panel) {
    return {&kit::Label::Title("Title", panel, {0.05f, 0.87f}, {0.95f, 0.98f}),
            &kit::Label::Plain("Subtitle", panel, {0.05f, 0.79f}, {0.95f, 0.87f}, kit::Sizes::SubtitleFont)};
}

// The picture with its size under it and, at its top right, the mark of a boosted building.
BuildingPopupIconContainer& CreatePicture(engine::GameObject& panel) {
    BuildingImage& image = BuildingImage::Create(panel, "BuildingImage", {0.24f, 0.6f}, {300, 250});
    engine::Image& mark = kit::Icon::Create("BoostedMark", image.GetGameObject(), {1, 1}, {1, 1}, {56, 56}, {-8, -8});
    // Its picture is set when it first shows.
    mark.GetGameObject().SetActive(false);
    auto& icon = panel.AddComponent<BuildingPopupIconContainer>();
    icon.SetParts(&image, &kit::Label::Plain("Size", panel, {0.03f, 0.76f}, {0.2f, 0.82f}, 24), &mark.GetGameObject());
    return icon;
}

// A commercial building's conversion offers, between the picture and the management buttons.
engine::Transform& CreateConversionOffers(engine::GameObject& panel) {
    engine::GameObject& exchange =
        kit::Element::Create("Exchange", panel, {0.02f, 0.2f}, {0.45f, 0.36f}).GetGameObject();
    exchange.SetActive(false);
    return exchange.GetTransform();
}

struct Stats {
    BuildingPopupStatsContainer* stats = nullptr;
    engine::Button* cash = nullptr;
    engine::Button* instant = nullptr;
};

// One row of every building property up to the boost's reach (a kind shows five at most): its title,
// its amount, what the next level adds (green) and what landmarks add (blue).
void CreateStatsRows(engine::GameObject& statsObject, BuildingPopupStatsContainer& stats) {
    for (int p = 0; p <= static_cast<int>(BuildingProperty::BoostReach); ++p) {
        const float top = 1.0f - 0.16f * static_cast<float>(p % 5);
        engine::GameObject& line =
            kit::Element::Filled("Line" + std::to_string(p), statsObject, {0, top - 0.15f}, {1, top}, Palette::RowBack)
                .GetGameObject();
        stats.SetLine(
            static_cast<BuildingProperty>(p),
            {&line, &kit::Label::Plain("Title", line, {0.03f, 0}, {0.46f, 1}, 24, engine::TextAnchor::MiddleLeft),
             &kit::Label::Plain("Amount", line, {0.46f, 0}, {0.7f, 1}, 26, engine::TextAnchor::MiddleRight),
             &kit::Label::Plain("Bonus", line, {0.7f, 0}, {0.83f, 1}, 22, engine::TextAnchor::MiddleRight,
                                Palette::Green),
             &kit::Label::Plain("Boost", line, {0.83f, 0}, {0.98f, 1}, 22, engine::TextAnchor::MiddleRight,
                                Palette::Blue)});
    }
}

// The statistics and, under them, the cash button (its price over the duration, the currency's
// picture beside them), the instant button (its gold price) and the line under both.
Stats CreateStats(engine::GameObject& panel, PopupHandle handle) {
    engine::GameObject& statsObject =
        kit::Element::Create("Stats", panel, {0.47f, 0.2f}, {0.97f, 0.78f}).GetGameObject();
    auto& stats = statsObject.AddComponent<BuildingPopupStatsContainer>();
    CreateStatsRows(statsObject, stats);
    const kit::Button cash = PopupButton("CashButton", panel, {0.62f, 0.1f}, {230, 80}, Palette::Green, handle,
                                         &BuildingPopup::OnCashButtonClicked, {});
    cash.Label->GetRectTransform()->SetAnchorMin({0, 0.45f});
    engine::Text& duration = kit::Label::Plain("Duration", *cash.Object, {0, 0}, {1, 0.45f}, 20,
                                               engine::TextAnchor::MiddleCenter, Palette::White);
    engine::Image& currency = kit::Icon::At("Currency", *cash.Object, {0.12f, 0.72f}, {32, 32}, nullptr);
    stats.SetCashButton(cash.Object, cash.Label, &duration, &currency);
    const kit::Button instant = PopupButton("InstantButton", panel, {0.87f, 0.1f}, {180, 80}, Palette::Gold, handle,
                                            &BuildingPopup::OnInstantButtonClicked, {});
    // Its gold price, with the gold beside the number as on the other gold-price buttons.
    engine::Image& gold = kit::Icon::At("Currency", *instant.Object, {0.2f, 0.5f}, {36, 36}, nullptr);
    stats.SetInstantButton(instant.Object, instant.Label, &gold);
    stats.SetBottomText(&kit::Label::Plain("Bottom", panel, {0.47f, 0.04f}, {0.97f, 0.18f}, 26));
    return {&stats, cash.Control, instant.Control};
}

struct RunningConversion {
    engine::GameObject* exchanging = nullptr;
    CurrencyConversionLine* line = nullptr;
    engine::Text* timeLeft = nullptr;
    engine::Button* video = nullptr;
};

// The running conversion, where the statistics show otherwise: what turns into what, the time left
// and the video speed-up.
RunningConversion CreateRunningConversion(engine::GameObject& panel, PopupHandle handle) {
    engine::GameObject& exchanging =
        kit::Element::Filled("Exchanging", panel, {0.47f, 0.2f}, {0.97f, 0.78f}, Palette::RowBack).GetGameObject();
    engine::GameObject& line =
        kit::Element::Filled("Line", exchanging, {0.05f, 0.6f}, {0.95f, 0.85f}, Palette::ConversionGreen)
            .GetGameObject();
    RunningConversion parts;
    parts.exchanging = &exchanging;
    parts.line = &CurrencyConversionLine::Create(line.GetTransform());
    parts.timeLeft = &kit::Label::Plain("TimeLeft", exchanging, {0.05f, 0.38f}, {0.95f, 0.55f}, 28);
    parts.video =
        PopupButton("VideoButton", exchanging, {0.5f, 0.18f}, {220, 64}, Palette::Gold, handle,
                    &BuildingPopup::OnSpeedupCurrencyConversionClicked, {.fontSize = 24, .key = "watch_video"})
            .Control;
    exchanging.SetActive(false);
    return parts;
}

struct Management {
    engine::GameObject* management = nullptr;
    engine::Button* move = nullptr;
    engine::Button* warehouse = nullptr;
    engine::Button* demolish = nullptr;
};

// A placed building's move, store and demolish buttons, under the picture.
Management CreateManagement(engine::GameObject& panel, PopupHandle handle) {
    engine::GameObject& management =
        kit::Element::Create("Management", panel, {0.02f, 0.02f}, {0.45f, 0.2f}).GetGameObject();
    const auto button = [&](const char* name, float x, engine::Color color, void (BuildingPopup::*click)(),
                            const char* key) {
        return PopupButton(name, management, {x, 0.5f}, {120, 70}, color, handle, click, {.fontSize = 24, .key = key})
            .Control;
    };
    Management parts;
    parts.management = &management;
    parts.move = button("MoveButton", 0.18f, Palette::Blue, &BuildingPopup::OnMoveButtonClicked, "move_building");
    parts.warehouse =
        button("WarehouseButton", 0.5f, Palette::Blue, &BuildingPopup::OnWarehouseButtonClicked, "store_building");
    parts.demolish = button("DemolishButton", 0.82f, Palette::Red, &BuildingPopup::OnDemolishButtonClicked, "demolish");
    return parts;
}

}  // namespace

BuildingPopup& BuildingPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    BuildingPopup& popup = kit::PopupShell::Create<BuildingPopup>("BuildingPopup", popupCanvas, {900, 560}, shell);
    const PopupHandle handle(&popup);
    engine::GameObject& panel = *shell.Panel;
    View parts;
    const Header header = CreateHeader(panel);
    parts.title = header.title;
    parts.subtitle = header.subtitle;
    parts.icon = &CreatePicture(panel);
    parts.exchange = &CreateConversionOffers(panel);
    const Stats stats = CreateStats(panel, handle);
    parts.stats = stats.stats;
    parts.cash = stats.cash;
    parts.instant = stats.instant;
    const RunningConversion running = CreateRunningConversion(panel, handle);
    parts.exchanging = running.exchanging;
    parts.exchangingLine = running.line;
    parts.exchangingTimeLeft = running.timeLeft;
    parts.exchangingVideo = running.video;
    const Management management = CreateManagement(panel, handle);
    parts.management = management.management;
    parts.move = management.move;
    parts.warehouse = management.warehouse;
    parts.demolish = management.demolish;
    kit::CloseButton::Create(
        panel,
        [handle] {
            if (BuildingPopup* p = handle.Get()) p->OnCloseClicked();
        },
        kit::Sizes::ButtonFont);
    popup.SetViewParts(parts);
    return popup;
}

}  // namespace kor
