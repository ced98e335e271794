// A title over an object of the island, with an optional subtitle and an optional boost line (a
// landmark's name and what it gives).
#pragma once

#include "engine/core/Handle.h"
#include "presentation/hud/Overlay.h"
#include "localization/ILocalizedString.h"

namespace engine {
class GameObject;
}

namespace kor {

class LocalizedText;

class TitleOverlay : public Overlay {
public:
    static constexpr const char* TypeName = "TitleOverlay";

    // The parts of the template (not owned); the boost container holds the boost text.
    void SetParts(LocalizedText* title, LocalizedText* subtitle, LocalizedText* boostText,
                  engine::GameObject* boostContainer);

    // The subtitle and the boost line are hidden when their text is none or empty.
    void Initialize(ILocalizedStringPtr titleText, ILocalizedStringPtr subtitleText, ILocalizedStringPtr boostText);

private:
    engine::Handle<LocalizedText> _title;
    engine::Handle<LocalizedText> _subtitle;
    engine::Handle<LocalizedText> _boostText;
    engine::Handle<engine::GameObject> _boostContainer;
};

}  // namespace kor
