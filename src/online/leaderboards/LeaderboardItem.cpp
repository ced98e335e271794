/*
 * Fills a row's widgets from a leaderboard entry and answers its visit button. SetParts hands over
 * the widgets once. Initialize then copies the entry and services, writes the texts and colours,
 * and decides whether a visit is offered. The click handler relies on that stored decision and
 * copy, so it acts on whichever entry the row showed last.
 */
#include "online/leaderboards/LeaderboardItem.h"

#include "localization/Localization.h"
#include "online/ILikeCounts.h"
#include "online/visiting/IIslandVisitor.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void LeaderboardItem::SetParts(const Parts& parts) {
    _rank = parts.Rank;
    _name = parts.Name;
    _score = parts.Score;
    _level = parts.Level;
    _citizens = parts.Citizens;
    _likes = parts.Likes;
    _rankBadge = parts.RankBadge;
    _rankOutline = parts.RankOutline;
    _rankShadow = parts.RankShadow;
    _leftBar = parts.LeftBar;
    _rightBar = parts.RightBar;
    _visitButton = parts.VisitButton;
}

// Every value and colour is written on each call, since a recycled row still carries those of its
// previous entry. A widget whose handle is empty is skipped.
void LeaderboardItem::Initialize(const LeaderboardEntry& entry, const Services& services, bool isUser) {
    _entry = entry;
    _services = services;
    _isUser = isUser;
    const ILikeCounts* likes = services.Likes;
    // The name is the player's own choice and is never translated.
    if (engine::Text* name = _name.Get()) name->SetText(entry.DisplayName);
    if (LocalizedText* score = _score.Get()) score->SetLocalizedString(Localization::Integer(entry.Score));
    if (LocalizedText* level = _level.Get()) level->SetLocalizedString(Localization::Integer(entry.Level));
    if (LocalizedText* citizens = _citizens.Get()) citizens->SetLocalizedString(Localization::Integer(entry.Population));
    // Rank counts from zero: a stored 0 shows as "1." and 41 as "42.".
    if (LocalizedText* rank = _rank.Get())
        rank->SetLocalizedString(Localization::Concat({Localization::Integer(entry.Rank + 1), Localization::Literal(".")}));
    // Without a like cache the row shows 0, which also overwrites the count of the entry it showed
    // before.
    if (LocalizedText* count = _likes.Get())
        count->SetLocalizedString(Localization::Integer(likes != nullptr ? likes->GetLikesForUser(entry.UserId) : std::int64_t{0}));
    const Style& style = isUser ? UserStyle : RegularStyle;
    if (engine::Image* badge = _rankBadge.Get()) badge->SetColor(style.EntryNumberBackground);
    if (engine::Outline* outline = _rankOutline.Get()) outline->SetEffectColor(style.EntryNumberOutline);
    if (engine::Shadow* shadow = _rankShadow.Get()) shadow->SetEffectColor(style.EntryNumberOutline);
    if (engine::Image* left = _leftBar.Get()) left->SetColor(style.LeftBarBackground);
    if (engine::Image* right = _rightBar.Get()) right->SetColor(style.RightBarBackground);
    // The entry already refuses the signed-in player's own row; a row shown as the player's (a
    // cheater's local one among them) never offers a visit either.
    _visitShown = !isUser && entry.CanVisit() && services.Visitor != nullptr;
    if (engine::GameObject* visit = _visitButton.Get()) visit->SetActive(_visitShown);
}

// Does nothing on a row that offers no visit, even if a click still arrives. The user id comes
// from the row's own copy of the entry, so a leaderboard replaced in the meantime does not matter.
void LeaderboardItem::OnVisitButtonClicked() {
    if (!_visitShown || _services.Visitor == nullptr) return;
    _services.Visitor->Visit(_entry.UserId);
    if (_services.Popups != nullptr) _services.Popups->CloseAllOpenPopups(false);
}

}  // namespace kor
