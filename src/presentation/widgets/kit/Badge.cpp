/*
 * Builds the two kinds of badge from the same steps: a filled root at the button's top right
 * corner, the badge picture over it, and a centred label stretched across it. Both end by
 * deactivating the root, so the owner has to show it.
 */
#include "presentation/widgets/kit/Badge.h"

#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/Skin.h"

namespace kor::kit {

Badge Badge::Count(engine::GameObject& button, const std::string& name) {
    Badge badge;
    badge.Root =
        &Element::Filled(name, button, {1, 1}, {1, 1}, Palette::Red, Sizes::CountBadge, Sizes::CountBadgeOffset)
             .GetGameObject();
    // Element::Filled has already added the image, so the component is there to be dereferenced.
    Skin::Apply(*badge.Root->GetComponent<engine::Image>(), Skin::Get("badge"));
    badge.Label = &Label::Plain("Count", *badge.Root, {0, 0}, {1, 1}, Sizes::CountBadgeFont,
                                engine::TextAnchor::MiddleCenter, Palette::White);
    badge.Root->SetActive(false);
    return badge;
}

Badge Badge::Mark(engine::GameObject& button) {
    Badge badge;
    badge.Root =
        &Element::Filled("Badge", button, {1, 1}, {1, 1}, Palette::BadgeRed, Sizes::HudBadge, Sizes::HudBadgeOffset)
             .GetGameObject();
    Skin::Apply(*badge.Root->GetComponent<engine::Image>(), Skin::Get("badge"));
    badge.Localized = &Label::Localized("BadgeLabel", *badge.Root, {0, 0}, {1, 1}, Sizes::HudBadgeFont,
                                        engine::TextAnchor::MiddleCenter, Palette::White, TextStyleType::Currency);
    badge.Localized->SetLocalizedString(Localization::Literal("!"));
    // Label points at the localized label's own text field, so Counter has a label to work with
    // for this kind too.
    badge.Label = badge.Localized->TextField();
    badge.Root->SetActive(false);
    return badge;
}

}  // namespace kor::kit
