/*
 * Builds the whole effect in one call: a parent spanning the area carries the spawning system, and
 * its child holds the picture and scaling used as the template.
 */
#include "presentation/widgets/kit/Drift.h"

#include "engine/ui/Image.h"
#include "presentation/tweening/FlutteringImage.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"

namespace kor::kit {

FlutteringImageSystem& Drift::Up(engine::GameObject& area, const std::string& name, const engine::Sprite* sprite,
                                 const Options& options, engine::Image** templateImage) {
    engine::GameObject& object = Element::Create("Fluttering" + name, area, {0, 0}, {1, 1}).GetGameObject();
    engine::Image& image = Icon::At("Template", object, {0.5f, 0.5f}, options.size, sprite);
    image.SetRaycastTarget(false);
    if (templateImage != nullptr) *templateImage = &image;
    auto& flutter = image.GetGameObject().AddComponent<ScaleFlutteringImage>();
    flutter.SetImage(&image);
    // Scales multiply the template's size: with the default 44 by 44, a picture grows from 22 to
    // 44 across.
    flutter.SetScales(0.5f, 1.0f);
    // Only the template goes inactive; the system sits on the parent object, so this does not
    // switch it off.
    image.GetGameObject().SetActive(false);
    auto& system = object.AddComponent<FlutteringImageSystem>();
    system.SetDirection(FlutteringImageSystem::Direction::Up);
    system.SetSpeed(options.speed);
    system.SetSpawnDelays(options.minDelay, options.maxDelay);
    system.SetTemplate(&flutter);
    return system;
}

}  // namespace kor::kit
