/*
 * Shows and hides the platinum chest's block, whose parts are optional and skipped when null.
 * Initialize passes the clock to both drifting images and sets the text once; Enable and Disable
 * can then alternate without touching either.
 */
#include "store/shop/TreasureChestContentsPlatinumElement.h"

#include "engine/core/GameObject.h"
#include "localization/Localization.h"
#include "presentation/tweening/FlutteringImageSystem.h"

namespace kor {

namespace {
// The number of gold chests the platinum chest is worth, and its size in the text.
constexpr std::int32_t GoldChests = 2;
constexpr int GoldChestsFontSize = 50;
}  // namespace

void TreasureChestContentsPlatinumElement::Initialize(const Timing& timing) {
    if (_parts.BoostFluttering != nullptr) _parts.BoostFluttering->Initialize(timing);
    if (_parts.GoldFluttering != nullptr) _parts.GoldFluttering->Initialize(timing);
    // The number goes into the translated phrase as a sized piece of text: a 2 at size 50.
    if (_parts.Text != nullptr)
        _parts.Text->SetText(Localization::Format(Localization::Key("content_x_golden_chests"),
                                                  {Localization::FontSize(Localization::Integer(GoldChests), GoldChestsFontSize)})
                                 ->Translate());
}

void TreasureChestContentsPlatinumElement::Enable() {
    GetGameObject().SetActive(true);
    if (_parts.BoostFluttering != nullptr) _parts.BoostFluttering->Play();
    if (_parts.GoldFluttering != nullptr) _parts.GoldFluttering->Play();
}

// Undoes Enable in reverse order: the drifting stops while the object is still active, and only
// then is it hidden.
void TreasureChestContentsPlatinumElement::Disable() {
    if (_parts.BoostFluttering != nullptr) _parts.BoostFluttering->Stop();
    if (_parts.GoldFluttering != nullptr) _parts.GoldFluttering->Stop();
    GetGameObject().SetActive(false);
}

}  // namespace kor
