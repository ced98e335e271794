// The leaderboards popup's look: the title and subtitle, the region tabs (local, global) at the left
// and the position tabs (top, around me) at the right, the column heads, the recycled list of rows
// with the info text over it, the footer text and button; the login prompt and the no-connection
// notice in place of the list.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "localization/Localization.h"
#include "online/leaderboards/LeaderboardsPopup.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/Tab.h"
#include "presentation/widgets/kit/VerticalScroll.h"

namespace kor {

namespace {

using kit::Palette;

constexpr engine::Vector2 PanelSize{1000, 640};
constexpr float ListWidth = 900;
constexpr float ListHeight = 330;
// A row and its gap take 66 units, so the 330 of ListHeight hold exactly five rows. Changing one
// of these three values changes how many row objects Create makes.
constexpr float RowHeight = 60;
constexpr float RowGap = 6;

// Where the columns sit across a row (and their heads), as fractions of its width.
struct Column {
    // The left and right edge, from 0 to 1.
    float from, to;
};
// MakeRow and the column heads both read these values, and both lay them out over ListWidth.
// Moving a column here therefore moves its cells and its head together. The columns from the score
// to the likes touch each other; around the names a gap of 0.02 is left free.
constexpr Column RankColumn{0.0f, 0.09f};
constexpr Column NameColumn{0.11f, 0.38f};
constexpr Column ScoreColumn{0.40f, 0.52f};
constexpr Column LevelColumn{0.52f, 0.61f};
constexpr Column CitizensColumn{0.61f, 0.72f};
constexpr Column LikesColumn{0.72f, 0.82f};
// The visit button's place at the row's end (it has no head).
constexpr Column VisitColumn{0.83f, 0.995f};

// Makes one cell of a row: it spans the column's width and the middle 80 percent of the row's
// height. No text is set here.
LocalizedText& Number(const std::string& name, engine::GameObject& row, Column column) {
    return kit::Label::Localized(name, row, {column.from, 0.1f}, {column.to, 0.9f}, 24);
}

// Builds one recyclable row. The row's root object is the one that carries the left bar's image,
// and everything else is its child. The pointers are gathered in Parts and handed to the
// LeaderboardItem in one go, after the last of them exists.
engine::GameObject& MakeRow(engine::GameObject& list, int index) {
    engine::Image& left = kit::Element::Filled("Row" + std::to_string(index), list, {0, 1}, {0, 1}, Palette::RowBack,
                                               {ListWidth, RowHeight});
    engine::GameObject& row = left.GetGameObject();
    LeaderboardItem::Parts parts;
    parts.LeftBar = &left;
    // Starts 0.01 before the score column, at 0.39 of the width: 351 of the 900 units. It then
    // runs to the row's right edge, behind all the number columns and the visit button.
    engine::Image& right = kit::Element::Filled("RightBar", row, {ScoreColumn.from - 0.01f, 0}, {1, 1}, Palette::TabBack);
    right.SetRaycastTarget(false);
    parts.RightBar = &right;
    engine::Image& badge = kit::Element::Filled("RankBadge", row, {0.005f, 0.08f}, {RankColumn.to, 0.92f}, Palette::Blue);
    badge.SetRaycastTarget(false);
    parts.RankBadge = &badge;
    LocalizedText& rank = kit::Label::Localized("Rank", badge.GetGameObject(), {0, 0}, {1, 1}, 24,
                                                engine::TextAnchor::MiddleCenter, Palette::White);
    parts.Rank = &rank;
    // The outline is applied to the engine's Text, looked up on the rank label's own object. The
    // result is dereferenced unchecked, so the label must have that component beside its
    // LocalizedText.
    parts.RankOutline = &kit::Label::Outline(*rank.GetGameObject().GetComponent<engine::Text>(), Palette::OutlineInk, {2, -2});
    auto& shadow = rank.GetGameObject().AddComponent<engine::Shadow>();
    shadow.SetEffectDistance({1, -3});
    parts.RankShadow = &shadow;
    parts.Name = &kit::Label::Plain("Name", row, {NameColumn.from, 0.1f}, {NameColumn.to, 0.9f}, 24,
                                    engine::TextAnchor::MiddleLeft);
    parts.Score = &Number("Score", row, ScoreColumn);
    parts.Level = &Number("Level", row, LevelColumn);
    parts.Citizens = &Number("Citizens", row, CitizensColumn);
    parts.Likes = &Number("Likes", row, LikesColumn);
    auto& item = row.AddComponent<LeaderboardItem>();
    // The click handler holds this handle instead of a reference, so a click arriving after the
    // item is gone finds null and does nothing. The item has to be added before the button,
    // because the handler refers to it.
    const engine::Handle<LeaderboardItem> handle(&item);
    // The button is centred in its column at 0.9125 of the row. Its width is 0.165 * 900 = 148.5
    // units, and its height of 48 leaves 6 units free above and below.
    const kit::Button visit = kit::Button::Create(
        "VisitButton", row, {(VisitColumn.from + VisitColumn.to) * 0.5f, 0.5f},
        {(VisitColumn.to - VisitColumn.from) * ListWidth, RowHeight - 12}, Palette::Blue,
        [handle] {
            if (LeaderboardItem* target = handle.Get()) target->OnVisitButtonClicked();
        },
        {.fontSize = 22, .key = "leaderboard_visit", .localized = true});
    // Hidden until it is activated, so a row offers no visit by default.
    visit.Object->SetActive(false);
    parts.VisitButton = visit.Object;
    item.SetParts(parts);
    // A row holds no entry yet, so it stays invisible until it is put to use.
    row.SetActive(false);
    return row;
}

// A tab bar of two tabs on its own object.
TabView& TabBar(const std::string& name, engine::GameObject& panel, engine::Vector2 anchor, const char* first,
                const char* second) {
    // The tabs are centred at 90 and 270 of the holder's 360 units and are 176 wide. They cover 2
    // to 178 and 182 to 358, which leaves 4 units between them. A wider tab needs a wider holder.
    engine::GameObject& holder = kit::Element::At(name, panel, anchor, {360, 60}).GetGameObject();
    auto& bar = holder.AddComponent<TabView>();
    const kit::Tab a = kit::Tab::Create(name + "0", holder, {0.25f, 0.5f}, {176, 56}, bar, first, 22);
    const kit::Tab b = kit::Tab::Create(name + "1", holder, {0.75f, 0.5f}, {176, 56}, bar, second, 22);
    bar.SetTabs({a.View, b.View});
    return bar;
}

}  // namespace

// Builds the whole object tree first, collecting the pointers in Parts, and passes them to the
// popup at the end. The services are not set here; the caller supplies them through SetServices.
LeaderboardsPopup& LeaderboardsPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<LeaderboardsPopup>("LeaderboardsPopup", popupCanvas, PanelSize, shell);
    // Shared by the button handlers below. Each one asks it for the popup at the click, so a
    // button outliving the popup does nothing.
    const engine::Handle<LeaderboardsPopup> handle(&popup);
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.15f, 0.9f}, {0.85f, 0.99f}))
        .SetLocalizedString(Localization::Key("hud_leaderboards"));
    parts.Subtitle = &kit::Label::Localized("Subtitle", panel, {0.3f, 0.83f}, {0.7f, 0.89f}, 26);
    kit::Button::Create("InfoButton", panel, {0.06f, 0.94f}, {56, 56}, Palette::Blue,
                        [handle] {
                            if (LeaderboardsPopup* p = handle.Get()) p->OnInfoClicked();
                        },
                        {.fontSize = 30, .round = true})
        .Label->SetText("?");
    // The region tabs at the left, the position tabs at the right, both over the list.
    parts.RegionTabs = &TabBar("RegionTabs", panel, {0.22f, 0.78f}, "leaderboard_tab_local", "leaderboard_tab_global");
    // Both bars are centred at 0.78 of the panel's 640 units, which is 499.2, and are 60 high.
    // Their lower edge at 469.2 stays just above the content area, which ends at 0.73, or 467.2.
    parts.PositionTabs = &TabBar("PositionTabs", panel, {0.78f, 0.78f}, "leaderboard_tab_top", "leaderboard_tab_around");

    // The leaderboards: the heads, the list in its clipped window, the info text over it, the footer.
    engine::GameObject& boards = kit::Element::Create("LeaderboardsContent", panel, {0, 0}, {1, 0.73f}).GetGameObject();
    // The slot is chosen by the enum's value, so the array keeps the order of Content whatever
    // order the containers are built in.
    parts.Containers[static_cast<int>(Content::Leaderboards)] = &boards;
    engine::GameObject& heads = kit::Element::At("Heads", boards, {0.5f, 0.93f}, {ListWidth, 40}).GetGameObject();
    // The holder is as wide as a row, so the same fractions put each head over its cells. The rank
    // and visit columns get no head.
    const auto head = [&heads](const char* name, Column column, const char* key) {
        kit::Label::Localized(name, heads, {column.from, 0}, {column.to, 1}, 20)
            .SetLocalizedString(Localization::Key(key));
    };
    head("NameHead", NameColumn, "leaderboard_column_name");
    head("ScoreHead", ScoreColumn, "leaderboard_column_score");
    head("LevelHead", LevelColumn, "leaderboard_column_level");
    head("CitizensHead", CitizensColumn, "leaderboard_column_citizens");
    head("LikesHead", LikesColumn, "leaderboard_column_likes");
    engine::RectTransform& window = kit::Element::At("Window", boards, {0.5f, 0.5f}, {ListWidth, ListHeight}, {0, 6});
    const kit::VerticalScroll scrolling = kit::VerticalScroll::In(window);
    engine::RectTransform& list = *scrolling.List;
    engine::ScrollRect& scroll = *scrolling.Scroll;
    parts.Scroll = &scroll;
    parts.List = &list.GetGameObject();
    // The grid sits on the scrolled list itself, so the rows must be created as children of that
    // same object.
    auto& grid = list.GetGameObject().AddComponent<RecyclerGridLayoutGroup>();
    grid.SetConstraint(RecyclerGridLayoutGroup::RecyclerConstraint::FixedColumnCount);
    grid.SetConstraintCount(1);
    grid.SetCellSize({ListWidth, RowHeight});
    grid.SetSpacing({0, RowGap});
    parts.Grid = &grid;
    // The rows the window shows at once, one more for a row cut at its edge and the grid's margin row.
    const int rows = static_cast<int>(std::ceil(ListHeight / (RowHeight + RowGap))) + 2;
    // With the present sizes this is 330 / 66 = 5, plus 2, so 7 row objects serve a leaderboard of
    // any length.
    for (int i = 0; i < rows; ++i) parts.Rows.push_back(&MakeRow(list.GetGameObject(), i));
    // No key is given here, because the text depends on the state of the list, such as loading or
    // an error.
    parts.InfoText = &kit::Label::Localized("InfoText", boards, {0.1f, 0.35f}, {0.9f, 0.65f}, 30);
    engine::Text& footer = kit::Label::Plain("FooterText", boards, {0.05f, 0.0f}, {0.62f, 0.1f}, 22,
                                             engine::TextAnchor::MiddleLeft);
    kit::Label::Localize(footer).SetLocalizedString(Localization::Key("leaderboard_not_listed"));
    parts.FooterText = &footer.GetGameObject();
    // Leads to the same sign-in as the login prompt, but from within the list.
    const kit::Button footerButton = kit::Button::Create("FooterButton", boards, {0.82f, 0.05f}, {280, 56}, Palette::Green,
                                                         [handle] {
                                                             if (LeaderboardsPopup* p = handle.Get()) p->OnLoginClicked();
                                                         },
                                                         {.fontSize = 22, .key = "leaderboard_sign_in", .localized = true});
    parts.FooterButton = footerButton.Object;

    // Signed out: the notice that the leaderboards could not be reached, or the login prompt with
    // the scene's social login button in its slot.
    engine::GameObject& offline = kit::Element::Create("NoConnectionContent", panel, {0, 0}, {1, 0.73f}).GetGameObject();
    parts.Containers[static_cast<int>(Content::NoConnection)] = &offline;
    kit::Label::Localized("NoConnectionText", offline, {0.1f, 0.3f}, {0.9f, 0.8f}, 30)
        .SetLocalizedString(Localization::Key("leaderboard_no_connection"));
    engine::GameObject& login = kit::Element::Create("LoginContent", panel, {0, 0}, {1, 0.85f}).GetGameObject();
    // This container reaches up to 0.85 of the panel, across the strip where the tab bars sit. Its
    // text would overlap them, so the tabs need to be hidden while it shows.
    parts.Containers[static_cast<int>(Content::Login)] = &login;
    kit::Label::Localized("LoginText", login, {0.1f, 0.45f}, {0.9f, 0.9f}, 30)
        .SetLocalizedString(Localization::Key("leaderboard_login_text"));
    // Left empty; the scene can fetch it through LoginButtonSlot() once SetParts has run.
    parts.LoginButtonSlot = &kit::Element::At("LoginButtonSlot", login, {0.5f, 0.3f}, {320, 72}).GetGameObject();
    // Nothing shows until a content is chosen. The loop dereferences each slot, so it must come
    // after all three containers are assigned.
    for (engine::GameObject* container : parts.Containers) container->SetActive(false);

    // Parts is moved from here on and must not be read again below.
    popup.SetParts(std::move(parts));
    kit::CloseButton::Create(
        panel,
        [handle] {
            if (LeaderboardsPopup* p = handle.Get()) p->OnCloseClicked();
        },
        kit::Sizes::ButtonFont);
    return popup;
}

}  // namespace kor
