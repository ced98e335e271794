// The request of the special quest popup for one special quest (the fishing quest): its titles, icon
// and analytics name. Waits in the queue, dismissable, over the modal background, hiding all but the
// level, currency and population bars.
#pragma once

#include <string>
#include <utility>

#include "localization/ILocalizedString.h"
#include "presentation/UISpriteType.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class SpecialQuest;
class SpecialQuestPopup;

class SpecialQuestPopupRequest final : public PopupRequest {
public:
    // The icon is one of the shared interface icons. The quest is not owned; the quest's owner outlives the popup's use of it (the
    // popup forgets it when it closes or the quest is dropped).
    SpecialQuestPopupRequest(SpecialQuest& specialQuest, ILocalizedStringPtr localizedTitle, ILocalizedStringPtr title,
                             UISpriteType icon, std::string analyticsScreenName)
        : PopupRequest(kor::PopupType::Of<SpecialQuestPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _specialQuest(&specialQuest),
          _localizedTitle(std::move(localizedTitle)),
          _title(std::move(title)),
          _icon(icon),
          _analyticsScreenName(std::move(analyticsScreenName)) {}

    SpecialQuest& Quest() const { return *_specialQuest; }
    const ILocalizedStringPtr& LocalizedTitle() const { return _localizedTitle; }
    // The banner title (a translation, shown as the header's big text).
    const ILocalizedStringPtr& Title() const { return _title; }
    UISpriteType Icon() const { return _icon; }
    const std::string& AnalyticsScreenName() const { return _analyticsScreenName; }

private:
    SpecialQuest* _specialQuest;  // not owned
    ILocalizedStringPtr _localizedTitle;
    ILocalizedStringPtr _title;
    UISpriteType _icon;
    std::string _analyticsScreenName;
};

}  // namespace kor
