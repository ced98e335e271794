// The welcome screen's strip of the maker's other games: hidden when created; once initialised it
// asks for the more-games list (installed games included, icons downloaded) and shows one game, the
// first that is not installed, else the first. A list with nothing to show keeps it hidden.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "online/promo/CrossPromo.h"

namespace kor {

class MoreGamesIcon;

class CrossSellingController final : public engine::Component {
public:
    // Makes one icon under the strip's content (the scene's template).
    using IconFactory = std::function<MoreGamesIcon&(engine::GameObject& parent)>;

    // Builds the strip (its root "CrossSellingStrip") at the bottom left of the parent.
    static CrossSellingController& Create(engine::GameObject& parent);

    // Scene-side parts (not owned).
    void SetParts(engine::GameObject* root, engine::Text* subtitle, engine::GameObject* otherGameParent, IconFactory icon) {
        _root = root;
        _subtitleText = subtitle;
        _otherGameParent = otherGameParent;
        _otherGamePrefab = std::move(icon);
    }

    // The cross promotion is not owned and must outlive the request (the server services do).
    void Initialize(CrossPromo& crossPromo);
    void Show(const CrossPromo::GameList& games) { ShowSingle(GetSingleItem(games)); }
    void ShowSingle(const BrightcoGamePtr& game);
    void ShowMultiple(const CrossPromo::GameList& games);
    void Hide();
    static BrightcoGamePtr GetSingleItem(const CrossPromo::GameList& games);
    static bool CanShowMultiple() { return false; }

    bool IsShown() const;

private:
    MoreGamesIcon* CreateMoreGameItem(const BrightcoGamePtr& game);
    void ClearIcons();

    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::Text> _subtitleText;
    engine::Handle<engine::GameObject> _otherGameParent;
    IconFactory _otherGamePrefab;
};

}  // namespace kor
