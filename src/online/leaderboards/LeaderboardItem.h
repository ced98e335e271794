// One row of the leaderboards popup: rank (shown from 1, followed by "."), name, island score, level,
// citizens and likes, coloured in the regular or the player's own style, and a visit button on the
// rows of other players whose islands the backend lets them visit. Rows are recycled while the list
// scrolls: Initialize fills a row again for another entry.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "online/leaderboards/LeaderboardEntry.h"

namespace kor {

class IIslandVisitor;
class ILikeCounts;
class PopupManager;

class LeaderboardItem final : public engine::Component {
public:
    struct Style {
        engine::Color EntryNumberBackground;
        engine::Color EntryNumberOutline;
        engine::Color LeftBarBackground;
        engine::Color RightBarBackground;
    };
    // The two looks: every other player's row, and the player's own.
    static constexpr Style RegularStyle{{0.35f, 0.55f, 0.80f}, {0.12f, 0.22f, 0.36f}, {0.92f, 0.88f, 0.78f},
                                        {0.86f, 0.80f, 0.68f}};
    static constexpr Style UserStyle{{0.93f, 0.70f, 0.16f}, {0.45f, 0.28f, 0.05f}, {0.98f, 0.90f, 0.62f},
                                     {0.95f, 0.82f, 0.45f}};

    struct Parts {
        LocalizedText* Rank = nullptr;
        engine::Text* Name = nullptr;
        LocalizedText* Score = nullptr;
        LocalizedText* Level = nullptr;
        LocalizedText* Citizens = nullptr;
        LocalizedText* Likes = nullptr;
        engine::Image* RankBadge = nullptr;
        engine::Outline* RankOutline = nullptr;
        engine::Shadow* RankShadow = nullptr;
        engine::Image* LeftBar = nullptr;
        engine::Image* RightBar = nullptr;
        engine::GameObject* VisitButton = nullptr;
    };
    // Scene side (not owned).
    void SetParts(const Parts& parts);

    // What a row uses of the game (none is owned; each outlives the rows, or may be null). Without a
    // visitor the game cannot visit islands, and no row has a visit button.
    struct Services {
        const ILikeCounts* Likes = nullptr;
        PopupManager* Popups = nullptr;
        IIslandVisitor* Visitor = nullptr;
    };

    void Initialize(const LeaderboardEntry& entry, const Services& services, bool isUser);

    // The visit button: starts the visit of the row's player and closes the open popups (animated),
    // so that the visited islands show.
    void OnVisitButtonClicked();

    const LeaderboardEntry& Entry() const { return _entry; }
    bool IsUser() const { return _isUser; }
    // The visit button shows: another player's row the backend lets visit, and a visitor to do it.
    bool VisitButtonShown() const { return _visitShown; }

private:
    engine::Handle<LocalizedText> _rank, _score, _level, _citizens, _likes;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::Image> _rankBadge, _leftBar, _rightBar;
    engine::Handle<engine::Outline> _rankOutline;
    engine::Handle<engine::Shadow> _rankShadow;
    engine::Handle<engine::GameObject> _visitButton;
    LeaderboardEntry _entry;
    Services _services;
    bool _isUser = false;
    bool _visitShown = false;
};

}  // namespace kor
