/*
 * Fills a title overlay and hides the optional lines that have no text. Initialize can be called
 * again with other texts, since it sets the visibility of both optional lines each time.
 */
#include "presentation/hud/TitleOverlay.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"

namespace kor {

void TitleOverlay::SetParts(LocalizedText* title, LocalizedText* subtitle, LocalizedText* boostText,
                            engine::GameObject* boostContainer) {
    _title = title;
    _subtitle = subtitle;
    _boostText = boostText;
    _boostContainer = boostContainer;
}

void TitleOverlay::Initialize(ILocalizedStringPtr titleText, ILocalizedStringPtr subtitleText,
                              ILocalizedStringPtr boostText) {
    if (LocalizedText* title = _title.Get()) title->SetLocalizedString(std::move(titleText));
    if (LocalizedText* subtitle = _subtitle.Get()) {
        // The check has to come before the text is moved away. A hidden subtitle keeps its old
        // text until a new one arrives.
        const bool show = !Localization::IsNullOrEmpty(subtitleText);
        subtitle->GetGameObject().SetActive(show);
        if (show) subtitle->SetLocalizedString(std::move(subtitleText));
    }
    const bool showBoost = !Localization::IsNullOrEmpty(boostText);
    // The whole container is switched, so whatever else it holds disappears along with the boost
    // text.
    if (engine::GameObject* container = _boostContainer.Get()) container->SetActive(showBoost);
    if (showBoost) {
        if (LocalizedText* boost = _boostText.Get()) boost->SetLocalizedString(std::move(boostText));
    }
}

}  // namespace kor
