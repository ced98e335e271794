#include "presentation/widgets/kit/Mirror.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/NotMirrored.h"

namespace kor::kit {

namespace {

bool Same(engine::Vector2 a, engine::Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

bool Mirror::RightToLeft() { return Localization::IsCurrentCultureArabic(); }

void Mirror::OnEnable() {
    if (_passScheduled) return;
    _passScheduled = true;
    // Each frame after the updates and late updates, before the frame is drawn; it ends with the
    // mirror, or when the mirror is switched off (switching it on again registers it anew).
    engine::Engine::AddFrameOperation([mirror = engine::Handle<Mirror>(this)] {
        Mirror* self = mirror.Get();
        if (self == nullptr) return true;
        if (!self->IsActiveAndEnabled()) {
            self->_passScheduled = false;
            return true;
        }
        self->Apply();
        return false;
    });
}

void Mirror::Apply() {
    std::unordered_map<const void*, Placed> next;
    Visit(GetGameObject().GetTransform(), RightToLeft(), next);
    _placed = std::move(next);
}

void Mirror::Visit(engine::Transform& parent, bool rightToLeft, std::unordered_map<const void*, Placed>& next) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Transform& child = parent.GetChild(i);
        // A part that places itself for the reading direction is left as it is, with all under it.
        if (child.GetGameObject().GetComponent<NotMirrored>() != nullptr) continue;
        auto* rect = child.GetGameObject().GetComponent<engine::RectTransform>();
        if (rect != nullptr) {
            // A plain label mirrors its alignment with its place; a localized one does it itself.
            engine::Text* text = child.GetGameObject().GetComponent<engine::Text>();
            if (text != nullptr && child.GetGameObject().GetComponent<LocalizedText>() != nullptr) text = nullptr;
            // A bar filled sideways fills from the other end.
            engine::Image* bar = child.GetGameObject().GetComponent<engine::Image>();
            if (bar != nullptr &&
                (bar->Type() != engine::ImageType::Filled || bar->GetFillMethod() != engine::FillMethod::Horizontal))
                bar = nullptr;
            Placed now{rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(),
                       text != nullptr ? text->Alignment() : engine::TextAnchor::UpperLeft,
                       bar != nullptr ? bar->FillOrigin() : 0, false};
            // Each part of the placement separately: one that code has changed since the mirror placed it
            // (a tween moving the offset alone) is new, in left-to-right terms; the others are as the
            // mirror left them.
            bool anchors = false, pivot = false, position = false, alignment = false, fill = false;
            if (auto found = _placed.find(rect); found != _placed.end() && found->second.Mirrored) {
                const Placed& last = found->second;
                anchors = Same(last.AnchorMin, now.AnchorMin) && Same(last.AnchorMax, now.AnchorMax);
                pivot = Same(last.Pivot, now.Pivot);
                position = Same(last.Position, now.Position);
                alignment = last.Alignment == now.Alignment;
                fill = last.FillOrigin == now.FillOrigin;
            }
            if (anchors != rightToLeft) {
                rect->SetAnchorMin({1 - now.AnchorMax.x, now.AnchorMin.y});
                rect->SetAnchorMax({1 - now.AnchorMin.x, now.AnchorMax.y});
            }
            if (pivot != rightToLeft) rect->SetPivot({1 - now.Pivot.x, now.Pivot.y});
            if (position != rightToLeft) rect->SetAnchoredPosition({-now.Position.x, now.Position.y});
            if (text != nullptr && alignment != rightToLeft)
                text->SetAlignment(LocalizedText::HorizontallySwapTextAnchor(now.Alignment));
            if (bar != nullptr && fill != rightToLeft) bar->SetFillOrigin(now.FillOrigin == 0 ? 1 : 0);
            next[rect] = {rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(),
                          text != nullptr ? text->Alignment() : engine::TextAnchor::UpperLeft,
                          bar != nullptr ? bar->FillOrigin() : 0, rightToLeft};
        }
        if (_deep) Visit(child, rightToLeft, next);
    }
}

}  // namespace kor::kit
