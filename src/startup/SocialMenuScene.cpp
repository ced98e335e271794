/*
 * Assembles the social menu popup in one pass: the frame comes first because its content area is
 * the parent of the tab views, which are then built and added one by one.
 */
#include "startup/SocialMenuScene.h"

#include "online/friends/BWPFriendSuggestionsContentView.h"
#include "online/friends/BWPFriendsListContentView.h"
#include "online/social/BWPFaqContentView.h"
#include "online/social/BWPGiftsContentView.h"
#include "online/social/BWPLoginContentView.h"
#include "online/promo/BWPOtherGamesContentView.h"
#include "online/social/BWPMenuPopup.h"
#include "online/web/BWPNewsLetterContentView.h"

namespace kor {

BWPMenuPopup& CreateSocialMenuPopup(engine::GameObject& popupCanvas,
                                    const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton) {
    BWPMenuPopup& menu = BWPMenuPopup::Create(popupCanvas);
    engine::GameObject& content = menu.ContentArea();
    menu.AddContentView(BWPNewsLetterContentView::Create(content));
    menu.AddContentView(BWPOtherGamesContentView::Create(content));
    menu.AddContentView(BWPFaqContentView::Create(content));
    // Takes the factory, not a finished button, as do both friends views below: BuildGameScene's
    // factory creates a new 300 by 72 button under whichever parent it is given.
    menu.AddContentView(BWPLoginContentView::Create(content, makeLoginButton));
    menu.AddContentView(BWPGiftsContentView::Create(content));
    menu.AddContentView(BWPFriendsListContentView::Create(content, makeLoginButton));
    menu.AddContentView(BWPFriendSuggestionsContentView::Create(content, makeLoginButton));
    // Not yet known to the popup manager; BuildGameScene passes this reference to AddPopup.
    return menu;
}

}  // namespace kor
