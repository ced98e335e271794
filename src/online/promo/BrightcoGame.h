// One of the maker's other games as the cross-promotion server lists it: its weight in the
// promotion draw, package, names, image addresses, and, once downloaded, its icon, banner and
// promotion image. Shared (BrightcoGamePtr) between a list handed to a view and the image downloads
// that may still be filling it in.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace kor {

class BrightcoGame {
public:
    // Members of the server's JSON record; a missing one leaves 0 or an empty text.
    int factor = 0;
    std::string packageName;
    std::string displayName;
    std::string appIconUrl;
    std::string largeImageUrl;
    std::string bannerUrl;
    std::string downloadUrl;
    std::string appId;
    std::string productId;

    int Factor() const { return factor; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& AppIconUrl() const { return appIconUrl; }
    const std::string& LargeImageUrl() const { return largeImageUrl; }
    const std::string& BannerUrl() const { return bannerUrl; }
    const std::string& AppId() const { return appId; }
    const std::string& PackageName() const { return packageName; }

    const std::string& RefererLink() const { return _refererLink; }
    void SetRefererLink(std::string link) { _refererLink = std::move(link); }

    const engine::Texture2D* AppIcon() const { return _appIcon.get(); }
    const engine::Texture2D* PromoImage() const { return _promoImage.get(); }
    const engine::Texture2D* BannerImage() const { return _bannerImage.get(); }
    void SetAppIcon(std::unique_ptr<engine::Texture2D> texture) { _appIcon = std::move(texture); }
    void SetPromoImage(std::unique_ptr<engine::Texture2D> texture) { _promoImage = std::move(texture); }
    void SetBannerImage(std::unique_ptr<engine::Texture2D> texture) { _bannerImage = std::move(texture); }

    // Whether its package is installed on this device (AppInstalledChecker).
    bool IsInstalled() const;
    // The game's page in the app store, with the referral link (AppStoreLauncher).
    void OpenInAppStore() const;

private:
    std::string _refererLink;
    std::unique_ptr<engine::Texture2D> _appIcon;
    std::unique_ptr<engine::Texture2D> _promoImage;
    std::unique_ptr<engine::Texture2D> _bannerImage;
};

using BrightcoGamePtr = std::shared_ptr<BrightcoGame>;

}  // namespace kor
