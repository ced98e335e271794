#include "startup/SocialMenuScene.h"

#include "online/social/BWPFaqContentView.h"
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
    menu.AddContentView(BWPLoginContentView::Create(content, makeLoginButton));
    return menu;
}

}  // namespace kor
