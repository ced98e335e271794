// The request of the speed-up popup: every timed process that gold can finish early (a building
// under construction, being demolished or being upgraded, the airship in flight) is offered through
// it. It opens at once on top, can be dismissed and shows the modal background.
#pragma once

#include <optional>
#include <string>

#include "economy/state/UpspeedableProcess.h"
#include "foundation/storage/StorageDictionary.h"
#include "localization/ILocalizedString.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class GridTileProperties;

class SpeedupPopupRequest final : public PopupRequest {
public:
    using Action = Callback<void()>;
    using ButtonSettings = GenericPopupRequest::ButtonSettings;
    using IconSettings = GenericPopupRequest::IconSettings;

    static constexpr float MinLargeIconWidth = 88;
    static constexpr float MinLargeIconHeight = 88;
    static constexpr float MaxLargeIconWidth = 240;
    static constexpr float MaxLargeIconHeight = 240;
    static constexpr float MinSmallIconWidth = 48;
    static constexpr float MinSmallIconHeight = 48;
    static constexpr float MaxSmallIconWidth = 100;
    static constexpr float MaxSmallIconHeight = 100;

    // The process is not owned: its owner keeps it while the request is valid (a process that stops
    // waiting makes the request invalid, and the popup closes on its next tick).
    SpeedupPopupRequest(UpspeedableProcess& process, ILocalizedStringPtr title, ILocalizedStringPtr subtitle,
                        ILocalizedStringPtr cancelText, Action cancelAction, const engine::Sprite* cancelIcon,
                        IconSettings iconSettings, std::string analyticsScreenName);
    // A large sprite over a background, with a small icon.
    SpeedupPopupRequest(UpspeedableProcess& process, ILocalizedStringPtr title, ILocalizedStringPtr subtitle,
                        ILocalizedStringPtr cancelText, Action cancelAction, const engine::Sprite* cancelIcon,
                        const engine::Sprite* largeIcon, const engine::Sprite* smallIcon,
                        const engine::Sprite* backgroundSprite, std::string analyticsScreenName);
    // The building's image, with a small icon.
    SpeedupPopupRequest(UpspeedableProcess& process, ILocalizedStringPtr title, ILocalizedStringPtr subtitle,
                        ILocalizedStringPtr cancelText, Action cancelAction, const engine::Sprite* cancelIcon,
                        const GridTileProperties& buildingProperties, const engine::Sprite* smallIcon,
                        std::string analyticsScreenName);

    UpspeedableProcess* Process() const { return _process; }
    const ILocalizedStringPtr& Title() const { return _title; }
    const ILocalizedStringPtr& Subtitle() const { return _subtitle; }
    const ButtonSettings& CancelButton() const { return _cancelButton; }
    const IconSettings& Icon() const { return _iconSettings; }
    const std::string& AnalyticsScreenName() const { return _analyticsScreenName; }

    // Only a process that can still be sped up is offered.
    bool IsValid() const override { return _process != nullptr && _process->CanSpeedup(); }
    // The process's owner lets it go: the request stays but is no longer valid.
    void ForgetProcess() {
        _process = nullptr;
        _processOwner.reset();
    }

    // Where the process's owner stores it in its saved state (its dictionary and the key), so that a
    // speed-up writes the finished process there at once; none for an owner that writes its state
    // whole at every save (the airship).
    void SetProcessStorage(StorageDictionary owner, std::string key) {
        _processOwner = std::move(owner);
        _processKey = std::move(key);
    }
    const std::optional<StorageDictionary>& ProcessOwner() const { return _processOwner; }
    const std::string& ProcessKey() const { return _processKey; }

private:
    UpspeedableProcess* _process;  // not owned
    std::optional<StorageDictionary> _processOwner;
    std::string _processKey;
    ILocalizedStringPtr _title;
    ILocalizedStringPtr _subtitle;
    ButtonSettings _cancelButton;
    IconSettings _iconSettings;
    std::string _analyticsScreenName;
};

}  // namespace kor
