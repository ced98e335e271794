/*
 * Builds the request for the speed-up popup from a borrowed process, the texts, a cancel button
 * and the icons. The first constructor alone fills the base class and the members; the other two
 * only assemble an IconSettings from the size limits in the header and delegate to it. The place
 * where the process is stored is not a constructor argument: it stays empty until
 * SetProcessStorage is called.
 */
#include "buildings/speedup/SpeedupPopupRequest.h"

#include <utility>

#include "buildings/speedup/SpeedupPopup.h"
#include "localization/Localization.h"

namespace kor {

// The process comes in as a reference, so a new request always has one; the pointer kept from it
// turns null only through ForgetProcess. The texts, action and icon settings are taken by value
// and moved into place.
SpeedupPopupRequest::SpeedupPopupRequest(UpspeedableProcess& process, ILocalizedStringPtr title,
                                         ILocalizedStringPtr subtitle, ILocalizedStringPtr cancelText,
                                         Action cancelAction, const engine::Sprite* cancelIcon,
                                         IconSettings iconSettings, std::string analyticsScreenName)
    : PopupRequest(PopupType::Of<SpeedupPopup>(), /*enqueue=*/false, /*dismissable=*/true,
                   /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
      _process(&process),
      _title(std::move(title)),
      _subtitle(std::move(subtitle)),
      _cancelButton(std::move(cancelText), Localization::EmptyLocalizedString(), cancelIcon, std::move(cancelAction)),
      _iconSettings(std::move(iconSettings)),
      _analyticsScreenName(std::move(analyticsScreenName)) {}

// Mind the order of the three sprites: callers pass large, small, background, while IconSettings
// takes the background first and the small icon after the large one's limits. All are plain sprite
// pointers, so a swap would still compile. The limits go in as minimum and maximum width, then
// minimum and maximum height: 88 to 240 for the large icon, 48 to 100 for the small one.
SpeedupPopupRequest::SpeedupPopupRequest(UpspeedableProcess& process, ILocalizedStringPtr title,
                                         ILocalizedStringPtr subtitle, ILocalizedStringPtr cancelText,
                                         Action cancelAction, const engine::Sprite* cancelIcon,
                                         const engine::Sprite* largeIcon, const engine::Sprite* smallIcon,
                                         const engine::Sprite* backgroundSprite, std::string analyticsScreenName)
    : SpeedupPopupRequest(process, std::move(title), std::move(subtitle), std::move(cancelText),
                          std::move(cancelAction), cancelIcon,
                          IconSettings(backgroundSprite, largeIcon, MinLargeIconWidth, MaxLargeIconWidth,
                                       MinLargeIconHeight, MaxLargeIconHeight, smallIcon, MinSmallIconWidth,
                                       MaxSmallIconWidth, MinSmallIconHeight, MaxSmallIconHeight),
                          std::move(analyticsScreenName)) {}

// Takes one argument fewer than the sprite version, as the building's properties replace both the
// large sprite and its background. IconSettings is given their address.
SpeedupPopupRequest::SpeedupPopupRequest(UpspeedableProcess& process, ILocalizedStringPtr title,
                                         ILocalizedStringPtr subtitle, ILocalizedStringPtr cancelText,
                                         Action cancelAction, const engine::Sprite* cancelIcon,
                                         const GridTileProperties& buildingProperties,
                                         const engine::Sprite* smallIcon, std::string analyticsScreenName)
    : SpeedupPopupRequest(process, std::move(title), std::move(subtitle), std::move(cancelText),
                          std::move(cancelAction), cancelIcon,
                          IconSettings(&buildingProperties, MinLargeIconWidth, MaxLargeIconWidth, MinLargeIconHeight,
                                       MaxLargeIconHeight, smallIcon, MinSmallIconWidth, MaxSmallIconWidth,
                                       MinSmallIconHeight, MaxSmallIconHeight),
                          std::move(analyticsScreenName)) {}

}  // namespace kor
