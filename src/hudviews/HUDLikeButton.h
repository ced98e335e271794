// The like button of the visiting heads-up display: adds the player's like to the visited player's
// city, or withdraws it, and shows the likes left today on its badge and a check mark while the
// player likes that city. It takes no tap while an answer is awaited, nor with no likes left.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "localization/LocalizedText.h"

namespace kor {

class HUDLikesAmount;
class LikeRegistrar;

class HUDLikeButton final : public engine::Component {
public:
    HUDLikeButton() { SetReceivesFrameCalls(false); }
    ~HUDLikeButton() override { *_alive = false; }

    // Scene side (not owned; any may be null).
    void SetParts(engine::Button* button, LocalizedText* badgeText, engine::GameObject* checkmark) {
        _button = button;
        _badgeText = badgeText;
        _checkmark = checkmark;
    }

    // The registrar outlives the button; the counter is the one beside it.
    void Initialize(std::string userId, LikeRegistrar& likeRegistrar, HUDLikesAmount* likesAmount);
    void UpdateVisualState();
    void OnButtonClicked();

    bool IsWaiting() const { return _waiting; }
    bool ShowsCheckmark() const;

private:
    engine::Handle<engine::Button> _button;
    engine::Handle<LocalizedText> _badgeText;
    engine::Handle<engine::GameObject> _checkmark;
    engine::Handle<HUDLikesAmount> _likesAmount;
    std::string _userId;
    LikeRegistrar* _likeRegistrar = nullptr;  // not owned
    bool _waiting = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
